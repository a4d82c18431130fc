#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace voska {

// A table of 12-byte unit records; bytes 0-9 are fields, 10 and 11 are
// never read or written.
struct AirUnitTable {
    std::uint32_t start;
    int count;
    static constexpr std::uint32_t Stride = 12;
    constexpr std::uint32_t field(int unit, int byte) const {
        return start + Stride * static_cast<std::uint32_t>(unit - 1) + static_cast<std::uint32_t>(byte);
    }
};

// Bytes 0-9 of a record are its fields.
inline constexpr int UnitFieldBytes = 10;

inline constexpr AirUnitTable UsAirUnitTable{42085, 107};
inline constexpr AirUnitTable LuftwaffeUnitTable{40561, 115};

// Bytes of a UsAirUnitRecord.
namespace usUnit {
inline constexpr int Type = 0, Tens = 1, Ones = 2, Operational = 3, Base = 4, Experience = 5, Morale = 6,
                     AircraftType = 7, ArrivalMonth = 8, NonOperational = 9;
}
// Bytes of a LuftwaffeUnitRecord.
namespace lwUnit {
inline constexpr int Type = 0, Geschwader = 1, Gruppe = 2, Operational = 3, Pilots = 4, Experience = 5,
                     Morale = 6, AircraftType = 7, ArrivalMonth = 8, NonOperational = 9;
}

// The UnitType abbreviation of a code 1-17; empty for any other code.
std::string_view unitTypeName(int code);
// What the screens show for a type byte: its abbreviation, nothing for 0,
// and the code itself for 18-255 so that a foreign value stays visible.
std::string unitTypeText(int code);
// The base name of a code 1-4; empty for any other code.
std::string_view baseName(int code);
// 10 x Tens + Ones, from the bytes as stored.
constexpr unsigned groupNumber(std::uint8_t tens, std::uint8_t ones) { return 10u * tens + ones; }

}  // namespace voska
