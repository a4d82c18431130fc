#include "console/InputDecoder.h"

#include <algorithm>

#include "text/Cp437.h"
#include "text/Utf8.h"
#include "console/KeyTable.h"
#include "console/Terminal.h"

namespace voska {

namespace {

constexpr unsigned char EscByte = 0x1B;
constexpr unsigned char Bel = 0x07;

// Longer than any key's sequence; the rest of a longer one is consumed
// without being kept.
constexpr std::size_t MaxSequence = 32;

// A terminal string comes whole from the terminal, within the split window
// from its start. One longer than this (a clipboard's contents, an image)
// may take longer to arrive: its bytes are dropped until its terminator or
// until input has been quiet for the split window, however long it is, and
// only its length up to here is counted.
constexpr std::size_t MaxString = 4096;

// Type-ahead beyond this is dropped; no screen takes that many keys ahead,
// and a stream nobody reads must not grow without end.
constexpr std::size_t MaxReadyKeys = 4096;

bool isParameterOrIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// Esc and one of these begins a terminal string: OSC, DCS, APC, PM, SOS.
bool isStringIntroducer(unsigned char byte) {
    return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

PcKey textKey(char32_t ch, std::string_view bytes) {
    return PcKey{unicodeToCp437(ch).value_or(0), false, TypedBytes::of(bytes)};
}

PcKey asciiKey(unsigned char byte) {
    const char ch = static_cast<char>(byte);
    return textKey(byte, std::string_view(&ch, 1));
}

// Alt with a key, as the PC gives it: letters and the digit row have scan
// codes of their own, the rest nothing.
std::optional<PcKey> altKey(unsigned char byte) {
    if (const std::uint8_t code = keys::altScanCode(static_cast<char>(byte)); code != 0) return PcKey{code, true};
    return std::nullopt;
}

}  // namespace

std::string glyphsOfTypedText(std::string_view typed, const InputCharset& charset) {
    if (charset.utf8) return glyphsOfUtf8(typed);
    std::string glyphs;
    for (const char c : typed) {
        const char32_t ch = charset.eightBit[static_cast<unsigned char>(c)];
        const auto byte = ch < 0x20 ? std::nullopt : unicodeToCp437(ch);
        glyphs.push_back(static_cast<char>(byte.value_or(MissingGlyph)));
    }
    return glyphs;
}

std::optional<char32_t> characterOfTypedText(std::string_view typed, const InputCharset& charset) {
    if (charset.utf8) return characterOfUtf8(typed);
    if (typed.size() != 1) return std::nullopt;
    const char32_t ch = charset.eightBit[static_cast<unsigned char>(typed[0])];
    if (ch == 0) return std::nullopt;
    return ch;
}

InputCharset InputCharset::EightBit(const std::array<char32_t, 128>& upper) {
    InputCharset charset;
    charset.utf8 = false;
    for (std::size_t byte = 0; byte < 128; ++byte) {
        charset.eightBit[byte] = static_cast<char32_t>(byte);
        charset.eightBit[byte + 128] = upper[byte];
    }
    return charset;
}

InputDecoder::InputDecoder(Options options) : options_(std::move(options)) {
    // Only sequences that start with Esc are the terminal's own: single
    // bytes (Backspace as 127 or 8) already have their fixed meaning.
    for (const auto& [bytes, key] : options_.extraSequences) {
        if (bytes.size() >= 2 && bytes.size() <= MaxSequence && bytes[0] == '\x1b') {
            extraKeys_.emplace_back(bytes, ExtraKey{key});
        }
    }
    options_.extraSequences = {};
    // The first of a sequence given twice is the one that counts.
    const auto byBytes = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(extraKeys_.begin(), extraKeys_.end(), byBytes);
    const auto sameBytes = [](const auto& a, const auto& b) { return a.first == b.first; };
    extraKeys_.erase(std::unique(extraKeys_.begin(), extraKeys_.end(), sameBytes), extraKeys_.end());
    extraKeys_.shrink_to_fit();
    for (auto at = extraKeys_.begin(); at != extraKeys_.end(); ++at) {
        const auto after = std::next(at);
        at->second.beginsLonger = after != extraKeys_.end() && after->first.starts_with(at->first);
    }
}

void InputDecoder::feed(std::string_view bytes, TimePoint now) {
    // What was held is decided by the time these bytes came, not by when
    // the backend got round to asking.
    expire(now);
    if (bytes.empty()) return;
    lastByteAt_ = now;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unread_ = bytes.substr(i + 1);
        step(static_cast<unsigned char>(bytes[i]), now);
    }
    unread_ = {};
}

std::optional<PcKey> InputDecoder::next(TimePoint now) {
    expire(now);
    if (ready_.empty()) return std::nullopt;
    const PcKey key = ready_.front();
    ready_.pop_front();
    return key;
}

std::optional<InputDecoder::TimePoint> InputDecoder::deadline() const {
    // Keys already decided are due at once: a time already past.
    if (!ready_.empty()) return lastByteAt_;
    return heldUntil();
}

void InputDecoder::clear() {
    // The time of the last lone Esc stays: the tail of a sequence split
    // from it may still be on its way, and must not become typed text.
    state_ = State::Ground;
    ready_.clear();
}

std::optional<InputDecoder::TimePoint> InputDecoder::heldUntil() const {
    switch (state_) {
    case State::Ground:
        return std::nullopt;
    case State::Character:
    case State::Escape:
    case State::Csi:
    case State::LinuxKey:
    case State::Ss3:
    case State::StringStart:
        // Each byte of a key may take the Esc delay after the one before.
        return lastByteAt_ + options_.escDelay;
    case State::Mouse:
        // It comes from the terminal itself, whole, however slow the link.
        return startedAt_ + options_.splitWindow;
    case State::String:
    case State::StringEsc:
        return (held_ < MaxString ? startedAt_ : lastByteAt_) + options_.splitWindow;
    }
    return std::nullopt;
}

void InputDecoder::expire(TimePoint now) {
    const std::optional<TimePoint> until = heldUntil();
    if (!until || now < *until) return;
    const State was = std::exchange(state_, State::Ground);
    switch (was) {
    case State::Escape:
        deliver(PcKey{keys::Esc, false});
        loneEscAt_ = startedAt_;
        break;
    case State::StringStart:
        // Esc P and Esc X alone are Alt+Shift+P and Alt+X.
        if (const auto key = altKey(static_cast<unsigned char>(sequence_[1]))) deliver(*key);
        break;
    case State::Csi:
    case State::LinuxKey:
    case State::Ss3:
        // A split tail that no key's end followed was typed; Esc [ or Esc O
        // alone was Alt with the key.
        if (splitTail_) {
            typeTail();
        } else if (sequence_.size() == 2) {
            if (const auto key = altKey(static_cast<unsigned char>(sequence_[1]))) deliver(*key);
        }
        break;
    default:
        // A character, sequence, string or mouse report left unfinished
        // is dropped.
        break;
    }
}

void InputDecoder::step(unsigned char byte, TimePoint now) {
    switch (state_) {
    case State::Ground:
        ground(byte, now);
        return;
    case State::Character:
        continueCharacter(byte, now);
        return;
    case State::Escape:
        escape(byte, now);
        return;
    case State::Csi:
    case State::LinuxKey:
    case State::Ss3:
        sequenceByte(byte, now);
        return;
    case State::Mouse:
        // X10 reports are three raw bytes of any value.
        if (++held_ == 3) state_ = State::Ground;
        return;
    case State::StringStart:
        state_ = State::String;
        held_ = 2;
        stringByte(byte);
        return;
    case State::String:
        stringByte(byte);
        return;
    case State::StringEsc:
        if (byte == '\\') {
            state_ = State::Ground;
            return;
        }
        // An Esc that is no terminator cuts the string short and starts a
        // key of its own.
        state_ = State::Ground;
        ground(EscByte, now);
        step(byte, now);
        return;
    }
}

void InputDecoder::ground(unsigned char byte, TimePoint now) {
    const std::optional<TimePoint> escBefore = std::exchange(loneEscAt_, std::nullopt);
    if (byte == EscByte) {
        state_ = State::Escape;
        sequence_.assign(1, '\x1b');
        overlong_ = false;
        splitTail_ = false;
        startedAt_ = now;
        return;
    }
    if ((byte == '[' || byte == 'O') && escBefore && now - *escBefore < options_.splitWindow) {
        // Possibly the rest of a sequence whose Esc came too late to be
        // joined to it: held until it ends, then swallowed or typed.
        state_ = byte == '[' ? State::Csi : State::Ss3;
        sequence_ = {'\x1b', static_cast<char>(byte)};
        overlong_ = false;
        splitTail_ = true;
        startedAt_ = now;
        return;
    }
    if (byte == '\r' || byte == '\n') {
        deliver(PcKey{keys::Enter, false});
    } else if (byte == 0x7F || byte == 0x08) {
        deliver(PcKey{keys::Backspace, false});
    } else if (byte == 0) {
        // Ctrl+Space or a line's padding: no key.
    } else if (byte < 0x20) {
        deliver(PcKey{byte, false});
    } else if (byte < 0x80) {
        deliver(asciiKey(byte));
    } else if (options_.charset.utf8) {
        beginCharacter(byte, false);
    } else {
        eightBitCharacter(byte);
    }
}

void InputDecoder::escape(unsigned char byte, TimePoint now) {
    if (byte == EscByte) {
        // Esc pressed twice, or Esc before a sequence: the second starts anew.
        deliver(PcKey{keys::Esc, false});
        startedAt_ = now;
        return;
    }
    if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::Csi : State::Ss3;
        sequence_.push_back(static_cast<char>(byte));
        return;
    }
    if (isStringIntroducer(byte)) {
        state_ = State::StringStart;
        sequence_.push_back(static_cast<char>(byte));
        return;
    }
    state_ = State::Ground;
    if (byte >= 0x80) {
        // Alt with a character that has no PC scan code: all of it is
        // consumed, so none of its bytes is typed.
        if (options_.charset.utf8) beginCharacter(byte, true);
        return;
    }
    sequence_.push_back(static_cast<char>(byte));
    if (const ExtraKey* extra = extraKey(sequence_); extra && !extra->beginsLonger) {
        deliver(extra->key);
    } else if (byte == 0x7F || byte == 0x08) {
        // Alt+Backspace, whichever byte the terminal's Backspace sends.
        deliver(PcKey{keys::Undo, true});
    } else if (const auto key = altKey(byte)) {
        deliver(*key);
    }
}

