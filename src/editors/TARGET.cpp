/*
 * Shows one target at a time with its name, its byte values and the names of the aircraft in its
 * slots, and lists the targets by number and name. RecordEditor owns the key loop, the current
 * record number and the paging, driven by the tables gathered in TargetConfig, and calls back
 * drawRecord and drawListRow when something has to appear. No value read is kept between drawings,
 * so after an entry, undo or redo the screen again shows what the file holds.
 */
#include <array>
#include <string_view>

#include "editors/Editors.h"
#include "editors/FieldRow.h"
#include "editors/RecordBytes.h"
#include "editors/RecordEditor.h"
#include "image/FieldAccess.h"
#include "image/TargetTables.h"

namespace voska {

namespace {

constexpr const RecordKind& tg = TargetKind;

// In screen order, which is not byte order: the three slots come before
// V-Weapon.
constexpr auto TargetRows = std::to_array<FieldRow>({
    {'a', 3, "(a)  Name:", "Enter new Unit name", &tg.field("name")},
    {'b', 4, "(b)  Rail/Overlord:", "Enter Rail", &tg.field("rail_overlord")},
    {'c', 5, "(c)  Ball Bearings:", "Enter Bearing", &tg.field("ball_bearings")},
    {'d', 6, "(d)  Chemicals:", "Enter Chemical", &tg.field("chemicals")},
    {'e', 7, "(e)  Oil:", "Enter Oil", &tg.field("oil")},
    {'f', 8, "(f)  AVGAS:", "Enter AVGAS", &tg.field("avgas")},
    {'g', 9, "(g)  Electric:", "Enter Electric", &tg.field("electric")},
    {'h', 10, "(h)  Steel:", "Enter Steel", &tg.field("steel")},
    {'i', 11, "(i)  Rubber:", "Enter Rubber", &tg.field("rubber")},
    {'j', 12, "(j)  Uboat:", "Enter Uboat", &tg.field("uboat")},
    {'k', 13, "(k)  Armament:", "Enter Armament", &tg.field("armament")},
    {'l', 14, "(l)  Aircraft:", "Enter Aircraft", &tg.field("aircraft")},
    {'m', 15, "(m)  A/C Slot 1:", "Enter Slot 1 Aircraft Type", &tg.field("aircraft_slot_1")},
    {'n', 16, "(n)  A/C Slot 2:", "Enter Slot 2 Aircraft Type", &tg.field("aircraft_slot_2")},
    {'o', 17, "(o)  A/C Slot 3:", "Enter Slot 3 Aircraft Type", &tg.field("aircraft_slot_3")},
    {'p', 18, "(p)  V-Weapon:", "Enter V-Weapon", &tg.field("v_weapon")},
    {'q', 19, "(q)  Heavy FLAK:", "Enter HFLAK", &tg.field("heavy_flak")},
    {'r', 20, "(r)  Light FLAK:", "Enter LFLAK", &tg.field("light_flak")},
});

constexpr auto TargetCommands = std::to_array<ScreenLine>({
    {21, "(s) Select Target   (v)  View Target List"},
    {22, "Use cursors to select Unit    ESC to quit"},
});

// Every field letter edits, "q" (Heavy FLAK) included: only Esc leaves.
constexpr auto TargetKeys = std::to_array<LetterKey>({
    {'s', 's', KeyAction::Select},
    {'v', 'v', KeyAction::List},
});

// Covers columns 25 to 75, the value and the aircraft name beside it.
constexpr std::string_view ValueBlank = "                                                   ";

// A full list page fills rows 1 to 22, as the empty heading still takes row 0, and the pause goes
// on row 23. One more list row would push the pause onto row 24, the last of the screen.
constexpr RecordEditorConfig TargetConfig{
    .entryLabel = "target",
    .recordCount = TargetKind.count,
    .rows = TargetRows,
    .promptRow = 23,
    .codeKeys = CursorKeys,
    .letterKeys = TargetKeys,
    .selectPrompt = "Enter Target Number",
    .listHeading = "",
    .listPageRows = 22,
    .listPause = "Press (s) to select a Target, (q) to Quit or any other key to continue",
    .pauseBlank = ValueBlank,
    .clearOnLeave = false,
};

// formatNumber right-aligns in six characters, so a value drawn from column 25 ends at column 30
// and stays clear of the aircraft name at 40.
constexpr int ValueColumn = 25;
constexpr int AircraftColumn = 40;
constexpr int ListNameColumn = 8;

class TargetEditor : public RecordEditor {
public:
    TargetEditor(Console& console, const std::string& fileName, EntryHistory& history)
        : RecordEditor(console, fileName, history, TargetConfig) {}

private:
    void drawRecord(int n) override {
        Console& c = console();
        drawFixedTexts("VOSKA Target Editor", {2, "Unit Number:"}, TargetCommands);

        // The whole record is read for this drawing, in byte order, before
        // any of it is shown.
        const std::string name = readNameField(file(), tg.field("name"), n);
        // Looked up by field and not by position, so the rows may show V-Weapon after the slots
        // whatever the order of the bytes.
        const RecordBytes bytes(file(), tg, n);

        c.setColor(colors::Title, 0);
        c.printLineAt(2, ValueColumn, formatNumber(n));
        for (const FieldRow& row : TargetRows) {
            // The blank reaches column 75, so it has to come before the value and the aircraft
            // name, or it would wipe them.
            c.printLineAt(row.row, ValueColumn, ValueBlank);
            if (row.field->isName()) {
                c.printLineAt(row.row, ValueColumn, name);
                continue;
            }
            const int value = bytes[*row.field];
            c.printLineAt(row.row, ValueColumn, formatNumber(value));
            // Whatever number the slot holds, 0 and numbers past 24 included.
            if (row.field->code == FieldCode::AircraftType) {
                c.printLineAt(row.row, AircraftColumn, readAircraftName(file(), value));
            }
        }
    }

    // k is the record and row its place on the page: with 22 rows to a page, record 23 is drawn on
    // row 1. The number fills columns 0 to 5, which leaves two columns free before the name.
    void drawListRow(int k, int row) override {
        Console& c = console();
        c.printLineAt(row, 0, formatNumber(k));
        c.printLineAt(row, ListNameColumn, readNameField(file(), tg.field("name"), k));
    }
};

}  // namespace

void TARGET(Console& console, std::string fileName, EntryHistory& history) {
    TargetEditor(console, fileName, history).run();
}

constinit const EditorScreen TargetScreen{TARGET, &TargetKind, TargetRows};

}  // namespace voska
