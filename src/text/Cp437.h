#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The glyphs of a code page 437 text as UTF-8 (or the ASCII stand-ins), safe
// to send to a terminal: the result holds no control byte.
std::string cp437ToTerminalText(std::string_view bytes, bool utf8);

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

}  // namespace voska
