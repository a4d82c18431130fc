#pragma once

#include <string>
#include <string_view>

#include "editors/EntryHistory.h"
#include "editors/SaveStatus.h"
#include "image/Field.h"
#include "image/ImageFile.h"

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

}  // namespace voska
