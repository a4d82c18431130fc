#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace voska {

// A number with its noun as a message says it: "1 field", "3 fields".
inline std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The fields a command changed, wrote or compared: "1 field", "3 fields".
inline std::string countedFields(std::size_t n) { return counted(n, "field", "fields"); }

}  // namespace voska
