#include <algorithm>
#include <array>
#include <string_view>

#include "editors/Editors.h"
#include "editors/Fields.h"
#include "editors/RecordEditor.h"
#include "image/AircraftTables.h"
#include "image/NameField.h"
#include "image/TargetTables.h"

namespace voska {

namespace {

enum class TargetValue { Name, Number, AircraftSlot };

// One row of the target screen: its key, its row and label, what the user is
// asked, the record byte it lives in and the largest value written there.
struct TargetField {
    char letter;
    int row;
    std::string_view label;
    std::string_view prompt;
    int byte;  // within the record; the name lives in the name table instead
    int high;
    TargetValue kind;
};

constexpr int ValueMaximum = 250;

// In screen order, which is not byte order: the three slots come before
// V-Weapon.
constexpr std::array<TargetField, 18> TargetFields{{
    {'a', 3, "(a)  Name:", "Enter new Unit name", 0, 0, TargetValue::Name},
    {'b', 4, "(b)  Rail/Overlord:", "Enter Rail", 0, ValueMaximum, TargetValue::Number},
    {'c', 5, "(c)  Ball Bearings:", "Enter Bearing", 1, ValueMaximum, TargetValue::Number},
    {'d', 6, "(d)  Chemicals:", "Enter Chemical", 2, ValueMaximum, TargetValue::Number},
    {'e', 7, "(e)  Oil:", "Enter Oil", 3, ValueMaximum, TargetValue::Number},
    {'f', 8, "(f)  AVGAS:", "Enter AVGAS", 4, ValueMaximum, TargetValue::Number},
    {'g', 9, "(g)  Electric:", "Enter Electric", 5, ValueMaximum, TargetValue::Number},
    {'h', 10, "(h)  Steel:", "Enter Steel", 6, ValueMaximum, TargetValue::Number},
    {'i', 11, "(i)  Rubber:", "Enter Rubber", 7, ValueMaximum, TargetValue::Number},
    {'j', 12, "(j)  Uboat:", "Enter Uboat", 8, ValueMaximum, TargetValue::Number},
    {'k', 13, "(k)  Armament:", "Enter Armament", 9, ValueMaximum, TargetValue::Number},
    {'l', 14, "(l)  Aircraft:", "Enter Aircraft", 10, ValueMaximum, TargetValue::Number},
    {'m', 15, "(m)  A/C Slot 1:", "Enter Slot 1 Aircraft Type", 12, AircraftCount, TargetValue::AircraftSlot},
    {'n', 16, "(n)  A/C Slot 2:", "Enter Slot 2 Aircraft Type", 13, AircraftCount, TargetValue::AircraftSlot},
    {'o', 17, "(o)  A/C Slot 3:", "Enter Slot 3 Aircraft Type", 14, AircraftCount, TargetValue::AircraftSlot},
    {'p', 18, "(p)  V-Weapon:", "Enter V-Weapon", 11, ValueMaximum, TargetValue::Number},
    {'q', 19, "(q)  Heavy FLAK:", "Enter HFLAK", 15, ValueMaximum, TargetValue::Number},
    {'r', 20, "(r)  Light FLAK:", "Enter LFLAK", 16, ValueMaximum, TargetValue::Number},
}};

constexpr std::array<ScreenLine, 2> TargetCommands{{
    {21, "(s) Select Target   (v)  View Target List"},
    {22, "Use cursors to select Unit    ESC to quit"},
}};

// Every field letter edits, "q" (Heavy FLAK) included: only Esc leaves.
constexpr std::array<LetterKey, 3> TargetKeys{{
    {'a', 'r', KeyAction::Edit},
    {'s', 's', KeyAction::Select},
    {'v', 'v', KeyAction::List},
}};

// Covers columns 25 to 75, the value and the aircraft name beside it.
constexpr std::string_view ValueBlank = "                                                   ";

constexpr RecordEditorConfig TargetConfig{
    TargetCount,
    CursorKeys,
    TargetKeys,
    "Enter Target Number",
    "",
    22,
    "Press (s) to select a Target, (q) to Quit or any other key to continue",
    ValueBlank,
    false,
};

constexpr int ValueColumn = 25;
constexpr int AircraftColumn = 40;
constexpr int ListNameColumn = 8;
constexpr int PromptRow = 23;
constexpr std::size_t NameWidth = TargetNameTable.width;

class TargetEditor : public RecordEditor {
public:
    TargetEditor(Console& console, const std::string& fileName) : RecordEditor(console, fileName, TargetConfig) {}

private:
    void drawRecord(int n) override {
        Console& c = console();
        drawFixedTexts("VOSKA Target Editor", {2, "Unit Number:"}, TargetFields, TargetCommands);

        // The whole record is read for this drawing, in byte order, before
        // any of it is shown.
        const std::string name = readName(file(), TargetNameTable.entry(n), NameWidth);
        std::array<std::uint8_t, targetField::Count> bytes{};
        for (int b = 0; b < targetField::Count; ++b) {
            bytes[static_cast<std::size_t>(b)] = readField(file(), TargetRecordTable.field(n, b));
        }

        c.setColor(colors::Title, 0);
        c.printLineAt(2, ValueColumn, formatNumber(n));
        for (const TargetField& field : TargetFields) {
            c.printLineAt(field.row, ValueColumn, ValueBlank);
            if (field.kind == TargetValue::Name) {
                c.printLineAt(field.row, ValueColumn, name);
                continue;
            }
            const int value = bytes[static_cast<std::size_t>(field.byte)];
            c.printLineAt(field.row, ValueColumn, formatNumber(value));
            // Whatever number the slot holds, 0 and numbers past 24 included.
            if (field.kind == TargetValue::AircraftSlot) {
                c.printLineAt(field.row, AircraftColumn, readAircraftName(file(), value));
            }
        }
    }

    void editField(int n, char letter) override {
        const auto field = std::find_if(TargetFields.begin(), TargetFields.end(),
                                        [letter](const TargetField& f) { return f.letter == letter; });
        if (field == TargetFields.end()) return;
        if (field->kind == TargetValue::Name) {
            saveName(TargetNameTable.entry(n), NameWidth, askText(PromptRow, field->prompt));
        } else {
            writeField(file(), saveStatus(), TargetRecordTable.field(n, field->byte),
                       askNumber(PromptRow, field->prompt), 0, field->high);
        }
    }

    void drawListRow(int k, int row) override {
        Console& c = console();
        c.printLineAt(row, 0, formatNumber(k));
        c.printLineAt(row, ListNameColumn, readName(file(), TargetNameTable.entry(k), NameWidth));
    }
};

}  // namespace

void TARGET(Console& console, std::string fileName) { TargetEditor(console, fileName).run(); }

}  // namespace voska
