#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/EntryHistory.h"
#include "editors/SaveStatus.h"
#include "image/Field.h"
#include "image/ImageFile.h"

namespace voska {

// What a key does on a record editor's main screen.
enum class KeyAction { Ignore, Next, Previous, Leave, Edit, Select, List };

// Keys matched by their character code before any lower-casing, whatever the
// extended flag says (so a typed "M" is Right).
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
    bool clearOnLeave;
};

// The flow the record editors share: step through the records, select one
// by number, page through a list of them, edit a field, leave. The editor
// that derives from it draws its own screen, list rows and field entries
// from its field table, reading every value from the file each time.
class RecordEditor {
public:
    RecordEditor(Console& console, const std::string& fileName, EntryHistory& history,
                 const RecordEditorConfig& config);
    virtual ~RecordEditor() = default;
    RecordEditor(const RecordEditor&) = delete;
    RecordEditor& operator=(const RecordEditor&) = delete;

    // Runs from record 1 until the user leaves, then closes the file.
    void run();

protected:
    // The main screen of record n, from clearScreen on; the frame adds the
    // save status line.
    virtual void drawRecord(int n) = 0;
    // Whether a row of the screen has that letter.
    virtual bool hasField(char letter) const = 0;
    // The entry of the field with that letter for record n, written to the file.
    virtual void editField(int n, char field) = 0;
    // Record k of the list on the given page row, in the colour already set.
    virtual void drawListRow(int k, int row) = 0;

    Console& console() { return console_; }
    ImageFile& file() { return file_; }
    SaveStatus& saveStatus() { return saveStatus_; }

    // Writes the entry into the field of record n, under the words of the
    // row with that label.
    void save(const Field& field, int n, std::string_view label, const FieldValue& value);
    // A typed name, as save() writes it; refused, with nothing written and
    // row 24 naming them, when code page 437 lacks any of its characters.
    void saveName(const Field& field, int n, std::string_view label, const Cp437Line& typed);

    // The prompt on its row, then a number read until it is valid.
    std::int16_t askNumber(int promptRow, std::string_view prompt);
    // The prompt on its row, then one typed line.
    Cp437Line askText(int promptRow, std::string_view prompt);
    // The fixed texts a record screen starts with, from clearScreen on: the
    // title on row 0 in white, the record number's label and the field
    // labels in light cyan, the command lines in yellow (the colour left set).
    template <class Fields>
    void drawFixedTexts(std::string_view title, ScreenLine numberLabel, const Fields& fields,
                        std::span<const ScreenLine> commands) {
        Console& c = console_;
        c.clearScreen();
        c.setColor(colors::Title, 0);
        printLine(ScreenLine{0, title});
        c.setColor(colors::Label, 0);
        printLine(numberLabel);
        for (const auto& field : fields) printLine(ScreenLine{field.row, field.label});
        c.setColor(colors::Command, 0);
        for (const ScreenLine& line : commands) printLine(line);
    }
    void printLine(ScreenLine line);

private:
    struct Action {
        KeyAction action = KeyAction::Ignore;
        char field = 0;
    };

    Action actionFor(const Key& key) const;
    void drawMain();
    void selectByNumber();
    void showList();
    void printListHeading();
    char pauseKey();
    Cp437Line readLine();

    Console& console_;
    const RecordEditorConfig config_;
    ImageFile file_;
    SaveStatus saveStatus_;
    EntryHistory& history_;
    int record_ = 1;
};

}  // namespace voska
