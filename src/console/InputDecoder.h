#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Key.h"

namespace voska {

// How the terminal's bytes become characters: UTF-8, or one byte per
// character through the table of an 8-bit codeset (Latin-1, say), where an
// entry of 0 means the byte is no character there.
struct InputCharset {
    bool utf8 = true;
    std::array<char32_t, 256> eightBit{};

    static InputCharset Utf8() { return {}; }
    // Bytes 0-127 as ASCII, the rest through `upper` (bytes 128-255).
    static InputCharset EightBit(const std::array<char32_t, 128>& upper);
};

// Turns the bytes read from the terminal into PC keys. Pure: bytes and times
// in, keys out; the backend reads, this decides. Everything about timing is
// here, with the time passed in, so tests use a clock of their own:
// - a lone Esc is Esc once escDelay has passed with nothing after it;
// - after a lone Esc, a "[" or "O" followed at once by more bytes within
//   splitWindow is the tail of a sequence that a slow link split from its
//   Esc, and is dropped whole;
// - terminal strings (OSC, DCS, APC, PM, SOS) are swallowed up to their
//   terminator, and mouse reports (X10, SGR, urxvt) whole.
class InputDecoder {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    struct Options {
        InputCharset charset = InputCharset::Utf8();
        std::chrono::milliseconds escDelay{50};
        std::chrono::milliseconds splitWindow{1000};
        // The terminal's own key strings from its terminfo entry, which
        // take precedence over the built-in table of known sequences.
        std::vector<std::pair<std::string, PcKey>> extraSequences;
    };

    InputDecoder() : InputDecoder(Options{}) {}
    explicit InputDecoder(Options options);

    // Bytes that arrived at `now`.
    void feed(std::string_view bytes, TimePoint now);

    // The next complete key at `now`, if there is one; an incomplete
    // sequence whose time is up is decided here.
    std::optional<PcKey> next(TimePoint now);

    // While bytes are held that more input could still change (a lone Esc,
    // a sequence or character begun): the time by which next() decides
    // them without more input. The backend waits no longer than this.
    std::optional<TimePoint> deadline() const;

    // Drops every byte and key held, for a prompt that discards type-ahead.
    void clear();

private:
    // The members below are the implementation's own and may change.
    Options options_;
    std::string pending_;            // bytes not yet decoded
    std::deque<PcKey> ready_;        // keys decoded, not yet delivered
    TimePoint pendingSince_{};       // when the first held byte arrived
    TimePoint lastByteAt_{};         // when the last byte arrived
    std::optional<TimePoint> loneEscAt_;  // the last delivered lone Esc
};

}  // namespace voska
