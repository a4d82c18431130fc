/*
 * Turns typed UTF-8 bytes into code page 437 glyphs, or into the one character they encode. The
 * Terminal defaults at the end forward to these free functions.
 */
#include "console/Terminal.h"

#include "text/Cp437.h"
#include "text/Utf8.h"

namespace voska {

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

std::optional<char32_t> characterOfUtf8(std::string_view typed) {
    const auto decoded = decodeUtf8(typed);
    // Bytes left over after the first character mean no answer.
    if (!decoded || decoded->second != typed.size()) return std::nullopt;
    return decoded->first;
}

std::string Terminal::glyphsOfTyped(std::string_view typed) const { return glyphsOfUtf8(typed); }

std::optional<char32_t> Terminal::characterOfTyped(std::string_view typed) const { return characterOfUtf8(typed); }

}  // namespace voska
