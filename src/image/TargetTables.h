#pragma once

#include <cstdint>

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

}  // namespace voska
