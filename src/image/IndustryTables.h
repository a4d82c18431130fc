#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace voska {

// The twelve industry categories, in the byte order of the industry tables
// and of the first twelve bytes of a target record.
inline constexpr int IndustryCategoryCount = 12;
inline constexpr std::array<std::string_view, IndustryCategoryCount> IndustryCategory = {
    "Rail/Overlord", "Ball Bearings", "Chemicals", "Oil",   "AVGAS",    "Electric",
    "Steel",         "Rubber",        "Uboat",     "Armament", "Aircraft", "V-Weapon"};

// Twelve consecutive bytes, one per category.
struct IndustryTable {
    std::uint32_t first;
    constexpr std::uint32_t entry(int category) const { return first + static_cast<std::uint32_t>(category); }
};

inline constexpr IndustryTable IndustryDefenseRatings{45081};
inline constexpr IndustryTable IndustryOptimumLevels{38634};
inline constexpr IndustryTable IndustryRebuildRates{45095};

}  // namespace voska
