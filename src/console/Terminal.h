#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/Key.h"
#include "console/Screen.h"

namespace voska {

// What the console needs from the real terminal. The console keeps the
// screen; the terminal only shows it and delivers keys.
class Terminal {
public:
    virtual ~Terminal() = default;

    // Makes the terminal show this screen with the visible cursor at
    // (row, column), as one update. Called only when the program is about to
    // wait for the user.
    virtual void show(const Screen& screen, int row, int column) = 0;

    // The next key. timeoutMs 0 never waits; a negative timeout waits until a
    // key arrives, blocking (an idle program uses no CPU).
    virtual std::optional<PcKey> readKey(int timeoutMs) = 0;

    // A key the terminal has already received, for a key loop about to show
    // the screen and wait: where a backend can, it asks the system nothing,
    // so that a key costs one wait, one read and one write. A key that is
    // still in the system's hands is then read by the wait that follows.
    virtual std::optional<PcKey> readReceivedKey() { return readKey(0); }

    // Drops keys typed ahead of a prompt.
    virtual void discardTypeAhead() = 0;

    // Text in the terminal's encoding (a file name typed at it, or the
    // system's messages, which come in the same encoding) as code page 437
    // glyphs for the screen: a character that code page 437 lacks, or a
    // byte that is no character, shows as a stand-in. The text itself is
    // never changed. UTF-8 unless a backend knows better.
    virtual std::string glyphsOfTyped(std::string_view typed) const;

    // The Unicode character that one typed character's bytes (a key's
    // TypedBytes) stand for, so that a message can name one that code page
    // 437 lacks; nothing for bytes that are no character. UTF-8 unless a
    // backend knows better.
    virtual std::optional<char32_t> characterOfTyped(std::string_view typed) const;
};

// The glyph shown for a typed character that code page 437 lacks: a small
// square, so that it is not taken for a "?" the user typed.
inline constexpr std::uint8_t MissingGlyph = 0xFE;

// Glyphs of UTF-8 text, as Terminal::glyphsOfTyped describes.
std::string glyphsOfUtf8(std::string_view typed);
// The one UTF-8 character that is the whole of `typed`, if it is one.
std::optional<char32_t> characterOfUtf8(std::string_view typed);

}  // namespace voska
