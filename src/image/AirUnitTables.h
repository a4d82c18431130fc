#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/AircraftTables.h"
#include "image/Field.h"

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
    constexpr TableLayout layout() const { return {start, Stride}; }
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

// The UnitType abbreviations of codes 1-17; code 0 has none.
inline constexpr auto UnitTypeNames = std::to_array<std::string_view>(
    {"", "BG", "FG", "JG", "JGr", "SG", "SKG", "KGJ", "EJG", "ZG", "KG", "JV", "NJG", "EKG", "IJG", "RJG", "HJG", "BJG"});
// The base names of codes 1-4; code 0 has none.
inline constexpr auto BaseNames = std::to_array<std::string_view>({"", "England", "Italy", "Tunisia", "Libya"});

// The fields of both tables, in byte order, with the ranges their editors
// write. The American editor writes morale and aircraft type from 1, the
// German one from 0.
namespace fields::usUnit {
inline constexpr TableLayout Table = UsAirUnitTable.layout();
inline constexpr Field Type = byteField("type", Table, voska::usUnit::Type, {1, 17}, "unit type", FieldCode::UnitType);
inline constexpr Field Tens = byteField("tens", Table, voska::usUnit::Tens, {0, 99}, "group number without its last digit");
inline constexpr Field Ones = byteField("ones", Table, voska::usUnit::Ones, {0, 9}, "last digit of the group number");
inline constexpr Field Operational =
    byteField("operational", Table, voska::usUnit::Operational, {0, 250}, "operational aircraft");
inline constexpr Field Base = byteField("base", Table, voska::usUnit::Base, {1, 4}, "base", FieldCode::Base);
inline constexpr Field Experience = byteField("experience", Table, voska::usUnit::Experience, {0, 250}, "experience");
inline constexpr Field Morale = byteField("morale", Table, voska::usUnit::Morale, {1, 250}, "morale");
inline constexpr Field AircraftType = byteField("aircraft_type", Table, voska::usUnit::AircraftType, {1, 24},
                                                "aircraft type number", FieldCode::AircraftType);
inline constexpr Field ArrivalMonth = byteField("arrival_month", Table, voska::usUnit::ArrivalMonth, {0, 250},
                                                "arrival month: 0 scenario start, 201 Jan 1943, 213 Jan 1944 ...",
                                                FieldCode::UnitArrival);
inline constexpr Field NonOperational =
    byteField("non_operational", Table, voska::usUnit::NonOperational, {0, 250}, "non-operational aircraft");
}  // namespace fields::usUnit

namespace fields::lwUnit {
inline constexpr TableLayout Table = LuftwaffeUnitTable.layout();
inline constexpr Field Type = byteField("type", Table, voska::lwUnit::Type, {1, 17}, "unit type", FieldCode::UnitType);
inline constexpr Field Geschwader = byteField("geschwader", Table, voska::lwUnit::Geschwader, {1, 100}, "Geschwader number");
inline constexpr Field Gruppe = byteField("gruppe", Table, voska::lwUnit::Gruppe, {0, 250}, "Gruppe number");
inline constexpr Field Operational =
    byteField("operational", Table, voska::lwUnit::Operational, {0, 250}, "operational aircraft");
inline constexpr Field Pilots = byteField("pilots", Table, voska::lwUnit::Pilots, {0, 250}, "pilots");
inline constexpr Field Experience = byteField("experience", Table, voska::lwUnit::Experience, {0, 250}, "experience");
inline constexpr Field Morale = byteField("morale", Table, voska::lwUnit::Morale, {0, 250}, "morale");
inline constexpr Field AircraftType = byteField("aircraft_type", Table, voska::lwUnit::AircraftType, {0, 24},
                                                "aircraft type number, 0 for none", FieldCode::AircraftType);
inline constexpr Field ArrivalMonth = byteField("arrival_month", Table, voska::lwUnit::ArrivalMonth, {0, 250},
                                                "arrival month: 0 scenario start, 201 Jan 1943, 213 Jan 1944 ...",
                                                FieldCode::UnitArrival);
inline constexpr Field NonOperational =
    byteField("non_operational", Table, voska::lwUnit::NonOperational, {0, 250}, "non-operational aircraft");
}  // namespace fields::lwUnit

inline constexpr auto UsAirUnitFields = std::to_array<const Field*>({
    &fields::usUnit::Type,
    &fields::usUnit::Tens,
    &fields::usUnit::Ones,
    &fields::usUnit::Operational,
    &fields::usUnit::Base,
    &fields::usUnit::Experience,
    &fields::usUnit::Morale,
    &fields::usUnit::AircraftType,
    &fields::usUnit::ArrivalMonth,
    &fields::usUnit::NonOperational,
});

inline constexpr auto LuftwaffeUnitFields = std::to_array<const Field*>({
    &fields::lwUnit::Type,
    &fields::lwUnit::Geschwader,
    &fields::lwUnit::Gruppe,
    &fields::lwUnit::Operational,
    &fields::lwUnit::Pilots,
    &fields::lwUnit::Experience,
    &fields::lwUnit::Morale,
    &fields::lwUnit::AircraftType,
    &fields::lwUnit::ArrivalMonth,
    &fields::lwUnit::NonOperational,
});

inline constexpr RecordKind LuftwaffeUnitKind{
    .key = "luftwaffe_unit",
    .title = "Luftwaffe unit",
    .count = LuftwaffeUnitTable.count,
    .fields = LuftwaffeUnitFields,
    .about = "the German air units",
};

inline constexpr RecordKind UsAirUnitKind{
    .key = "us_unit",
    .title = "US air unit",
    .count = UsAirUnitTable.count,
    .fields = UsAirUnitFields,
    .about = "the American air units (groups); the group number is 10 x tens + ones",
};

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
