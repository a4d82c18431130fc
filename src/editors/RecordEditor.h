#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/EditorFrame.h"
#include "editors/EntryHistory.h"
#include "editors/FieldRow.h"

namespace voska {

// What a key does on a record editor's main screen.
enum class KeyAction { Ignore, Next, Previous, Leave, Edit, Select, List };

// Keys matched by their character code before any lower-casing, whatever the
// extended flag says. So the capitals M, H, K and P, whose codes are those
// of Right, Up, Left and Down, step through the records as the cursor keys
// do: kept as the editors have always had it, and the title screen warns
// to keep Caps Lock off.
struct CodeKey {
    std::uint8_t code;
    KeyAction action;
};

// The codes every record editor compares first.
inline constexpr auto CursorKeys = std::to_array<CodeKey>({
    {keys::Right, KeyAction::Next},
    {keys::Up, KeyAction::Next},
    {keys::Left, KeyAction::Previous},
    {keys::Down, KeyAction::Previous},
    {keys::Esc, KeyAction::Leave},
});

// Lower-case letters first to last do the action, besides the letters of
// the screen's fields, which edit them; a letter in neither is ignored. An
// Edit entry names the field it edits, a second key for that field.
struct LetterKey {
    char first;
    char last;
    KeyAction action;
    char field = 0;
};

// A fixed text of a record screen, at column 0 of its row.
struct ScreenLine {
    int row;
    std::string_view text;
};

// Everything in which the record editors differ from one another's flow.
struct RecordEditorConfig {
    // What the history calls a record: "aircraft" for "aircraft 3 Speed".
    std::string_view entryLabel;
    int recordCount;
    // The screen's fields: a row's letter edits it.
    std::span<const FieldRow> rows;
    // Where a field's prompt goes; the value is typed on the row below.
    int promptRow;
    std::span<const CodeKey> codeKeys;
    std::span<const LetterKey> letterKeys;
    // Printed on row 23 before the record number is read.
    std::string_view selectPrompt;
    // Row 0 of every list page; an empty heading leaves the row empty.
    std::string_view listHeading;
    int listPageRows;
    std::string_view listPause;
    // Printed over the line below the pause when the user picks "s" there.
    std::string_view pauseBlank;
    // Only the aircraft editor clears the screen as it leaves, as it always
    // has; the menu is drawn afresh either way, so the difference never
    // shows. Kept.
    bool clearOnLeave;
};

// A stored byte or a record number as the screens show it, right-aligned in 6.
inline std::string formatNumber(int value) { return Console::formatInteger(static_cast<std::int16_t>(value)); }

// The flow the record editors share: step through the records, select one
// by number, page through a list of them, edit a field, leave. The editor
// that derives from it draws its own screen and list rows from its tables,
// reading every value from the file each time.
class RecordEditor : public EditorFrame {
public:
    RecordEditor(Console& console, const std::string& fileName, EntryHistory& history,
                 const RecordEditorConfig& config);
    virtual ~RecordEditor() = default;

    // Runs from record 1 until the user leaves, then closes the file.
    void run();

protected:
    // The main screen of record n, from clearScreen on; the frame adds the
    // save status line.
    virtual void drawRecord(int n) = 0;
    // Record k of the list on the given page row, in the colour already set.
    virtual void drawListRow(int k, int row) = 0;
    // The row an entry's prompt goes on, as the entry begins; an editor may
    // draw something first (the unit editors' table of type codes).
    virtual int promptRowFor(const FieldRow& row);

    // The fixed texts a record screen starts with, from clearScreen on: the
    // title on row 0 in white, the record number's label and the field
    // labels in light cyan, the command lines in yellow (the colour left set).
    void drawFixedTexts(std::string_view title, ScreenLine numberLabel, std::span<const ScreenLine> commands);
    void printLine(ScreenLine line);

private:
    struct Action {
        KeyAction action = KeyAction::Ignore;
        char field = 0;
    };

    Action actionFor(const Key& key) const;
    void drawMain();
    void edit(char letter);
    void selectByNumber();
    void showList();
    void printListHeading();
    char pauseKey();

    const RecordEditorConfig config_;
    int record_ = 1;
};

}  // namespace voska
