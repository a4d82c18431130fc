/*
 * Escapes in a single pass over the bytes, so an ampersand it has written is not escaped again;
 * multibyte characters pass through unchanged.
 */
#include "text/Markup.h"

namespace voska {

std::string escapeMarkup(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace voska
