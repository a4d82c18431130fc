/*
 * Ties each kind of record that has a table to its ordered columns, each naming a heading, a field
 * of that kind and a way to show it. columnsOf finds the array by the kind's address, and labelOf
 * walks the same array the other way, from field to heading, so tables, charts and change rows
 * word a field alike. Both compare addresses, so callers pass the shared kind objects and fields
 * taken from them, never copies. The arrays have static storage, so a returned span stays valid.
 */
#include "report/Columns.h"

#include <array>

#include "image/ImageModel.h"

namespace voska::report {

namespace {

// The array below is constexpr, so its lookups by key through this reference are done while
// compiling and nothing is searched at run time.
constexpr const RecordKind& ac = AircraftKind;
constexpr auto AircraftColumns = std::to_array<Column>({
    {"Aircraft Name", &ac.field("name"), Show::Name},
    {"Cannon", &ac.field("cannon")},
    {"Manuever", &ac.field("maneuver")},
    {"Durability", &ac.field("durability")},
    {"Load", &ac.field("load")},
    {"Speed", &ac.field("speed")},
    {"Fuel", &ac.field("fuel")},
    {"Ceiling", &ac.field("ceiling")},
    {"Climb Rate", &ac.field("climb_rate")},
    {"Class", &ac.field("class")},
    {"Repl Rate", &ac.field("replacement_rate")},
    {"Repl Pool", &ac.field("replacement_pool")},
    {"Arrival Month", &ac.field("arrival_month"), Show::Meaning},
});

constexpr const RecordKind& lw = LuftwaffeUnitKind;
constexpr auto LuftwaffeColumns = std::to_array<Column>({
    {"Gruppe", &lw.field("gruppe")},
    {"Type", &lw.field("type"), Show::Meaning},
    {"Geschwader", &lw.field("geschwader")},
    {"Experience", &lw.field("experience")},
    {"Morale", &lw.field("morale")},
    {"Operational", &lw.field("operational")},
    {"Non-Operation", &lw.field("non_operational")},
    {"Aircraft Type", &lw.field("aircraft_type"), Show::Meaning},
    {"Arrival Month", &lw.field("arrival_month"), Show::Meaning},
    {"Pilots", &lw.field("pilots")},
});

constexpr const RecordKind& us = UsAirUnitKind;
// The first and third columns share the tens field: Group shows it joined with the ones, so tens
// 35 and ones 3 read 353, while Tens shows the stored 35. labelOf skips Show::Group for this
// reason.
constexpr auto UsColumns = std::to_array<Column>({
    {"Group", &us.field("tens"), Show::Group},
    {"Type", &us.field("type"), Show::Meaning},
    {"Tens", &us.field("tens")},
    {"Ones", &us.field("ones")},
    {"Experience", &us.field("experience")},
    {"Morale", &us.field("morale")},
    {"Operational", &us.field("operational")},
    {"Non-Operational", &us.field("non_operational")},
    {"Aircraft Type", &us.field("aircraft_type"), Show::Meaning},
    {"Arrival Month", &us.field("arrival_month"), Show::Meaning},
    {"Base", &us.field("base"), Show::Meaning},
});

// The twelve categories together, shaded by value, then the slots and FLAK.
constexpr const RecordKind& tg = TargetKind;
constexpr auto TargetColumns = std::to_array<Column>({
    {"Name", &tg.field("name"), Show::Name},
    {"Rail/Overlord", &tg.field("rail_overlord"), Show::Heat},
    {"Ball Bearings", &tg.field("ball_bearings"), Show::Heat},
    {"Chemicals", &tg.field("chemicals"), Show::Heat},
    {"Oil", &tg.field("oil"), Show::Heat},
    {"AVGAS", &tg.field("avgas"), Show::Heat},
    {"Electric", &tg.field("electric"), Show::Heat},
    {"Steel", &tg.field("steel"), Show::Heat},
    {"Rubber", &tg.field("rubber"), Show::Heat},
    {"Uboat", &tg.field("uboat"), Show::Heat},
    {"Armament", &tg.field("armament"), Show::Heat},
    {"Aircraft", &tg.field("aircraft"), Show::Heat},
    {"V-Weapon", &tg.field("v_weapon"), Show::Heat},
    {"A/C Slot 1", &tg.field("aircraft_slot_1"), Show::Meaning},
    {"A/C Slot 2", &tg.field("aircraft_slot_2"), Show::Meaning},
    {"A/C Slot 3", &tg.field("aircraft_slot_3"), Show::Meaning},
    {"Heavy FLAK", &tg.field("heavy_flak")},
    {"Light FLAK", &tg.field("light_flak")},
});

constexpr const RecordKind& dw = DateWeatherKind;
constexpr auto DateWeatherColumns = std::to_array<Column>({
    {"Year", &dw.field("year")},
    {"Month", &dw.field("month")},
    {"Day", &dw.field("day")},
    {"Unknown 1", &dw.field("unknown_1")},
    {"Unknown 2", &dw.field("unknown_2")},
    {"Fuel Reserve", &dw.field("fuel_reserve")},
    {"Weather 1", &dw.field("weather_1")},
    {"Weather 2", &dw.field("weather_2")},
    {"Weather 3", &dw.field("weather_3")},
    {"Weather 4", &dw.field("weather_4")},
    {"Weather 5", &dw.field("weather_5")},
    {"Weather 6", &dw.field("weather_6")},
});

}  // namespace

// Matched by identity, not by key or content. A kind without an array here gets an empty span,
// which a loop over columns simply passes by.
std::span<const Column> columnsOf(const RecordKind& kind) {
    if (&kind == &AircraftKind) return AircraftColumns;
    if (&kind == &LuftwaffeUnitKind) return LuftwaffeColumns;
    if (&kind == &UsAirUnitKind) return UsColumns;
    if (&kind == &TargetKind) return TargetColumns;
    if (&kind == &DateWeatherKind) return DateWeatherColumns;
    return {};
}

// Tries the table headings first, so a target's oil field takes the heading given above and not
// the industry category.
std::string_view labelOf(const RecordKind& kind, const Field& field) {
    for (const Column& column : columnsOf(kind)) {
        if (column.field == &field && column.show != Show::Group) return column.heading;
    }
    // The industry tables' fields are the categories, in their order.
    const std::size_t index = kind.indexOf(field);
    // The bound is tested before IndustryKeys is read, and the key must match as well, so a kind
    // with some other field at the same position gets the plain key instead of a wrong category.
    if (index < IndustryKeys.size() && field.key == IndustryKeys[index]) return IndustryCategory[index];
    return field.key;
}

}  // namespace voska::report
