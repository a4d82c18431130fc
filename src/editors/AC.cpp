#include <algorithm>
#include <array>
#include <string_view>

#include "editors/Editors.h"
#include "editors/Fields.h"
#include "editors/RecordEditor.h"
#include "image/AircraftTables.h"
#include "image/ArrivalMonth.h"
#include "image/FieldAccess.h"

namespace voska {

namespace {

// One row of the aircraft screen: its key, its place on the main screen and
// in the list, what the user is asked, and the field it shows.
struct AircraftRow {
    char letter;
    int row;
    std::string_view label;
    std::string_view prompt;
    const Field* field;
    int listColumn = -1;    // -1: not listed
    std::string_view note = {};  // beside the value
};

constexpr std::string_view HalfNote = "(this is 1/2 Documented Value)";
constexpr std::string_view DoubleNote = "(this is x2 Documented Value)";

constexpr const RecordKind& ac = AircraftKind;
constexpr auto AircraftRows = std::to_array<AircraftRow>({
    {'a', 3, "(a)  Aircraft Name:", "Enter new Aircraft name", &ac.field("name"), 3},
    {'b', 4, "(b)  Cannon:", "Enter Cannon Rating:", &ac.field("cannon"), 9},
    {'c', 5, "(c)  Manuever:", "Enter Manuever rating:", &ac.field("maneuver"), 15},
    {'d', 6, "(d)  Durability:", "Enter Durability rating:", &ac.field("durability"), 21},
    {'e', 7, "(e)  Load:", "Enter Rocket/Bomb load:", &ac.field("load"), 27},
    {'f', 8, "(f)  Speed:", "Enter new Speed:", &ac.field("speed"), 33, HalfNote},
    {'g', 9, "(g)  Fuel:", "Enter Fuel rating:", &ac.field("fuel"), 39, DoubleNote},
    {'h', 10, "(h)  Ceiling:", "Enter new Ceiling:", &ac.field("ceiling"), 45},
    {'i', 11, "(i)  Climb Rate:", "Enter Climb rate:", &ac.field("climb_rate"), 51, HalfNote},
    {'j', 12, "(j)  Class:", "Enter Class:", &ac.field("class"), 57},
    {'k', 13, "(k)  Repl Rate:", "Enter Cost/Replacement Rate:", &ac.field("replacement_rate"), 63},
    {'l', 14, "(l)  Repl Pool:", "Enter Replacement Pool Quantity:", &ac.field("replacement_pool"), 69},
    {'m', 15, "(m)  Arrival Month:", "Enter Arrival Month  0-Game Start  1=Jan 43  13=Jan 44  25=Jan 45",
     &ac.field("arrival_month")},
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

constexpr RecordEditorConfig AircraftConfig{
    .entryLabel = "aircraft",
    .recordCount = AircraftKind.count,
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
constexpr int MonthColumn = 35;
constexpr int YearColumn = 42;
constexpr int PromptRow = 22;

class AircraftEditor : public RecordEditor {
public:
    AircraftEditor(Console& console, const std::string& fileName, EntryHistory& history)
        : RecordEditor(console, fileName, history, AircraftConfig) {}

private:
    void drawRecord(int n) override {
        Console& c = console();
        drawFixedTexts("VOSKA Aircraft Editor", {2, "Aircraft Number"}, AircraftRows, AircraftCommands);

        c.setColor(colors::Title, 0);
        c.printLineAt(2, ValueColumn, formatNumber(n));
        for (const AircraftRow& row : AircraftRows) {
            c.printLineAt(row.row, ValueColumn, ValueBlank);
            drawValue(row, n);
        }
    }

    void drawValue(const AircraftRow& row, int n) {
        Console& c = console();
        const Field& field = *row.field;
        if (field.isName()) {
            c.printLineAt(row.row, NameColumn, readNameField(file(), field, n));
            return;
        }
        const int value = readByteField(file(), field, n);
        c.printLineAt(row.row, ValueColumn, formatNumber(value));
        if (!row.note.empty()) c.printLineAt(row.row, NoteColumn, row.note);
        if (field.code == FieldCode::AircraftArrival) {
            const ArrivalMonth month = decodeArrivalMonth(value + AircraftArrivalBias);
            c.printLineAt(row.row, MonthColumn, formatNumber(month.month));
            // Codes past the calendar have no year; the column stays blank.
            if (month.year) c.printLineAt(row.row, YearColumn, formatNumber(*month.year));
            if (value == 0) c.printLineAt(row.row, MonthColumn, "Scenario Start");
        }
    }

    bool hasField(char letter) const override { return findRow(AircraftRows, letter) != nullptr; }

    void editField(int n, char letter) override {
        const AircraftRow* row = findRow(AircraftRows, letter);
        if (row == nullptr) return;
        if (row->field->isName()) {
            saveName(*row->field, n, row->label, askText(PromptRow, row->prompt));
        } else {
            save(*row->field, n, row->label, askNumber(PromptRow, row->prompt));
        }
    }

    void drawListRow(int k, int listRow) override {
        Console& c = console();
        // The number right-aligned in columns 0 and 1.
        c.printLineAt(listRow, 0, formatNumber(k).substr(4));
        for (const AircraftRow& row : AircraftRows) {
            if (row.listColumn < 0) continue;
            const Field& field = *row.field;
            if (field.isName()) {
                c.printLineAt(listRow, row.listColumn, readNameField(file(), field, k));
            } else {
                c.printLineAt(listRow, row.listColumn, formatNumber(readByteField(file(), field, k)));
            }
        }
    }
};

}  // namespace

void AC(Console& console, std::string fileName, EntryHistory& history) {
    AircraftEditor(console, fileName, history).run();
}

}  // namespace voska
