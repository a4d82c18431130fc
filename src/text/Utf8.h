#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace voska {

// The one UTF-8 encoder and decoder: the terminal's text, typed keys, and
// the names of the text forms all go through these.

// Appends the UTF-8 bytes of one character.
void appendUtf8(std::string& out, char32_t ch);

// The character at the start of `text` and its length in bytes; nothing
// for a byte that does not begin a valid UTF-8 character (an overlong form,
// a surrogate, a value past U+10FFFF, or a sequence cut short).
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view text);

// The first byte of text that is not well-formed UTF-8, if any.
std::optional<std::size_t> invalidUtf8At(std::string_view text);

// Whether a byte begins a character (is no UTF-8 continuation byte).
constexpr bool beginsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// How many characters a UTF-8 text holds, as the columns of a table or a
// help line count them.
constexpr std::size_t utf8Characters(std::string_view text) {
    std::size_t characters = 0;
    for (const char c : text) characters += beginsCharacter(c);
    return characters;
}

}  // namespace voska
