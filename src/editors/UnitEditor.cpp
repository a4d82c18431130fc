/*
 * Draws and lists air unit records for whichever table a UnitEditorConfig describes. UnitEditor
 * supplies the drawing of a record, of a list row and of the type prompt as overrides of
 * RecordEditor, which is set up through frameConfig and entered through run. Each drawing reads
 * the unit's bytes once into a RecordBytes, then picks the form of every value from the config.
 * Nothing of a unit is kept between drawings, so what is shown follows the file.
 */
#include "editors/UnitEditor.h"

#include <array>
#include <cstdint>

#include "editors/RecordBytes.h"
#include "editors/RecordEditor.h"
#include "image/AirUnitTables.h"
#include "image/ArrivalMonth.h"
#include "image/FieldAccess.h"

namespace voska {

namespace {

// "q" and every letter not named here are ignored: only Esc leaves.
constexpr auto UnitKeys = std::to_array<LetterKey>({
    {'s', 's', KeyAction::Select},
    {'v', 'v', KeyAction::List},
});

// Below the select command, which each editor words its own way.
constexpr auto UnitCommands = std::to_array<ScreenLine>({
    {17, "(v)  View Unit List"},
    {19, "Use cursors to select Unit"},
    {20, "Esc to quit"},
});
constexpr int SelectCommandRow = 16;

// Shown from row 0 before the type is asked for; "Enter Type" follows after
// an empty line, so its "?" falls on row 11.
constexpr auto TypeTable = std::to_array<std::string_view>({
    "1 - BG           10 - KG",  "2 - FG           11 - JV",  "3 - JG           12 - NJG",
    "4 - JGR          13 - EKG", "5 - SG           14 - IJG", "6 - SKG          15 - RJG",
    "7 - KGJ          16 - HJG", "8 - EJG          17 - BJG", "9 - ZG",
});
constexpr int TypePromptRow = 10;

// 51 spaces: wipes a row's value area, columns 25 to 75.
constexpr std::string_view ValueBlank = "                                                   ";

constexpr int NumberRow = 2;
constexpr int ValueColumn = 25;
constexpr int GroupColumn = 22;  // right-aligned up to column 27, just before the type
constexpr int TypeColumn = 29;
constexpr int NameColumn = 35;
constexpr int ListPageRows = 22;

// Translates the unit config into the base class's one. The record count comes from the kind, so
// the editor's bounds follow the table's declaration.
RecordEditorConfig frameConfig(const UnitEditorConfig& config) {
    return {
        .entryLabel = config.entryLabel,
        .recordCount = config.kind.count,
        .rows = config.rows,
        .promptRow = 22,
        .codeKeys = CursorKeys,
        .letterKeys = UnitKeys,
        .selectPrompt = "Enter Edit Number",
        .listHeading = config.listHeading,
        .listPageRows = ListPageRows,
        .listPause = "Press (s) to select a Unit, (q) to Quit or any other key to continue",
        .pauseBlank = ValueBlank,
        .clearOnLeave = false,
    };
}

class UnitEditor : public RecordEditor {
public:
    // The base is built before config_ is bound, so frameConfig must work from the constructor's
    // argument and not from the member.
    UnitEditor(Console& console, const std::string& fileName, EntryHistory& history, const UnitEditorConfig& config)
        : RecordEditor(console, fileName, history, frameConfig(config)), config_(config) {}

private:
    // A unit's byte fields, in byte order, read once for a drawing.
    RecordBytes readRecord(int unit) { return RecordBytes(file(), config_.kind, unit); }

    // Dereferences both pointers, so a config with a GroupNumber column must set tens and ones.
    // Stored bytes 35 and 2 give 352.
    int groupOf(const RecordBytes& record) const {
        return static_cast<int>(groupNumber(record[*config_.group.tens], record[*config_.group.ones]));
    }

    void drawRecord(int n) override {
        Console& c = console();
        drawFixedTexts(config_.title, {NumberRow, config_.numberLabel}, UnitCommands);
        printLine({SelectCommandRow, config_.selectCommand});

        c.setColor(colors::Title, 0);
        c.printLineAt(NumberRow, ValueColumn, formatNumber(n));
        // One read serves all rows, so the values on the screen belong to the same state of the
        // record.
        const RecordBytes record = readRecord(n);
        for (const FieldRow& row : config_.rows) {
            // Blanking comes first because a shorter value would leave the tail of a longer one: 7
            // drawn over 250 would still show its last digits. drawArrival relies on this too, as
            // it may draw no month or year.
            c.printLineAt(row.row, ValueColumn, ValueBlank);
            drawValue(row, record);
        }
    }

