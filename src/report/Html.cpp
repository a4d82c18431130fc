#include "report/Html.h"

#include <cstdio>

namespace voska::html {

std::string number(long long value) { return std::to_string(value); }

std::string decimal(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

}  // namespace voska::html
