#pragma once

#include <string>

namespace voska {

// A character as "U+0041": how a message names one that cannot be shown
// (code page 437 has no glyph for it) or should not be.
std::string codePointName(char32_t ch);

}  // namespace voska
