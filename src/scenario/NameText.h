#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace voska {

// Names are stored as code page 437 bytes and written in the text forms as
// UTF-8, each byte as the glyph the PC shows for it.
std::string cp437ToUtf8(std::string_view bytes);

// The code page 437 bytes of a UTF-8 name, or the first character that has
// none (a NUL has none: it would end the name).
struct NameBytes {
    std::optional<std::string> bytes;
    char32_t missing = 0;
};
NameBytes utf8ToCp437(std::string_view utf8);

// The first byte of text that is not well-formed UTF-8, if any.
std::optional<std::size_t> invalidUtf8At(std::string_view text);

// Line and column (both from 1, the column in characters) of a byte offset.
struct TextPosition {
    int line = 1;
    int column = 1;
};
TextPosition positionOf(std::string_view text, std::size_t offset);

// U+0041 style, for messages about a character.
std::string codePointName(char32_t ch);

}  // namespace voska
