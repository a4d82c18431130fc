#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editors/EditorHarness.h"

namespace voska::test {

// What the checks shared by the record editors (aircraft, units, targets)
// need to know of one: how to start it, how many records it holds, the
// column where row 2 shows the record number and the field rows their
// values, and its title on row 0.
struct RecordScreen {
    std::string name;
    EditorFunction editor;
    int records;
    int valueColumn;
    std::string title;

    int shownRecord(const Snapshot& s) const;
};

// The keys that select a record by its number: "s", the number, Enter.
std::vector<PcKey> selecting(std::string_view number);
void press(EditorHarness& h, const std::vector<PcKey>& keys);

// Keys pressed on the main screen, then the record it shows.
struct NavigationStep {
    std::vector<PcKey> keys;
    int shown;
};
// Every step shows its record, and nothing is written.
void expectNavigation(const RecordScreen& screen, const std::vector<NavigationStep>& steps);

// Keys typed at the list's pauses (after "v"), and the record the main
// screen shows when the list has been left.
struct PauseCase {
    std::string keys;
    int shown;
};
// Each case from `start` (the keys that reach record 5 or 9, then "v"),
// and Del and PgDn standing for "s" and "q" at a pause.
void expectListPauses(const RecordScreen& screen, std::string_view start, const std::vector<PauseCase>& cases);

// One field of a record screen, where the image format puts its byte.
struct RecordField {
    char letter;
    int row;
    std::size_t first;  // record 1's byte
    std::size_t last;   // the last record's byte
    std::string prompt;
    int promptRow;
    // The prompt comes on a screen of its own (the table of unit types).
    bool ownScreen = false;
    // What the row shows once the entry is drawn again, from which column:
    // the number typed at the screen's value column unless given.
    std::string shown = {};
    int shownColumn = -1;
};
// Each letter, for the first record and the last: its prompt in white with
// the "?" below it, the typed number written as exactly its byte, and the
// screen drawn again from the file on the same record.
void expectEachLetterWritesItsByte(const RecordScreen& screen, const std::vector<RecordField>& fields, int typed);

// A record's name field: where record 1's lies, its width, its row with
// its label, and the column where the name shows.
struct NameRow {
    std::size_t first;
    std::size_t width;
    int row;
    std::string label;
    int column;
    std::string prompt;
    int promptRow;
};
// A name typed, the bytes the field then holds, and what the screen shows.
struct NameCase {
    std::string typed;
    std::string field;
    std::string shown;
};
// Each name typed over `old`, for the first record and the last, with the
// bytes after the field no NUL either: exactly the field's bytes change.
void expectNamesStored(const RecordScreen& screen, const NameRow& name, const std::string& old,
                       const std::vector<NameCase>& cases);

}  // namespace voska::test
