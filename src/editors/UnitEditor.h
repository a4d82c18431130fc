#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/EntryHistory.h"
#include "image/Field.h"

namespace voska {

// How a field's row shows its byte beside (or instead of) the number.
enum class UnitDisplay {
    Number,        // the byte at the value column
    Type,          // the type's abbreviation only
    TypeAndGroup,  // the abbreviation, with the group number just before it
    AircraftType,  // the number and the aircraft's name
    ArrivalMonth,  // the code and its month and year
    Base,          // the code and the base's name
};

// One row of a unit screen: its key, its label, what the user is asked,
// the field it shows and how.
struct UnitRow {
    char letter;
    int row;
    std::string_view label;
    std::string_view prompt;
    const Field* field;
    UnitDisplay display = UnitDisplay::Number;
};

// The two fields the group number is made of, where a table has one; read
// only by TypeAndGroup rows and GroupNumber columns.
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
    std::span<const UnitRow> rows;
    // The field whose entry first shows the table of type codes.
    char typeTableLetter;
    GroupFields group;
    ArrivalDisplay arrival;
    std::string_view listHeading;
    std::span<const UnitListColumn> listColumns;
};

// Runs a unit editor on its table from unit 1 until the user leaves with Esc.
void runUnitEditor(Console& console, const std::string& fileName, EntryHistory& history,
                   const UnitEditorConfig& config);

}  // namespace voska