void InputDecoder::sequenceByte(unsigned char byte, TimePoint now) {
    if (splitTail_ && sequence_.size() >= MaxSequence) {
        // Longer than any key: typed, as is what comes after it.
        typeTail();
        ground(byte, now);
        return;
    }
    if (state_ == State::Csi && sequence_ == "\x1b[") {
        if (byte == '[') {
            state_ = State::LinuxKey;
            keep(byte);
            return;
        }
        // A mouse report is no key: after a split Esc, "[M" is typed.
        if (byte == 'M' && !splitTail_) {
            state_ = State::Mouse;
            held_ = 0;
            return;
        }
    }
    const bool parameter = state_ == State::Csi   ? isParameterOrIntermediate(byte)
                           : state_ == State::Ss3 ? byte >= 0x30 && byte <= 0x3F
                                                  : false;
    if (parameter) {
        keep(byte);
        // The terminal's own strings need not end as the grammar says
        // (rxvt ends Shift+Ins with "$").
        const ExtraKey* extra = overlong_ ? nullptr : extraKey(sequence_);
        if (extra && !extra->beginsLonger) {
            state_ = State::Ground;
            if (splitTail_) {
                endTail(true);
            } else {
                deliver(extra->key);
            }
        }
        return;
    }
    if (isFinal(byte)) {
        keep(byte);
        completeSequence();
        return;
    }
    cutSequence(byte, now);
}

