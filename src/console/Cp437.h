#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace voska {

// The Unicode glyph that code page 437 shows for a byte. Bytes 1-31 and 127
// are the PC's graphic symbols, so no byte is ever a control code on screen;
// byte 0 shows as a blank.
char32_t cp437ToUnicode(std::uint8_t byte);

// The code page 437 byte for a typed character, or nothing when code page 437
// has no such character. Control characters below 32 map to themselves.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

// A plain ASCII stand-in for a byte, for terminals without UTF-8.
char cp437ToAscii(std::uint8_t byte);

// Appends the UTF-8 bytes of one character.
void appendUtf8(std::string& out, char32_t ch);

// The character at the start of `text` and its length in bytes; nothing
// for a byte that does not begin a valid UTF-8 character.
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view text);

// The glyphs of a code page 437 text as UTF-8 (or the ASCII stand-ins), safe
// to send to a terminal: the result holds no control byte.
std::string cp437ToTerminalText(std::string_view bytes, bool utf8);

}  // namespace voska
