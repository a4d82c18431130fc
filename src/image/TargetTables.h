#pragma once

#include <array>
#include <cstdint>

#include "image/AircraftTables.h"
#include "image/Field.h"
#include "image/IndustryTables.h"

namespace voska {

inline constexpr int TargetCount = 92;

// 92 name fields of 10 bytes, packed.
struct TargetNameLayout {
    std::uint32_t start = 37252;
    std::uint32_t width = 10;
    constexpr std::uint32_t entry(int target) const { return start + width * static_cast<std::uint32_t>(target - 1); }
};
inline constexpr TargetNameLayout TargetNameTable{};

// 92 records of 19 bytes; bytes 0-16 are fields, 17 and 18 are never touched.
struct TargetRecordLayout {
    std::uint32_t start = 38649;
    std::uint32_t stride = 19;
    constexpr std::uint32_t field(int target, int byte) const {
        return start + stride * static_cast<std::uint32_t>(target - 1) + static_cast<std::uint32_t>(byte);
    }
};
inline constexpr TargetRecordLayout TargetRecordTable{};

// Bytes of a target record: 0-11 are the industry categories in order.
namespace targetField {
inline constexpr int FirstIndustry = 0, VWeapon = 11, Slot1 = 12, Slot2 = 13, Slot3 = 14, HeavyFlak = 15,
                     LightFlak = 16;
// Bytes 0 to Count - 1 are fields; the rest of the record is not.
inline constexpr int Count = 17;
}  // namespace targetField

// A target's name and its record's seventeen fields, in byte order, with
// the ranges the target editor writes.
namespace fields::target {
inline constexpr TableLayout Record{TargetRecordTable.start, TargetRecordTable.stride};
inline constexpr Field Name =
    nameField("name", {TargetNameTable.start, TargetNameTable.width}, TargetNameTable.width, "the target's name");
// Bytes 0-11, one per industry category.
inline constexpr auto Industry = industryFields(Record, "industry value");
inline constexpr Field Slot1 = byteField("aircraft_slot_1", Record, targetField::Slot1, {0, AircraftCount},
                                         "aircraft type number, 0 for none", FieldCode::AircraftType);
inline constexpr Field Slot2 = byteField("aircraft_slot_2", Record, targetField::Slot2, {0, AircraftCount},
                                         "aircraft type number, 0 for none", FieldCode::AircraftType);
inline constexpr Field Slot3 = byteField("aircraft_slot_3", Record, targetField::Slot3, {0, AircraftCount},
                                         "aircraft type number, 0 for none", FieldCode::AircraftType);
inline constexpr Field HeavyFlak = byteField("heavy_flak", Record, targetField::HeavyFlak, {0, 250}, "heavy FLAK");
inline constexpr Field LightFlak = byteField("light_flak", Record, targetField::LightFlak, {0, 250}, "light FLAK");
// The industry field of a category, 0 (Rail/Overlord) to 11 (V-Weapon).
constexpr const Field* industry(int category) { return &Industry[static_cast<std::size_t>(category)]; }
}  // namespace fields::target

inline constexpr auto TargetFields = joinFields(std::to_array<const Field*>({&fields::target::Name}),
                                                pointersTo<fields::target::Industry>(),
                                                std::to_array<const Field*>({
                                                    &fields::target::Slot1,
                                                    &fields::target::Slot2,
                                                    &fields::target::Slot3,
                                                    &fields::target::HeavyFlak,
                                                    &fields::target::LightFlak,
                                                }));

inline constexpr RecordKind TargetKind{
    .key = "target",
    .title = "Target",
    .count = TargetCount,
    .fields = TargetFields,
    .about = "the targets: a value per industry category, three aircraft slots and FLAK",
};

}  // namespace voska