void InputDecoder::keep(unsigned char byte) {
    if (sequence_.size() >= MaxSequence) {
        overlong_ = true;
        return;
    }
    sequence_.push_back(static_cast<char>(byte));
}

void InputDecoder::completeSequence() {
    state_ = State::Ground;
    const ExtraKey* extra = extraKey(sequence_);
    const std::optional<PcKey> key = extra != nullptr ? extra->key : keyForSequence(sequence_);
    if (splitTail_) {
        endTail(key.has_value());
    } else if (key && !overlong_) {
        // An overlong sequence is no key.
        deliver(*key);
    }
}

void InputDecoder::endTail(bool known) {
    // Its Esc was delivered already, so a key's tail is swallowed: when it
    // came alone, or before another key's Esc. With text after it, it was
    // the start of a paste or of typing.
    state_ = State::Ground;
    if (known && (unread_.empty() || unread_.front() == '\x1b')) return;
    typeTail();
}

void InputDecoder::typeTail() {
    state_ = State::Ground;
    for (std::size_t i = 1; i < sequence_.size(); ++i) deliver(asciiKey(static_cast<unsigned char>(sequence_[i])));
}

void InputDecoder::cutSequence(unsigned char byte, TimePoint now) {
    // A control or non-ASCII byte cannot be part of a sequence: the
    // sequence so far is dropped (a split tail was typed) and the byte
    // counts on its own.
    if (splitTail_) {
        typeTail();
    } else {
        state_ = State::Ground;
    }
    ground(byte, now);
}

