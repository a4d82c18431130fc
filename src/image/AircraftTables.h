#pragma once

#include <cstdint>

namespace voska {

// Five tables of the 24 aircraft types; each is laid out as if it had an
// entry 0 at its base, so entry t lies at base + stride * t.
inline constexpr int AircraftCount = 24;

struct AircraftTable {
    std::uint32_t base;
    std::uint32_t stride;
    constexpr std::uint32_t entry(int type) const { return base + stride * static_cast<std::uint32_t>(type); }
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

}  // namespace voska
