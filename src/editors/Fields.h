#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/EntryHistory.h"
#include "editors/SaveStatus.h"
#include "image/Field.h"
#include "image/ImageFile.h"
#include "image/ImageModel.h"

namespace voska {

// Writes an entry into a field of record n and notes whether it reached the
// file: a typed number clamped into the field's range (above high becomes
// high, below low becomes low), or a name as typed. Nothing is written into
// a file the name no longer leads to, nor while another program holds the
// file's writers' lock past ImageFileLock's patience (row 24 then says so).
// An entry whose write landed goes into the history under its words
// (entryWords), with the bytes it replaced, read just before it is written.
void saveEntry(ImageFile& file, SaveStatus& status, EntryHistory& history, const Field& field, int record,
               const FieldValue& typed, std::string what);

// What the history calls an entry: the editor's label, the record's number
// where the editor has several records (0: none), and the field's label as
// the screen shows it, without its letter and colon: "aircraft 3 Speed".
std::string entryWords(std::string_view editor, int record, std::string_view label);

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
