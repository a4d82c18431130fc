#include <algorithm>
#include <array>
#include <string_view>

#include "editors/Editors.h"
#include "editors/Fields.h"
#include "editors/RecordEditor.h"
#include "image/AircraftTables.h"
#include "image/ArrivalMonth.h"
#include "image/NameField.h"

namespace voska {

namespace {

enum class AircraftValue { Name, Number, ArrivalMonth };

// One row of the aircraft screen: its key, its place on the main screen and
// in the list, what the user is asked, and where its byte lies.
struct AircraftField {
    char letter;
    int row;
    std::string_view label;
    std::string_view prompt;
    AircraftTable table;
    int byte;  // within the table's entry
    int low;
    int high;  // for the name, its width
    AircraftValue kind;
    int listColumn;         // -1: not listed
    std::string_view note;  // beside the value
};

constexpr std::string_view HalfNote = "(this is 1/2 Documented Value)";
constexpr std::string_view DoubleNote = "(this is x2 Documented Value)";

constexpr std::array<AircraftField, 13> AircraftFields{{
    {'a', 3, "(a)  Aircraft Name:", "Enter new Aircraft name", AircraftNameTable, 0, 0, AircraftNameWidth,
     AircraftValue::Name, 3, {}},
    {'b', 4, "(b)  Cannon:", "Enter Cannon Rating:", AircraftStatsTable, 0, 0, 255, AircraftValue::Number, 9, {}},
    {'c', 5, "(c)  Manuever:", "Enter Manuever rating:", AircraftStatsTable, 1, 0, 255, AircraftValue::Number, 15,
     {}},
    {'d', 6, "(d)  Durability:", "Enter Durability rating:", AircraftStatsTable, 2, 0, 250, AircraftValue::Number,
     21, {}},
    {'e', 7, "(e)  Load:", "Enter Rocket/Bomb load:", AircraftStatsTable, 3, 0, 249, AircraftValue::Number, 27, {}},
    {'f', 8, "(f)  Speed:", "Enter new Speed:", AircraftStatsTable, 4, 0, 249, AircraftValue::Number, 33, HalfNote},
    {'g', 9, "(g)  Fuel:", "Enter Fuel rating:", AircraftStatsTable, 5, 0, 255, AircraftValue::Number, 39,
     DoubleNote},
    {'h', 10, "(h)  Ceiling:", "Enter new Ceiling:", AircraftStatsTable, 6, 0, 100, AircraftValue::Number, 45, {}},
    {'i', 11, "(i)  Climb Rate:", "Enter Climb rate:", AircraftStatsTable, 7, 0, 249, AircraftValue::Number, 51,
     HalfNote},
    {'j', 12, "(j)  Class:", "Enter Class:", AircraftStatsTable, 8, 0, 8, AircraftValue::Number, 57, {}},
    {'k', 13, "(k)  Repl Rate:", "Enter Cost/Replacement Rate:", AircraftReplRate, 0, 0, 249, AircraftValue::Number,
     63, {}},
    {'l', 14, "(l)  Repl Pool:", "Enter Replacement Pool Quantity:", AircraftReplPool, 0, 0, 249,
     AircraftValue::Number, 69, {}},
    {'m', 15, "(m)  Arrival Month:", "Enter Arrival Month  0-Game Start  1=Jan 43  13=Jan 44  25=Jan 45",
     AircraftArrival, 0, 0, 249, AircraftValue::ArrivalMonth, -1, {}},
}};

constexpr std::array<ScreenLine, 4> AircraftCommands{{
    {17, "(s)  Select Aircraft by Number"},
    {18, "(v)  View Aircraft List"},
    {19, "Use cursors to select aircraft"},
    {20, "Esc to quit"},
}};

// "q" leaves here as Esc does, and "w" is a second key for the name; every
// other letter is ignored.
constexpr std::array<LetterKey, 5> AircraftKeys{{
    {'a', 'm', KeyAction::Edit},
    {'q', 'q', KeyAction::Leave},
    {'s', 's', KeyAction::Select},
    {'v', 'v', KeyAction::List},
    {'w', 'w', KeyAction::Edit, 'a'},
}};

// Covers columns 20 to 78, the whole value area of a row.
constexpr std::string_view ValueBlank = "                                                           ";

constexpr RecordEditorConfig AircraftConfig{
    AircraftCount,
    CursorKeys,
    AircraftKeys,
    "Enter Aircraft Number",
    "#  Name      Cn    Mv    Dur   Ld    Sp    Fl   Alt    Cr    Cl    Rr  Pool",
    20,
    "Press (s) to select a Plane, (q) to Quit or any other key to continue",
    ValueBlank,
    true,
};

constexpr int ValueColumn = 20;
constexpr int NameColumn = 22;
constexpr int NoteColumn = 35;
constexpr int MonthColumn = 35;
constexpr int YearColumn = 42;
constexpr int PromptRow = 22;

std::uint32_t offsetOf(const AircraftField& field, int type) {
    return field.table.entry(type) + static_cast<std::uint32_t>(field.byte);
}

class AircraftEditor : public RecordEditor {
public:
    AircraftEditor(Console& console, const std::string& fileName) : RecordEditor(console, fileName, AircraftConfig) {}

private:
    void drawRecord(int n) override {
        Console& c = console();
        drawFixedTexts("VOSKA Aircraft Editor", {2, "Aircraft Number"}, AircraftFields, AircraftCommands);

        c.setColor(colors::Title, 0);
        c.printLineAt(2, ValueColumn, formatNumber(n));
        for (const AircraftField& field : AircraftFields) {
            c.printLineAt(field.row, ValueColumn, ValueBlank);
            drawValue(field, n);
        }
    }

