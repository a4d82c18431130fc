/*
 * Describes the American air unit editor as constant data. Each row ties a key letter and a screen
 * row to one field of UsAirUnitKind, and the list columns point at the same fields. The config
 * joins both with the titles, and USAG passes it to runUnitEditor, which returns when the user
 * leaves. UsAirUnitScreen holds the same rows, so a change to them reaches both.
 */
#include <array>
#include <string_view>

#include "editors/Editors.h"
#include "editors/FieldRow.h"
#include "editors/UnitEditor.h"
#include "image/AirUnitTables.h"
#include "image/ArrivalMonth.h"

namespace voska {

namespace {

// The codes run one per month, twelve to a year: 213 is 201 + 12, and March 1944 is 215.
constexpr std::string_view ArrivalPrompt = "Enter Arrival Month  0-Game Start  201=Jan 43  213=Jan 44  225=Jan 45";

// Each us.field lookup runs in the compiler, so a misspelt key stops the build instead of failing
// on screen.
constexpr const RecordKind& us = UsAirUnitKind;

// In the screen's order; a Base above 4 is stored as 4, like every
// other field's maximum.
constexpr auto UsAirUnitRows = std::to_array<FieldRow>({
    {'a', 3, "(a)  Type:", "Enter Type", &us.field("type")},
    {'b', 4, "(b)  Tens:", "Enter tens", &us.field("tens")},
    {'c', 5, "(c)  Ones:", "Enter Ones", &us.field("ones")},
    {'d', 6, "(d)  Experience:", "Enter Experience", &us.field("experience")},
    {'e', 7, "(e)  Morale:", "Enter Morale.", &us.field("morale")},
    {'f', 8, "(f)  Operational:", "Enter Operational Aircraft", &us.field("operational")},
    {'g', 9, "(g)  Non-Operational:", "Enter Non-Op Aircraft", &us.field("non_operational")},
    {'h', 10, "(h)  Aircraft Type:", "Enter Aircraft Type", &us.field("aircraft_type")},
    {'i', 11, "(i)  Arrival Month:", ArrivalPrompt, &us.field("arrival_month")},
    {'j', 12, "(j)  Base:", "Enter Base: 1-England  2-Italy  3-Tunisia  4-Libya", &us.field("base")},
});

// The arrival code's field starts at column 56 and so covers a sixth
// character of the aircraft name.
constexpr auto UsAirUnitList = std::to_array<UnitListColumn>({
    {6, UnitListValue::GroupNumber},
    {14, UnitListValue::TypeText, &us.field("type")},
    {17, UnitListValue::Number, &us.field("experience")},
    {23, UnitListValue::Number, &us.field("morale")},
    {29, UnitListValue::Number, &us.field("operational")},
    {35, UnitListValue::Number, &us.field("non_operational")},
    {41, UnitListValue::Number, &us.field("base")},
    {51, UnitListValue::AircraftName, &us.field("aircraft_type")},
    {56, UnitListValue::Number, &us.field("arrival_month")},
});

// The editor keeps a reference to this object, and its spans view the arrays above, so all of them
// must outlive the run.
constexpr UnitEditorConfig UsAirUnitConfig{
    .kind = UsAirUnitKind,
    .entryLabel = "US unit",
    .title = "VOSKA US Air Unit Editor",
    .numberLabel = " Edit Number:",
    .selectCommand = "(s)  Select Unit by Edit Number",
    .rows = UsAirUnitRows,
    .group = {.tens = &us.field("tens"), .ones = &us.field("ones")},
    .arrival = {.monthNames = MonthNames, .monthColumn = 35, .yearColumn = 40},
    .listHeading = "    No.  Grp  Type   Ex    Mo    Op  Non-Op  Base  Plane   Arr",
    .listColumns = UsAirUnitList,
};

}  // namespace

void USAG(Console& console, std::string fileName, EntryHistory& history) {
    runUnitEditor(console, fileName, history, UsAirUnitConfig);
}

// constinit rejects an initialiser that would have to run at startup, so no other static can see
// this one half set up.
constinit const EditorScreen UsAirUnitScreen{USAG, &UsAirUnitKind, UsAirUnitRows};

}  // namespace voska
