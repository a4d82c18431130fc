#pragma once

#include <array>

#include "image/AircraftTables.h"
#include "image/Field.h"
#include "image/IndustryTables.h"

namespace voska {

// 92 name fields of 10 bytes, packed, and 92 records of 19 bytes; the
// fields below are the bytes of them that are read and written.
inline constexpr int TargetCount = 92;
inline constexpr Table TargetNameTable{37252, 10, TargetCount};
inline constexpr Table TargetRecordTable{38649, 19, TargetCount};

// A target's name and its record's fields, in byte order, with the ranges
// the target editor writes: the record begins with the industry categories
// in order.
inline constexpr auto TargetFields = joinFields(
    std::to_array<Field>({nameField("name", TargetNameTable, "the target's name")}),
    industryFields(TargetRecordTable, "industry value"),
    std::to_array<Field>({
        byteField("aircraft_slot_1", TargetRecordTable, 12, {0, AircraftCount}, "aircraft type number, 0 for none",
                  FieldCode::AircraftType),
        byteField("aircraft_slot_2", TargetRecordTable, 13, {0, AircraftCount}, "aircraft type number, 0 for none",
                  FieldCode::AircraftType),
        byteField("aircraft_slot_3", TargetRecordTable, 14, {0, AircraftCount}, "aircraft type number, 0 for none",
                  FieldCode::AircraftType),
        byteField("heavy_flak", TargetRecordTable, 15, {0, 250}, "heavy FLAK"),
        byteField("light_flak", TargetRecordTable, 16, {0, 250}, "light FLAK"),
    }));

inline constexpr RecordKind TargetKind{"target", "Target", TargetFields,
                                       "the targets: a value per industry category, three aircraft slots and FLAK"};

}  // namespace voska
