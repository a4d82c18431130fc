#pragma once

#include <string>

namespace voska {

// The string expanded by the terminfo library (tiparm), as a
// ParameterExpansion. A string that would take a parameter as text (%s or
// %l) is not expanded: tiparm would read the number given as a pointer.
std::string terminfoExpansion(const std::string& form, int first, int second);

}  // namespace voska
