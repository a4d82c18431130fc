#include "console/Terminal.h"

#include "console/Cp437.h"

namespace voska {

namespace {

// The character at the start of `text` and its length in bytes; nothing
// for a byte that does not begin a valid UTF-8 character.
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return std::pair{static_cast<char32_t>(lead), std::size_t{1}};
    std::size_t length = 0;
    char32_t ch = 0;
    char32_t least = 0;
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
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
    return std::pair{ch, length};
}

}  // namespace

std::string glyphsOfUtf8(std::string_view typed) {
    std::string glyphs;
    while (!typed.empty()) {
        const auto decoded = decodeUtf8(typed);
        if (!decoded) {
            glyphs.push_back(static_cast<char>(MissingGlyph));
            typed.remove_prefix(1);
            continue;
        }
        const auto byte = decoded->first == 0 ? std::nullopt : unicodeToCp437(decoded->first);
        // Control characters typed into a name have no glyph of their own.
        glyphs.push_back(static_cast<char>(byte && decoded->first >= 0x20 ? *byte : MissingGlyph));
        typed.remove_prefix(decoded->second);
    }
    return glyphs;
}

std::string Terminal::glyphsOfTyped(std::string_view typed) const { return glyphsOfUtf8(typed); }

}  // namespace voska
