#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/SaveStatus.h"
#include "image/ImageFile.h"

namespace voska {

// One field access is one seekTo and one read or write.
std::uint8_t readField(ImageFile& file, std::uint32_t offset);

// A typed number into a field's range: above high becomes high, below low
// becomes low.
constexpr int clampValue(int value, int low, int high) {
    return value > high ? high : (value < low ? low : value);
}

// Clamps the value and writes it as one byte, noting whether it reached the file.
void writeField(ImageFile& file, SaveStatus& status, std::uint32_t offset, int value, int low, int high);

// A stored byte or a record number as the screens show it, right-aligned in 6.
inline std::string formatNumber(int value) { return Console::formatInteger(static_cast<std::int16_t>(value)); }

}  // namespace voska
