#include <array>
#include <string_view>

#include "editors/Editors.h"
#include "editors/UnitEditor.h"
#include "image/AirUnitTables.h"

namespace voska {

namespace {

constexpr std::string_view ArrivalPrompt = "Enter Arrival Month  0-Game Start  201=Jan 43  213=Jan 44  225=Jan 45";

// The screen's order, a to j: the Gruppe comes first. Morale and Aircraft
// Type go down to 0 here.
constexpr std::array<UnitField, 10> LuftwaffeUnitFields{{
    {'a', 3, "(a)  Gruppe:", "Enter new Gruppe", lwUnit::Gruppe, 0, 250, UnitDisplay::Number},
    {'b', 4, "(b)  Type:", "Enter Type", lwUnit::Type, 1, 17, UnitDisplay::Type},
    {'c', 5, "(c)  Geschwader:", "Enter Geschwader", lwUnit::Geschwader, 1, 100, UnitDisplay::Number},
    {'d', 6, "(d)  Experience:", "Enter Experience", lwUnit::Experience, 0, 250, UnitDisplay::Number},
    {'e', 7, "(e)  Morale:", "Enter Morale", lwUnit::Morale, 0, 250, UnitDisplay::Number},
    {'f', 8, "(f)  Operational:", "Enter Operational Aircraft", lwUnit::Operational, 0, 250, UnitDisplay::Number},
    {'g', 9, "(g)  Non-Operation:", "Enter Non-Operational Aircraft", lwUnit::NonOperational, 0, 250,
     UnitDisplay::Number},
    {'h', 10, "(h)  Aircraft Type:", "Enter Aircraft Type", lwUnit::AircraftType, 0, 24, UnitDisplay::AircraftType},
    {'i', 11, "(i)  Arrival Month:", ArrivalPrompt, lwUnit::ArrivalMonth, 0, 250, UnitDisplay::ArrivalMonth},
    {'j', 12, "(j)  Pilots:", "Enter Pilots", lwUnit::Pilots, 0, 250, UnitDisplay::Number},
}};

// The aircraft name has all six columns, 51 to 56, before the arrival code.
constexpr std::array<UnitListColumn, 10> LuftwaffeUnitList{{
    {6, UnitListValue::Number, lwUnit::Gruppe},
    {14, UnitListValue::TypeText, lwUnit::Type},
    {17, UnitListValue::Number, lwUnit::Geschwader},
    {23, UnitListValue::Number, lwUnit::Experience},
    {29, UnitListValue::Number, lwUnit::Morale},
    {35, UnitListValue::Number, lwUnit::Operational},
    {42, UnitListValue::Number, lwUnit::NonOperational},
    {51, UnitListValue::AircraftName, lwUnit::AircraftType},
    {57, UnitListValue::Number, lwUnit::ArrivalMonth},
    {63, UnitListValue::Number, lwUnit::Pilots},
}};

// The month is shown as its number; there is no group number.
constexpr UnitEditorConfig LuftwaffeUnitConfig{
    LuftwaffeUnitTable,
    "VOSKA Luftwaffe Unit Editor",
    "Edit Number:",
    "(s)  Select Unit by Number",
    LuftwaffeUnitFields,
    'b',
    {},
    {{}, 35, 42},
    "    No.  Grp  Type  Gesch  Ex    Mo    Op  Non-Op   A/C     Arr  Pilots",
    LuftwaffeUnitList,
};

}  // namespace

void LWAG(Console& console, std::string fileName) { runUnitEditor(console, fileName, LuftwaffeUnitConfig); }

}  // namespace voska
