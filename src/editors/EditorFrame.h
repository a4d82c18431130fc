#pragma once

#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/EntryHistory.h"
#include "editors/FieldRow.h"
#include "editors/SaveStatus.h"
#include "image/Field.h"
#include "image/ImageFile.h"

namespace voska {

// What the two frames, the record editors' and the single screens', do
// alike for one call of an editor: its own ImageFile, opened on the name as
// the editor starts (for reading only when the system refuses writing
// alone), row 24's SaveStatus and this run's history; undo and redo; and a
// field's entry, from its prompt to the write. The key loops and the
// drawings are each frame's own.
class EditorFrame {
public:
    EditorFrame(const EditorFrame&) = delete;
    EditorFrame& operator=(const EditorFrame&) = delete;

protected:
    // entryLabel: what the history calls the editor's records or screen,
    // "aircraft" for "aircraft 3 Speed".
    EditorFrame(Console& console, const std::string& fileName, EntryHistory& history, std::string_view entryLabel);
    ~EditorFrame() = default;

    // Undo or redo when the key is one of theirs: done, and true; the caller
    // draws again, showing what the file holds now.
    bool takeBackOn(const Key& key);
    // A file open for reading only refuses every change at once, before a
    // value is asked for: true, and row 24 says why at the next drawing.
    bool refusesChanges() { return saveStatus_.refusesChanges(file_, console_); }
    // The row's prompt on promptRow, then its value (a number asked for
    // until it is one, or a name), written into the field of record n.
    void enterField(const FieldRow& row, int n, int promptRow);
    // As the editor leaves.
    void closeFile() { file_.close(); }

    Console& console() { return console_; }
    ImageFile& file() { return file_; }
    SaveStatus& saveStatus() { return saveStatus_; }

    // One typed line at the cursor.
    Cp437Line readLine();

private:
    // Writes the entry into the field of record n, under the words of the
    // row with that label.
    void save(const Field& field, int n, std::string_view label, const FieldValue& value);
    // A typed name, as save() writes it; refused, with nothing written and
    // row 24 naming them, when code page 437 lacks any of its characters.
    void saveName(const Field& field, int n, std::string_view label, const Cp437Line& typed);

    Console& console_;
    const std::string_view entryLabel_;
    ImageFile file_;
    SaveStatus saveStatus_;
    EntryHistory& history_;
};

}  // namespace voska
