/*
 * Pads to four uppercase hexadecimal digits; larger values take more, as U+1F600.
 */
#include "text/CodePointName.h"

#include <cstdio>

namespace voska {

std::string codePointName(char32_t ch) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
    return buffer;
}

}  // namespace voska