void InputDecoder::stringByte(unsigned char byte) {
    if (byte == Bel) {
        state_ = State::Ground;
    } else if (byte == EscByte) {
        state_ = State::StringEsc;
    } else if (held_ < MaxString) {
        ++held_;
    }
}

void InputDecoder::beginCharacter(unsigned char lead, bool consumed) {
    // The ranges leave out overlong forms, surrogates and code points past
    // U+10FFFF, so that every character has one spelling.
    unsigned needed = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return;  // a stray continuation byte or no lead byte at all: dropped
    }
    state_ = State::Character;
    const char ch = static_cast<char>(lead);
    character_ = TypedBytes::of(std::string_view(&ch, 1));
    needed_ = needed;
    low_ = low;
    high_ = high;
    consumed_ = consumed;
}

void InputDecoder::continueCharacter(unsigned char byte, TimePoint now) {
    if (byte < low_ || byte > high_) {
        // The character so far is dropped; the byte may start the next key.
        state_ = State::Ground;
        ground(byte, now);
        return;
    }
    character_.bytes[character_.length++] = static_cast<char>(byte);
    low_ = 0x80;
    high_ = 0xBF;
    if (--needed_ > 0) return;
    state_ = State::Ground;
    // The bytes were checked one by one as they came: they decode.
    if (!consumed_) deliver(textKey(decodeUtf8(character_.view())->first, character_.view()));
}

void InputDecoder::eightBitCharacter(unsigned char byte) {
    const char32_t ch = options_.charset.eightBit[byte];
    // A byte that is no printable character in the codeset is no key.
    if (ch < 0x20 || ch == 0x7F) return;
    const char typed = static_cast<char>(byte);
    deliver(textKey(ch, std::string_view(&typed, 1)));
}

const InputDecoder::ExtraKey* InputDecoder::extraKey(std::string_view bytes) const {
    const auto found = std::lower_bound(extraKeys_.begin(), extraKeys_.end(), bytes,
                                        [](const auto& entry, std::string_view b) { return entry.first < b; });
    return found == extraKeys_.end() || found->first != bytes ? nullptr : &found->second;
}

void InputDecoder::deliver(PcKey key) {
    if (ready_.size() < MaxReadyKeys) ready_.push_back(key);
}

}  // namespace voska
