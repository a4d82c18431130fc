#pragma once

#include <array>
#include <cstdint>

#include "image/Field.h"

namespace voska {

// Five tables of the 24 aircraft types; each is laid out as if it had an
// entry 0 at its base, so entry t lies at base + stride * t.
inline constexpr int AircraftCount = 24;

struct AircraftTable {
    std::uint32_t base;
    std::uint32_t stride;
    constexpr std::uint32_t entry(int type) const { return base + stride * static_cast<std::uint32_t>(type); }
    // Entry 1 first: entry 0 is no aircraft's.
    constexpr TableLayout layout() const { return {entry(1), stride}; }
};

inline constexpr AircraftTable AircraftNameTable{38252, 6};
inline constexpr AircraftTable AircraftReplPool{43525, 1};
inline constexpr AircraftTable AircraftReplRate{43550, 1};
inline constexpr AircraftTable AircraftArrival{43575, 1};
inline constexpr AircraftTable AircraftStatsTable{43600, 9};

inline constexpr int AircraftNameWidth = 6;
inline constexpr int AircraftStatsSize = 9;

// Byte b (0-8) of the statistics record of type t.
constexpr std::uint32_t aircraftStat(int type, int byte) {
    return AircraftStatsTable.entry(type) + static_cast<std::uint32_t>(byte);
}

// The fields of an aircraft type, with the ranges the aircraft editor
// writes: its name, the statistics record byte by byte, then the three
// one-byte tables in their file order.
namespace fields::aircraft {
inline constexpr TableLayout Stats = AircraftStatsTable.layout();
inline constexpr Field Name = nameField("name", AircraftNameTable.layout(), AircraftNameWidth, "the type's name");
inline constexpr Field Cannon = byteField("cannon", Stats, 0, {0, 255}, "cannon rating");
inline constexpr Field Maneuver = byteField("maneuver", Stats, 1, {0, 255}, "manoeuvre rating");
inline constexpr Field Durability = byteField("durability", Stats, 2, {0, 250}, "durability rating");
inline constexpr Field Load = byteField("load", Stats, 3, {0, 249}, "rocket and bomb load");
inline constexpr Field Speed = byteField("speed", Stats, 4, {0, 249}, "speed, half the documented value");
inline constexpr Field Fuel = byteField("fuel", Stats, 5, {0, 255}, "fuel, twice the documented value");
inline constexpr Field Ceiling = byteField("ceiling", Stats, 6, {0, 100}, "ceiling");
inline constexpr Field ClimbRate = byteField("climb_rate", Stats, 7, {0, 249}, "climb rate, half the documented value");
inline constexpr Field Class = byteField("class", Stats, 8, {0, 8}, "class code");
inline constexpr Field ReplacementPool =
    byteField("replacement_pool", AircraftReplPool.layout(), 0, {0, 249}, "replacement pool quantity");
inline constexpr Field ReplacementRate =
    byteField("replacement_rate", AircraftReplRate.layout(), 0, {0, 249}, "cost/replacement rate");
inline constexpr Field ArrivalMonth = byteField("arrival_month", AircraftArrival.layout(), 0, {0, 249},
                                                "arrival month: 0 scenario start, 1 Jan 1943, 13 Jan 1944 ...",
                                                FieldCode::AircraftArrival);
}  // namespace fields::aircraft

inline constexpr auto AircraftFields = std::to_array<const Field*>({
    &fields::aircraft::Name,
    &fields::aircraft::Cannon,
    &fields::aircraft::Maneuver,
    &fields::aircraft::Durability,
    &fields::aircraft::Load,
    &fields::aircraft::Speed,
    &fields::aircraft::Fuel,
    &fields::aircraft::Ceiling,
    &fields::aircraft::ClimbRate,
    &fields::aircraft::Class,
    &fields::aircraft::ReplacementPool,
    &fields::aircraft::ReplacementRate,
    &fields::aircraft::ArrivalMonth,
});

inline constexpr RecordKind AircraftKind{
    .key = "aircraft",
    .title = "Aircraft",
    .count = AircraftCount,
    .fields = AircraftFields,
    .about = "the aircraft types; the unit records and target slots refer to them by number",
};

}  // namespace voska
