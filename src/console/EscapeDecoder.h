#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/Key.h"

namespace voska {

// What the characters after an Esc came to.
struct EscapeOutcome {
    // The key; nothing when the sequence is consumed and ignored.
    std::optional<PcKey> key;
    // The last character fed is not part of the sequence: read it again as
    // the start of the next key.
    bool reuseLast = false;
    bool operator==(const EscapeOutcome&) const = default;
};

// Decodes what follows an Esc that curses did not take as a known key: a
// control sequence (CSI: Esc [ parameters final byte), an SS3 sequence
// (Esc O x), Alt with a key (Esc and the key at once), or a lone Esc. Known
// sequences become their keys; any other sequence is consumed whole, so that
// its letters never reach the program as typed keys.
class EscapeDecoder {
public:
    // The next character after the Esc. Gives the outcome once the sequence
    // is complete.
    std::optional<EscapeOutcome> feed(char32_t ch);

    // No further character came in time.
    EscapeOutcome end() const;

private:
    enum class State { Start, Csi, LinuxFunctionKey, Ss3 };

    // Longer than any key's sequence; the rest of a longer one is skipped.
    static constexpr std::size_t MaxLength = 32;

    EscapeOutcome complete(char32_t finalByte);
    void keep(char32_t ch);

    State state_ = State::Start;
    std::string bytes_ = "\x1b";
    bool overlong_ = false;
};

// Feeds all of the characters after an Esc and ends the sequence there; for
// tests and for decoding a whole sequence at once.
EscapeOutcome decodeEscape(std::u32string_view afterEsc);

}  // namespace voska
