#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/Console.h"
#include "editors/EntryHistory.h"
#include "editors/SaveStatus.h"
#include "image/Field.h"
#include "image/ImageFile.h"

namespace voska {

// One row of a single-screen value editor: the key that edits it, where it
// is drawn, what the user is asked, and the one-byte field it stands for,
// whose range an entry is clamped into.
struct ValueField {
    char letter;         // lower-case key that opens the entry
    int row;             // screen row of the label and the value
    std::string label;   // drawn at column 0
    std::string prompt;  // drawn on row 23 while the value is being entered
    const Field* field;  // of a kind with one record
};

// Everything that tells one single-screen editor from another; the flow is
// shared.
struct ValueScreen {
    // What the history calls the screen: "factory defense" for
    // "factory defense Oil".
    std::string entryLabel;
    std::string title;
    std::vector<ValueField> fields;
};

// The single-screen frame: draws the title, the labels and every value read
// afresh from the file, and retypes a value on its row's key until Esc.
// Leaves its screen showing for the caller to clear. One object serves one
// call of an editor.
class IndustryValueEditor {
public:
    IndustryValueEditor(Console& console, const ValueScreen& screen, EntryHistory& history)
        : console_(console), screen_(screen), history_(history) {}

    void run(const std::string& fileName);

private:
    void redraw();
    // The field whose key was pressed, or nothing for Esc; undo and redo
    // are done here.
    const ValueField* waitForField();
    void enter(const ValueField& field);

    Console& console_;
    const ValueScreen& screen_;
    EntryHistory& history_;
    ImageFile file_;
    SaveStatus status_;
};

}  // namespace voska
