#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/SaveStatus.h"
#include "image/Field.h"
#include "image/ImageFile.h"
#include "image/ImageModel.h"

namespace voska {

// Writes an entry into a field of record n and notes whether it reached the
// file: a typed number clamped into the field's range (above high becomes
// high, below low becomes low), or a name as typed. Nothing is written into
// a file the name no longer leads to.
void saveEntry(ImageFile& file, SaveStatus& status, const Field& field, int record, const FieldValue& typed);

// The byte fields of a record, each read with one seekTo and readByte in the
// kind's order, once for a drawing; a name field's place holds 0.
class RecordBytes {
public:
    RecordBytes(ImageFile& file, const RecordKind& kind, int record);
    std::uint8_t operator[](const Field& field) const { return bytes_[kind_.indexOf(field)]; }

private:
    const RecordKind& kind_;
    std::array<std::uint8_t, MostRecordFields> bytes_{};
};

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
