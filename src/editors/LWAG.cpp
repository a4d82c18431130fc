/*
 * Describes the Luftwaffe unit screen as compile-time tables and hands them to the shared unit
 * editor, which does the running. One table gives each field its key, row, label and prompt, and
 * the other places the same fields in the columns of the unit list. Both point into one record
 * kind, so a field's key and its list column refer to the same stored value.
 */
#include <array>
#include <string_view>

#include "editors/Editors.h"
#include "editors/FieldRow.h"
#include "editors/UnitEditor.h"
#include "image/AirUnitTables.h"

namespace voska {

namespace {

// The dates shown lie 12 codes apart, so each code is one month: 206 would be June 43.
constexpr std::string_view ArrivalPrompt = "Enter Arrival Month  0-Game Start  201=Jan 43  213=Jan 44  225=Jan 45";

// The tables below are constexpr, so each lookup by field name through lw is done as the program
// is compiled.
constexpr const RecordKind& lw = LuftwaffeUnitKind;

// In the screen's order: the Gruppe comes first. Morale and Aircraft
// Type go down to 0 here.
constexpr auto LuftwaffeUnitRows = std::to_array<FieldRow>({
    {'a', 3, "(a)  Gruppe:", "Enter new Gruppe", &lw.field("gruppe")},
    {'b', 4, "(b)  Type:", "Enter Type", &lw.field("type")},
    {'c', 5, "(c)  Geschwader:", "Enter Geschwader", &lw.field("geschwader")},
    {'d', 6, "(d)  Experience:", "Enter Experience", &lw.field("experience")},
    {'e', 7, "(e)  Morale:", "Enter Morale", &lw.field("morale")},
    {'f', 8, "(f)  Operational:", "Enter Operational Aircraft", &lw.field("operational")},
    {'g', 9, "(g)  Non-Operation:", "Enter Non-Operational Aircraft", &lw.field("non_operational")},
    {'h', 10, "(h)  Aircraft Type:", "Enter Aircraft Type", &lw.field("aircraft_type")},
    {'i', 11, "(i)  Arrival Month:", ArrivalPrompt, &lw.field("arrival_month")},
    {'j', 12, "(j)  Pilots:", "Enter Pilots", &lw.field("pilots")},
});

// The aircraft name has all six columns, 51 to 56, before the arrival code.
constexpr auto LuftwaffeUnitList = std::to_array<UnitListColumn>({
    {6, UnitListValue::Number, &lw.field("gruppe")},
    {14, UnitListValue::TypeText, &lw.field("type")},
    {17, UnitListValue::Number, &lw.field("geschwader")},
    {23, UnitListValue::Number, &lw.field("experience")},
    {29, UnitListValue::Number, &lw.field("morale")},
    {35, UnitListValue::Number, &lw.field("operational")},
    {42, UnitListValue::Number, &lw.field("non_operational")},
    {51, UnitListValue::AircraftName, &lw.field("aircraft_type")},
    {57, UnitListValue::Number, &lw.field("arrival_month")},
    {63, UnitListValue::Number, &lw.field("pilots")},
});

// The month is shown as its number; there is no group number.
constexpr UnitEditorConfig LuftwaffeUnitConfig{
    .kind = LuftwaffeUnitKind,
    .entryLabel = "Luftwaffe unit",
    .title = "VOSKA Luftwaffe Unit Editor",
    .numberLabel = "Edit Number:",
    .selectCommand = "(s)  Select Unit by Number",
    .rows = LuftwaffeUnitRows,
    .group = {},
    .arrival = {.monthNames = {}, .monthColumn = 35, .yearColumn = 42},
    .listHeading = "    No.  Grp  Type  Gesch  Ex    Mo    Op  Non-Op   A/C     Arr  Pilots",
    .listColumns = LuftwaffeUnitList,
};

}  // namespace

void LWAG(Console& console, std::string fileName, EntryHistory& history) {
    runUnitEditor(console, fileName, history, LuftwaffeUnitConfig);
}

// Uses the same row table as the config, so a caller reading this screen sees the keys the editor
// is given. constinit has it filled in before any dynamic initialisation runs, and the extern
// declaration in Editors.h gives this const object the external linkage it would otherwise lack.
constinit const EditorScreen LuftwaffeUnitScreen{LWAG, &LuftwaffeUnitKind, LuftwaffeUnitRows};

}  // namespace voska
