/*
 * Converts between byte offsets and line and column, counting characters by skipping UTF-8
 * continuation bytes.
 */
#include "scenario/TextPosition.h"

namespace voska {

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

std::size_t offsetOf(std::string_view text, TextPosition at) {
    TextPosition here;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (here.line == at.line && here.column == at.column) return i;
        if (text[i] == '\n') {
            if (here.line == at.line) return i;  // a column past the line's end
            ++here.line;
            here.column = 1;
        } else {
            ++here.column;
        }
    }
    return text.size();
}

}  // namespace voska
