/*
 * Escapes byte by byte; doubling the backslash keeps a typed \x1b distinct from an escaped Esc.
 */
#include "console/PrintableText.h"

namespace voska {

std::string printableText(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte > 0x7e) {
            out += "\\x";
            // High four bits first, then the low four: byte 27 gives 1 and b.
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace voska
