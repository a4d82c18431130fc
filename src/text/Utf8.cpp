/*
 * Encodes and decodes UTF-8 one character at a time, with six bits of the value in each
 * continuation byte. decodeUtf8 alone decides what is valid, and invalidUtf8At steps through a
 * text by the lengths it returns.
 */
#include "text/Utf8.h"

namespace voska {

void appendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view text) {
    // The text must hold at least one byte; invalidUtf8At calls this only while bytes remain.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return std::pair{static_cast<char32_t>(lead), std::size_t{1}};
    std::size_t length = 0;
    char32_t ch = 0;
    char32_t least = 0;
    // C0 and C1 could begin only overlong forms, and F5 and above only values past U+10FFFF, so no
    // branch takes them.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, ch = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, ch = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, ch = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        ch = (ch << 6) | (next & 0x3F);
    }
    // Catches what the lead byte alone lets through: E0 80 80 decodes to 0, below the least of
    // 0x800.
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
    return std::pair{ch, length};
}

std::optional<std::size_t> invalidUtf8At(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto decoded = decodeUtf8(text.substr(i));
        if (!decoded) return i;
        i += decoded->second;
    }
    return std::nullopt;
}

}  // namespace voska
