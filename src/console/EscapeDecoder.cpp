#include "console/EscapeDecoder.h"

#include "console/KeyTable.h"

namespace voska {

namespace {

bool isParameterOrIntermediate(char32_t ch) { return ch >= 0x20 && ch <= 0x3F; }
bool isFinal(char32_t ch) { return ch >= 0x40 && ch <= 0x7E; }

// Alt with a key: the PC gives letters and the digit row Alt scan codes of
// their own, and nothing for the rest.
EscapeOutcome altKey(char32_t ch) {
    if (ch >= 0x80) return {};
    if (const std::uint8_t code = keys::altScanCode(static_cast<char>(ch)); code != 0) return {PcKey{code, true}};
    return {};
}

}  // namespace

std::optional<EscapeOutcome> EscapeDecoder::feed(char32_t ch) {
    switch (state_) {
    case State::Start:
        if (ch == '[') {
            state_ = State::Csi;
            keep(ch);
            return std::nullopt;
        }
        if (ch == 'O') {
            state_ = State::Ss3;
            keep(ch);
            return std::nullopt;
        }
        // A second Esc starts a key of its own (Esc pressed twice, or Esc
        // followed by a sequence).
        if (ch == 0x1B) return EscapeOutcome{PcKey{keys::Esc, false}, true};
        return altKey(ch);
    case State::Csi:
        // The Linux console's F1-F5 are Esc [ [ and a letter.
        if (ch == '[' && bytes_ == "\x1b[") {
            state_ = State::LinuxFunctionKey;
            keep(ch);
            return std::nullopt;
        }
        if (isParameterOrIntermediate(ch)) {
            keep(ch);
            return std::nullopt;
        }
        break;
    case State::LinuxFunctionKey:
        break;
    case State::Ss3:
        // Parameters here are the modifier of older terminals (Esc O 2 P).
        if (ch >= 0x30 && ch <= 0x3F) {
            keep(ch);
            return std::nullopt;
        }
        break;
    }
    if (isFinal(ch)) return complete(ch);
    // A control or non-ASCII character cannot be part of a sequence: the
    // sequence so far is dropped and the character counts on its own.
    return EscapeOutcome{std::nullopt, true};
}

EscapeOutcome EscapeDecoder::end() const {
    if (state_ == State::Start) return {PcKey{keys::Esc, false}};
    // Esc with only "[" or "O" after it was Alt with that key.
    if (bytes_.size() == 2) return altKey(static_cast<unsigned char>(bytes_[1]));
    return {};
}

EscapeOutcome EscapeDecoder::complete(char32_t finalByte) {
    keep(finalByte);
    if (overlong_) return {};
    return {keyForSequence(bytes_)};
}

void EscapeDecoder::keep(char32_t ch) {
    if (bytes_.size() >= MaxLength) {
        overlong_ = true;
        return;
    }
    bytes_.push_back(static_cast<char>(ch));
}

EscapeOutcome decodeEscape(std::u32string_view afterEsc) {
    EscapeDecoder decoder;
    for (char32_t ch : afterEsc) {
        if (auto outcome = decoder.feed(ch)) return *outcome;
    }
    return decoder.end();
}

}  // namespace voska
