/*
 * Turns names between code page 437 bytes and UTF-8, checks text for well-formed UTF-8, and gives
 * places and characters the form messages use. Going to UTF-8 takes one byte at a time; coming
 * back decodes whole characters and stops at the first that the code page lacks. The decoder does
 * no checks of its own, so a text has to pass invalidUtf8At before utf8ToCp437 gets it.
 */
#include "scenario/NameText.h"

#include <cstdio>

#include "console/Cp437.h"

namespace voska {

namespace {

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that
// cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The character at i of well-formed UTF-8, advancing i past it.
char32_t decodeAt(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = sequenceLength(lead);
    // The shift leaves just the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives U+00E9.
    char32_t ch = length == 1 ? lead : (lead & (0x7F >> length));
    for (int k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(length);
    return ch;
}

}  // namespace

std::string cp437ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

NameBytes utf8ToCp437(std::string_view utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t ch = decodeAt(utf8, i);
        const std::optional<std::uint8_t> byte = ch == 0 ? std::nullopt : unicodeToCp437(ch);
        // A refused NUL leaves missing at 0, as success does, so callers have to test bytes.
        if (!byte) return {std::nullopt, ch};
        bytes.push_back(static_cast<char>(*byte));
    }
    return {std::move(bytes), 0};
}

std::optional<std::size_t> invalidUtf8At(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        // The length is checked before the loop below, which can then read each continuation byte
        // without passing the end.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return i;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return i;
            // No overlong three- or four-byte forms, no surrogates, nothing past U+10FFFF.
            if (k == 1 && ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next > 0x9F) ||
                           (lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next > 0x8F))) {
                return i;
            }
        }
        i += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

TextPosition positionOf(std::string_view text, std::size_t offset) {
    TextPosition at;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++at.column;
        }
    }
    return at;
}

std::string codePointName(char32_t ch) {
    char buffer[16];
    // At least four digits, and six for U+10FFFF, which the buffer holds with room to spare.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
    return buffer;
}

}  // namespace voska
