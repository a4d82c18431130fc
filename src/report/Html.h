#pragma once

#include <string>
#include <string_view>

namespace voska::html {

// A number as text, and a decimal with one digit after the point.
std::string number(long long value);
std::string decimal(double value);

}  // namespace voska::html