    void drawValue(const AircraftField& field, int n) {
        Console& c = console();
        const std::uint32_t offset = offsetOf(field, n);
        switch (field.kind) {
        case AircraftValue::Name:
            c.printLineAt(field.row, NameColumn, readName(file(), offset, static_cast<std::size_t>(field.high)));
            break;
        case AircraftValue::Number:
            c.printLineAt(field.row, ValueColumn, formatNumber(readField(file(), offset)));
            if (!field.note.empty()) c.printLineAt(field.row, NoteColumn, field.note);
            break;
        case AircraftValue::ArrivalMonth: {
            const int code = readField(file(), offset);
            c.printLineAt(field.row, ValueColumn, formatNumber(code));
            const ArrivalMonth month = decodeArrivalMonth(code + AircraftArrivalBias);
            c.printLineAt(field.row, MonthColumn, formatNumber(month.month));
            // Codes past the calendar have no year; the column stays blank.
            if (month.year) c.printLineAt(field.row, YearColumn, formatNumber(*month.year));
            if (code == 0) c.printLineAt(field.row, MonthColumn, "Scenario Start");
            break;
        }
        }
    }

    void editField(int n, char letter) override {
        const auto field = std::find_if(AircraftFields.begin(), AircraftFields.end(),
                                        [letter](const AircraftField& f) { return f.letter == letter; });
        if (field == AircraftFields.end()) return;
        const std::uint32_t offset = offsetOf(*field, n);
        if (field->kind == AircraftValue::Name) {
            saveName(offset, static_cast<std::size_t>(field->high), askText(PromptRow, field->prompt));
        } else {
            writeField(file(), saveStatus(), offset, askNumber(PromptRow, field->prompt), field->low, field->high);
        }
    }

    void drawListRow(int k, int row) override {
        Console& c = console();
        // The number right-aligned in columns 0 and 1.
        c.printLineAt(row, 0, formatNumber(k).substr(4));
        for (const AircraftField& field : AircraftFields) {
            if (field.listColumn < 0) continue;
            const std::uint32_t offset = offsetOf(field, k);
            if (field.kind == AircraftValue::Name) {
                c.printLineAt(row, field.listColumn, readName(file(), offset, static_cast<std::size_t>(field.high)));
            } else {
                c.printLineAt(row, field.listColumn, formatNumber(readField(file(), offset)));
            }
        }
    }
};

}  // namespace

void AC(Console& console, std::string fileName) { AircraftEditor(console, fileName).run(); }

}  // namespace voska
