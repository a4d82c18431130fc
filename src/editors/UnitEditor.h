#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/EntryHistory.h"
#include "editors/FieldRow.h"
#include "image/Field.h"

namespace voska {

// The two fields the group number is made of, where a table has one: its
// type row shows the group number before the type, and a GroupNumber column
// shows it in the list.
struct GroupFields {
    const Field* tens = nullptr;
    const Field* ones = nullptr;
};

// How the arrival row shows a decoded month: by name when names are given
// (month 1 is the first), otherwise as a number.
struct ArrivalDisplay {
    std::span<const std::string_view> monthNames;
    int monthColumn;
    int yearColumn;
};

enum class UnitListValue { Number, TypeText, GroupNumber, AircraftName };

// One column of the unit list, in drawing order: a later column's text may
// cover the end of an earlier one.
struct UnitListColumn {
    int column;
    UnitListValue value;
    const Field* field = nullptr;  // none for the group number
};

// Everything in which the two unit editors differ.
struct UnitEditorConfig {
    const RecordKind& kind;
    // What the history calls a unit: "US unit" for "US unit 5 Morale".
    std::string_view entryLabel;
    std::string_view title;
    std::string_view numberLabel;
    std::string_view selectCommand;  // row 16
    // How a row shows its value follows from its field's code: a type as its
    // abbreviation, an aircraft type with its name, an arrival month with
    // its month and year, a base with its name, any other as its number.
    // The type's entry first shows the table of type codes.
    std::span<const FieldRow> rows;
    GroupFields group;
    ArrivalDisplay arrival;
    std::string_view listHeading;
    std::span<const UnitListColumn> listColumns;
};

// Runs a unit editor on its table from unit 1 until the user leaves with Esc.
void runUnitEditor(Console& console, const std::string& fileName, EntryHistory& history,
                   const UnitEditorConfig& config);

}  // namespace voska