    // Takes the whole record and not just the row's byte, since the type row also needs the tens
    // and ones.
    void drawValue(const FieldRow& row, const RecordBytes& record) {
        Console& c = console();
        const int value = record[*row.field];
        // Without a default, a compiler that warns about unhandled enumerators points here when
        // FieldCode gains a value.
        switch (row.field->code) {
        case FieldCode::UnitType:
            c.printLineAt(row.row, TypeColumn, unitTypeText(value));
            // Tables without a group number leave tens null; this test keeps groupOf from
            // dereferencing it.
            if (config_.group.tens != nullptr) c.printLineAt(row.row, GroupColumn, formatNumber(groupOf(record)));
            break;
        case FieldCode::AircraftType:
            c.printLineAt(row.row, ValueColumn, formatNumber(value));
            c.printLineAt(row.row, NameColumn, readAircraftName(file(), value));
            break;
        case FieldCode::UnitArrival:
            c.printLineAt(row.row, ValueColumn, formatNumber(value));
            drawArrival(row.row, value);
            break;
        case FieldCode::Base:
            c.printLineAt(row.row, ValueColumn, formatNumber(value));
            c.printLineAt(row.row, NameColumn, baseName(value));
            break;
        case FieldCode::None:
        case FieldCode::AircraftArrival:
            c.printLineAt(row.row, ValueColumn, formatNumber(value));
            break;
        }
    }

    // A month or year the code does not name stays blank: nothing is carried
    // over from an earlier drawing.
    void drawArrival(int row, int code) {
        Console& c = console();
        const ArrivalDisplay& style = config_.arrival;
        // Code 215 decodes to month 3 of 1944, drawn as "Mar" and 1944. Code 249 still gives "Jan"
        // but has no year.
        const ArrivalMonth month = decodeArrivalMonth(code);
        if (style.monthNames.empty()) {
            c.printLineAt(row, style.monthColumn, formatNumber(month.month));
        } else if (month.month >= 1 && month.month <= static_cast<int>(style.monthNames.size())) {
            // Months count from 1 and the names from 0, so month 3 takes element 2. The test above
            // also keeps month 0 from wrapping to a huge index.
            c.printLineAt(row, style.monthColumn, style.monthNames[static_cast<std::size_t>(month.month - 1)]);
        }
        if (month.year) c.printLineAt(row, style.yearColumn, formatNumber(*month.year));
        // Must come last: code 0 decodes to the year 1943, which has just been drawn. With the
        // month at column 35 and the year at 40, the 14 characters of "Scenario Start" cover it.
        if (code == 0) c.printLineAt(row, style.monthColumn, "Scenario Start");
    }

    // The type's entry shows the table of type codes from row 0 first, and
    // asks below it.
    int promptRowFor(const FieldRow& row) override {
        // Only the type row has a side effect here: it wipes the screen to make room for the
        // table, so the record's drawing is gone once this returns.
        if (row.field->code != FieldCode::UnitType) return RecordEditor::promptRowFor(row);
        Console& c = console();
        c.clearScreen();
        c.setColor(colors::Title, 0);
        for (std::size_t i = 0; i < TypeTable.size(); ++i) c.printLineAt(static_cast<int>(i), 0, TypeTable[i]);
        return TypePromptRow;
    }

    // k is the unit's number in the table, row the screen row it lands on. Columns are drawn in
    // the config's order, which decides what covers what where texts overlap.
    void drawListRow(int k, int row) override {
        Console& c = console();
        c.printLineAt(row, 0, formatNumber(k));
        const RecordBytes record = readRecord(k);
        for (const UnitListColumn& column : config_.listColumns) {
            switch (column.value) {
            case UnitListValue::Number:
                // Every column kind except GroupNumber dereferences its field, so such a column
                // must name one.
                c.printLineAt(row, column.column, formatNumber(record[*column.field]));
                break;
            case UnitListValue::TypeText:
                c.printLineAt(row, column.column, unitTypeText(record[*column.field]));
                break;
            case UnitListValue::GroupNumber:
                c.printLineAt(row, column.column, formatNumber(groupOf(record)));
                break;
            case UnitListValue::AircraftName:
                c.printLineAt(row, column.column, readAircraftName(file(), record[*column.field]));
                break;
            }
        }
    }

    // A reference, not a copy: the config must live as long as the editor.
    const UnitEditorConfig& config_;
};

}  // namespace

void runUnitEditor(Console& console, const std::string& fileName, EntryHistory& history,
                   const UnitEditorConfig& config) {
    // The temporary editor lives until run returns, so the arguments it refers to need to last
    // only for this call.
    UnitEditor(console, fileName, history, config).run();
}

}  // namespace voska
