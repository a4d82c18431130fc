#pragma once

#include <array>

#include "image/Field.h"

namespace voska {

// Five tables of the 24 aircraft types; each is laid out as if it had an
// entry 0 at its base, so entry t lies at base + stride * t. Entry 0 is no
// aircraft's: only the name slot before aircraft 1 is ever read, as the name
// of aircraft type 0.
inline constexpr int AircraftCount = 24;
inline constexpr Table AircraftNameTable = tableFromBase(38252, 6, AircraftCount);
inline constexpr Table AircraftReplPool = tableFromBase(43525, 1, AircraftCount);
inline constexpr Table AircraftReplRate = tableFromBase(43550, 1, AircraftCount);
inline constexpr Table AircraftArrival = tableFromBase(43575, 1, AircraftCount);
inline constexpr Table AircraftStatsTable = tableFromBase(43600, 9, AircraftCount);

// The fields of an aircraft type, with the ranges the aircraft editor
// writes: its name, the statistics record byte by byte, then the three
// one-byte tables in their file order.
inline constexpr auto AircraftFields = std::to_array<Field>({
    nameField("name", AircraftNameTable, "the type's name"),
    byteField("cannon", AircraftStatsTable, 0, {0, 255}, "cannon rating"),
    byteField("maneuver", AircraftStatsTable, 1, {0, 255}, "manoeuvre rating"),
    byteField("durability", AircraftStatsTable, 2, {0, 250}, "durability rating"),
    byteField("load", AircraftStatsTable, 3, {0, 249}, "rocket and bomb load"),
    byteField("speed", AircraftStatsTable, 4, {0, 249}, "speed, half the documented value"),
    byteField("fuel", AircraftStatsTable, 5, {0, 255}, "fuel, twice the documented value"),
    byteField("ceiling", AircraftStatsTable, 6, {0, 100}, "ceiling"),
    byteField("climb_rate", AircraftStatsTable, 7, {0, 249}, "climb rate, half the documented value"),
    byteField("class", AircraftStatsTable, 8, {0, 8}, "class code"),
    byteField("replacement_pool", AircraftReplPool, 0, {0, 249}, "replacement pool quantity"),
    byteField("replacement_rate", AircraftReplRate, 0, {0, 249}, "cost/replacement rate"),
    byteField("arrival_month", AircraftArrival, 0, {0, 249},
              "arrival month: 0 scenario start, 1 Jan 1943, 13 Jan 1944 ...", FieldCode::AircraftArrival),
});

inline constexpr RecordKind AircraftKind{
    "aircraft", "Aircraft", AircraftFields,
    "the aircraft types; the unit records and target slots refer to them by number"};

}  // namespace voska
