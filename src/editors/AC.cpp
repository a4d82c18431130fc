/*
 * Shows and edits the aircraft records of a file on a text screen. Constant tables describe the
 * field rows, keys, notes and list columns, and AircraftConfig hands the rows and keys to
 * RecordEditor, whose run() drives the session. The class here adds the drawing of one record and
 * of one list line, reading the values from the file each time. The tables refer to fields by
 * pointers into AircraftKind, so a field is recognised by its address.
 */
#include <array>
#include <string_view>

#include "editors/Editors.h"
#include "editors/FieldRow.h"
#include "editors/RecordEditor.h"
#include "image/AircraftTables.h"
#include "image/ArrivalMonth.h"
#include "image/FieldAccess.h"

namespace voska {

namespace {

constexpr const RecordKind& ac = AircraftKind;
// Each entry gives the key, screen row, label, prompt and field. Row 2 holds the aircraft number,
// 17 to 20 the commands and 22 the prompt, so another field would find only row 16 free before the
// commands.
constexpr auto AircraftRows = std::to_array<FieldRow>({
    {'a', 3, "(a)  Aircraft Name:", "Enter new Aircraft name", &ac.field("name")},
    {'b', 4, "(b)  Cannon:", "Enter Cannon Rating:", &ac.field("cannon")},
    {'c', 5, "(c)  Manuever:", "Enter Manuever rating:", &ac.field("maneuver")},
    {'d', 6, "(d)  Durability:", "Enter Durability rating:", &ac.field("durability")},
    {'e', 7, "(e)  Load:", "Enter Rocket/Bomb load:", &ac.field("load")},
    {'f', 8, "(f)  Speed:", "Enter new Speed:", &ac.field("speed")},
    {'g', 9, "(g)  Fuel:", "Enter Fuel rating:", &ac.field("fuel")},
    {'h', 10, "(h)  Ceiling:", "Enter new Ceiling:", &ac.field("ceiling")},
    {'i', 11, "(i)  Climb Rate:", "Enter Climb rate:", &ac.field("climb_rate")},
    {'j', 12, "(j)  Class:", "Enter Class:", &ac.field("class")},
    {'k', 13, "(k)  Repl Rate:", "Enter Cost/Replacement Rate:", &ac.field("replacement_rate")},
    {'l', 14, "(l)  Repl Pool:", "Enter Replacement Pool Quantity:", &ac.field("replacement_pool")},
    {'m', 15, "(m)  Arrival Month:", "Enter Arrival Month  0-Game Start  1=Jan 43  13=Jan 44  25=Jan 45",
     &ac.field("arrival_month")},
});

// Shown beside the value of these fields.
struct ValueNote {
    // Compared by address in drawValue(), so it must point into AircraftKind as the rows' pointers
    // do.
    const Field* field;
    std::string_view note;
};
constexpr std::string_view HalfNote = "(this is 1/2 Documented Value)";
constexpr std::string_view DoubleNote = "(this is x2 Documented Value)";
// The notes are text only: the value beside them is shown as stored, neither doubled nor halved.
constexpr auto AircraftNotes = std::to_array<ValueNote>({
    {&ac.field("speed"), HalfNote},
    {&ac.field("fuel"), DoubleNote},
    {&ac.field("climb_rate"), HalfNote},
});

// The list's columns, in drawing order; the arrival month is not listed.
struct ListColumn {
    int column;
    const Field* field;
};
// The numeric columns stand six apart and the name has columns 3 to 8. A changed position needs
// the same change in listHeading, which is one fixed string.
constexpr auto AircraftList = std::to_array<ListColumn>({
    {3, &ac.field("name")},
    {9, &ac.field("cannon")},
    {15, &ac.field("maneuver")},
    {21, &ac.field("durability")},
    {27, &ac.field("load")},
    {33, &ac.field("speed")},
    {39, &ac.field("fuel")},
    {45, &ac.field("ceiling")},
    {51, &ac.field("climb_rate")},
    {57, &ac.field("class")},
    {63, &ac.field("replacement_rate")},
    {69, &ac.field("replacement_pool")},
});

constexpr auto AircraftCommands = std::to_array<ScreenLine>({
    {17, "(s)  Select Aircraft by Number"},
    {18, "(v)  View Aircraft List"},
    {19, "Use cursors to select aircraft"},
    {20, "Esc to quit"},
});

// "q" leaves here as Esc does, and "w" is a second key for the name; every
// other letter that is no field's is ignored.
constexpr auto AircraftKeys = std::to_array<LetterKey>({
    {'q', 'q', KeyAction::Leave},
    {'s', 's', KeyAction::Select},
    {'v', 'v', KeyAction::List},
    {'w', 'w', KeyAction::Edit, 'a'},
});

// Covers columns 20 to 78, the whole value area of a row.
constexpr std::string_view ValueBlank = "                                                           ";

// The initializers must keep the order in which RecordEditorConfig declares its members.
constexpr RecordEditorConfig AircraftConfig{
    .entryLabel = "aircraft",
    .recordCount = AircraftKind.count,
    .rows = AircraftRows,
    .promptRow = 22,
    .codeKeys = CursorKeys,
    .letterKeys = AircraftKeys,
    .selectPrompt = "Enter Aircraft Number",
    .listHeading = "#  Name      Cn    Mv    Dur   Ld    Sp    Fl   Alt    Cr    Cl    Rr  Pool",
    .listPageRows = 20,
    .listPause = "Press (s) to select a Plane, (q) to Quit or any other key to continue",
    .pauseBlank = ValueBlank,
    .clearOnLeave = true,
};

constexpr int ValueColumn = 20;
constexpr int NameColumn = 22;
constexpr int NoteColumn = 35;
// Shares column 35 with the notes, which works because the arrival month has no entry in
// AircraftNotes; a note there would be overdrawn by the month.
constexpr int MonthColumn = 35;
constexpr int YearColumn = 42;

class AircraftEditor : public RecordEditor {
public:
    AircraftEditor(Console& console, const std::string& fileName, EntryHistory& history)
        : RecordEditor(console, fileName, history, AircraftConfig) {}

private:
    // Each row's value area is blanked before its value is drawn. Without that, going from an
    // aircraft with a year or a long name to one without would leave the old text standing.
    void drawRecord(int n) override {
        Console& c = console();
        drawFixedTexts("VOSKA Aircraft Editor", {2, "Aircraft Number"}, AircraftCommands);

        c.setColor(colors::Title, 0);
        c.printLineAt(2, ValueColumn, formatNumber(n));
        for (const FieldRow& row : AircraftRows) {
            c.printLineAt(row.row, ValueColumn, ValueBlank);
            drawValue(row, n);
        }
    }

