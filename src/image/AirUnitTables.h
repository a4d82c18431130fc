#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/Field.h"

namespace voska {

// Two tables of unit records, 12 bytes each; the fields below are the bytes
// of them that are read and written.
inline constexpr Table UsAirUnitTable{42085, 12, 107};
inline constexpr Table LuftwaffeUnitTable{40561, 12, 115};

// The UnitType abbreviations of codes 1-17; code 0 has none.
inline constexpr auto UnitTypeNames = std::to_array<std::string_view>(
    {"", "BG", "FG", "JG", "JGr", "SG", "SKG", "KGJ", "EJG", "ZG", "KG", "JV", "NJG", "EKG", "IJG", "RJG", "HJG", "BJG"});
// The base names of codes 1-4; code 0 has none.
inline constexpr auto BaseNames = std::to_array<std::string_view>({"", "England", "Italy", "Tunisia", "Libya"});

// The fields of both tables, in byte order, with the ranges their editors
// write. The American editor writes morale and aircraft type from 1, the
// German one from 0.
inline constexpr auto UsAirUnitRecord = std::to_array<Field>({
    byteField("type", UsAirUnitTable, 0, {1, 17}, "unit type", FieldCode::UnitType),
    byteField("tens", UsAirUnitTable, 1, {0, 99}, "group number without its last digit"),
    byteField("ones", UsAirUnitTable, 2, {0, 9}, "last digit of the group number"),
    byteField("operational", UsAirUnitTable, 3, {0, 250}, "operational aircraft"),
    byteField("base", UsAirUnitTable, 4, {1, 4}, "base", FieldCode::Base),
    byteField("experience", UsAirUnitTable, 5, {0, 250}, "experience"),
    byteField("morale", UsAirUnitTable, 6, {1, 250}, "morale"),
    byteField("aircraft_type", UsAirUnitTable, 7, {1, 24}, "aircraft type number", FieldCode::AircraftType),
    byteField("arrival_month", UsAirUnitTable, 8, {0, 250},
              "arrival month: 0 scenario start, 201 Jan 1943, 213 Jan 1944 ...", FieldCode::UnitArrival),
    byteField("non_operational", UsAirUnitTable, 9, {0, 250}, "non-operational aircraft"),
});

inline constexpr auto LuftwaffeUnitRecord = std::to_array<Field>({
    byteField("type", LuftwaffeUnitTable, 0, {1, 17}, "unit type", FieldCode::UnitType),
    byteField("geschwader", LuftwaffeUnitTable, 1, {1, 100}, "Geschwader number"),
    byteField("gruppe", LuftwaffeUnitTable, 2, {0, 250}, "Gruppe number"),
    byteField("operational", LuftwaffeUnitTable, 3, {0, 250}, "operational aircraft"),
    byteField("pilots", LuftwaffeUnitTable, 4, {0, 250}, "pilots"),
    byteField("experience", LuftwaffeUnitTable, 5, {0, 250}, "experience"),
    byteField("morale", LuftwaffeUnitTable, 6, {0, 250}, "morale"),
    byteField("aircraft_type", LuftwaffeUnitTable, 7, {0, 24}, "aircraft type number, 0 for none",
              FieldCode::AircraftType),
    byteField("arrival_month", LuftwaffeUnitTable, 8, {0, 250},
              "arrival month: 0 scenario start, 201 Jan 1943, 213 Jan 1944 ...", FieldCode::UnitArrival),
    byteField("non_operational", LuftwaffeUnitTable, 9, {0, 250}, "non-operational aircraft"),
});

inline constexpr RecordKind LuftwaffeUnitKind{"luftwaffe_unit", "Luftwaffe unit", LuftwaffeUnitRecord,
                                              "the German air units"};

inline constexpr RecordKind UsAirUnitKind{
    "us_unit", "US air unit", UsAirUnitRecord,
    "the American air units (groups); the group number is 10 x tens + ones"};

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
