#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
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

// Text typed in this charset (a file name) as code page 437 glyphs, as
// Terminal::glyphsOfTyped describes.
std::string glyphsOfTypedText(std::string_view typed, const InputCharset& charset);
// The character that one typed character in this charset stands for, as
// Terminal::characterOfTyped describes.
std::optional<char32_t> characterOfTypedText(std::string_view typed, const InputCharset& charset);

// Turns the bytes read from the terminal into PC keys. Pure: bytes and times
// in, keys out; the backend reads, this decides. Alt with a key is Esc and
// the key: Esc u and Esc e are Alt+U and Alt+E (undo and redo), and Esc with
// DEL or BS, Alt+Backspace, is undo as well. Everything about timing is
// here, with the time passed in, so tests use a clock of their own:
// - a lone Esc is Esc once escDelay has passed with nothing after it;
// - after a lone Esc, bytes within splitWindow that are exactly the rest of
//   a known key, and came with nothing after them but another key, are the
//   tail of a sequence that a slow link split from its Esc, and are
//   dropped; with text after them (a paste, typing) they are text;
// - terminal strings (OSC, DCS, APC, PM, SOS) are swallowed up to their
//   terminator however long they are, and mouse reports (X10, SGR, urxvt)
//   whole.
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

    // Where the decoder stands in the bytes it has been fed.
    enum class State {
        Ground,       // between keys
        Character,    // a UTF-8 character begun
        Escape,       // an Esc, nothing after it yet
        Csi,          // Esc [ and parameters
        LinuxKey,     // Esc [ [, a Linux console function key
        Ss3,          // Esc O and modifier digits
        Mouse,        // Esc [ M and the three bytes of an X10 mouse report
        StringStart,  // Esc and a string introducer: a string, or Alt with the key
        String,       // inside a terminal string
        StringEsc,    // an Esc inside a terminal string: ST, or a key cut it short
    };

    // A key string of the terminal's own; one that begins a longer one is
    // taken only once the grammar ends it.
    struct ExtraKey {
        PcKey key;
        bool beginsLonger = false;
    };

    void step(unsigned char byte, TimePoint now);
    void ground(unsigned char byte, TimePoint now);
    void escape(unsigned char byte, TimePoint now);
    void sequenceByte(unsigned char byte, TimePoint now);
    void stringByte(unsigned char byte);
    void beginCharacter(unsigned char lead, bool consumed);
    void continueCharacter(unsigned char byte, TimePoint now);
    void eightBitCharacter(unsigned char byte);
    void keep(unsigned char byte);
    void completeSequence();
    void endTail(bool known);
    void typeTail();
    void cutSequence(unsigned char byte, TimePoint now);
    void expire(TimePoint now);
    std::optional<TimePoint> heldUntil() const;
    const ExtraKey* extraKey(std::string_view bytes) const;
    void deliver(PcKey key);

    Options options_;
    // Sorted by their bytes: a few dozen, kept in one block.
    std::vector<std::pair<std::string, ExtraKey>> extraKeys_;
    State state_ = State::Ground;
    std::string sequence_;           // the escape sequence so far, Esc included
    bool overlong_ = false;          // the sequence outgrew sequence_
    bool splitTail_ = false;         // the sequence is the tail of one split from its Esc
    std::string_view unread_;        // while feeding: the bytes of the read after this one
    std::size_t held_ = 0;           // bytes of the string or mouse report so far
    TypedBytes character_;           // the UTF-8 character so far
    unsigned needed_ = 0;            // its continuation bytes still to come
    unsigned char low_ = 0x80;       // the range of its next continuation byte
    unsigned char high_ = 0xBF;
    bool consumed_ = false;          // the character came with an Esc: Alt with it, no key
    std::deque<PcKey> ready_;        // keys decoded, not yet delivered
    TimePoint startedAt_{};          // when the held sequence's first byte arrived
    TimePoint lastByteAt_{};         // when the last byte arrived
    std::optional<TimePoint> loneEscAt_;  // the last Esc decided by its delay
};

}  // namespace voska