    // Expects a blanked row, since it writes just the parts that this value has. A name is text
    // and returns early; the other fields are read as single bytes.
    void drawValue(const FieldRow& row, int n) {
        Console& c = console();
        const Field& field = *row.field;
        if (field.isName()) {
            c.printLineAt(row.row, NameColumn, readNameField(file(), field, n));
            return;
        }
        const int value = readByteField(file(), field, n);
        c.printLineAt(row.row, ValueColumn, formatNumber(value));
        for (const ValueNote& note : AircraftNotes) {
            if (note.field == &field) c.printLineAt(row.row, NoteColumn, note.note);
        }
        if (field.code == FieldCode::AircraftArrival) {
            // The stored byte is shown as it is in the value column; the bias is added only for
            // decoding it into month and year.
            const ArrivalMonth month = decodeArrivalMonth(value + AircraftArrivalBias);
            c.printLineAt(row.row, MonthColumn, formatNumber(month.month));
            // Codes past the calendar have no year; the column stays blank.
            if (month.year) c.printLineAt(row.row, YearColumn, formatNumber(*month.year));
            // Drawn last on purpose: its 14 characters fill columns 35 to 48, over the month and
            // any year at 42.
            if (value == 0) c.printLineAt(row.row, MonthColumn, "Scenario Start");
        }
    }

    // Sets no colour, unlike drawRecord(), so the line takes the one in force. Dropping the first
    // four characters of the formatted number leaves room for two digits; a number of 100 or more
    // would lose its leading digit.
    void drawListRow(int k, int listRow) override {
        Console& c = console();
        // The number right-aligned in columns 0 and 1.
        c.printLineAt(listRow, 0, formatNumber(k).substr(4));
        for (const ListColumn& column : AircraftList) {
            const Field& field = *column.field;
            if (field.isName()) {
                c.printLineAt(listRow, column.column, readNameField(file(), field, k));
            } else {
                c.printLineAt(listRow, column.column, formatNumber(readByteField(file(), field, k)));
            }
        }
    }
};

}  // namespace

// The editor is a temporary that lives until run() returns, so the console and the history must
// outlast this call.
void AC(Console& console, std::string fileName, EntryHistory& history) {
    AircraftEditor(console, fileName, history).run();
}

// With constinit the entry is set up at compile time, so code that runs during static
// initialization can already read it.
constinit const EditorScreen AircraftScreen{AC, &AircraftKind, AircraftRows};

}  // namespace voska
