#include <array>
#include <string_view>

#include "editors/Editors.h"
#include "editors/UnitEditor.h"
#include "image/AirUnitTables.h"

namespace voska {

namespace {

constexpr std::string_view ArrivalPrompt = "Enter Arrival Month  0-Game Start  201=Jan 43  213=Jan 44  225=Jan 45";

// The screen's order, a to j; a Base above 4 is stored as 4, like every
// other field's maximum.
constexpr std::array<UnitField, 10> UsAirUnitFields{{
    {'a', 3, "(a)  Type:", "Enter Type", usUnit::Type, 1, 17, UnitDisplay::TypeAndGroup},
    {'b', 4, "(b)  Tens:", "Enter tens", usUnit::Tens, 0, 99, UnitDisplay::Number},
    {'c', 5, "(c)  Ones:", "Enter Ones", usUnit::Ones, 0, 9, UnitDisplay::Number},
    {'d', 6, "(d)  Experience:", "Enter Experience", usUnit::Experience, 0, 250, UnitDisplay::Number},
    {'e', 7, "(e)  Morale:", "Enter Morale.", usUnit::Morale, 1, 250, UnitDisplay::Number},
    {'f', 8, "(f)  Operational:", "Enter Operational Aircraft", usUnit::Operational, 0, 250, UnitDisplay::Number},
    {'g', 9, "(g)  Non-Operational:", "Enter Non-Op Aircraft", usUnit::NonOperational, 0, 250,
     UnitDisplay::Number},
    {'h', 10, "(h)  Aircraft Type:", "Enter Aircraft Type", usUnit::AircraftType, 1, 24, UnitDisplay::AircraftType},
    {'i', 11, "(i)  Arrival Month:", ArrivalPrompt, usUnit::ArrivalMonth, 0, 250, UnitDisplay::ArrivalMonth},
    {'j', 12, "(j)  Base:", "Enter Base: 1-England  2-Italy  3-Tunisia  4-Libya", usUnit::Base, 1, 4,
     UnitDisplay::Base},
}};

constexpr std::array<std::string_view, 12> MonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The arrival code's field starts at column 56 and so covers a sixth
// character of the aircraft name.
constexpr std::array<UnitListColumn, 9> UsAirUnitList{{
    {6, UnitListValue::GroupNumber, 0},
    {14, UnitListValue::TypeText, usUnit::Type},
    {17, UnitListValue::Number, usUnit::Experience},
    {23, UnitListValue::Number, usUnit::Morale},
    {29, UnitListValue::Number, usUnit::Operational},
    {35, UnitListValue::Number, usUnit::NonOperational},
    {41, UnitListValue::Number, usUnit::Base},
    {51, UnitListValue::AircraftName, usUnit::AircraftType},
    {56, UnitListValue::Number, usUnit::ArrivalMonth},
}};

constexpr UnitEditorConfig UsAirUnitConfig{
    UsAirUnitTable,
    "VOSKA US Air Unit Editor",
    " Edit Number:",
    "(s)  Select Unit by Edit Number",
    UsAirUnitFields,
    'a',
    {usUnit::Tens, usUnit::Ones},
    {MonthNames, 35, 40},
    "    No.  Grp  Type   Ex    Mo    Op  Non-Op  Base  Plane   Arr",
    UsAirUnitList,
};

}  // namespace

void USAG(Console& console, std::string fileName) { runUnitEditor(console, fileName, UsAirUnitConfig); }

}  // namespace voska
