#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/SaveStatus.h"
#include "image/Field.h"
#include "image/ImageFile.h"

namespace voska {

// One field access is one seekTo and one read or write.
std::uint8_t readField(ImageFile& file, std::uint32_t offset);
inline std::uint8_t readField(ImageFile& file, const Field& field, int record) {
    return readField(file, field.offset(record));
}

// Clamps a typed number into the field's range (above high becomes high,
// below low becomes low) and writes it as one byte of that record, noting
// whether it reached the file.
void writeField(ImageFile& file, SaveStatus& status, const Field& field, int record, int value);

// A stored byte or a record number as the screens show it, right-aligned in 6.
inline std::string formatNumber(int value) { return Console::formatInteger(static_cast<std::int16_t>(value)); }

// The row of a screen table whose key is that letter, or nothing.
template <class Rows>
auto findRow(const Rows& rows, char letter) -> decltype(&*std::begin(rows)) {
    for (const auto& row : rows) {
        if (row.letter == letter) return &row;
    }
    return nullptr;
}

}  // namespace voska
