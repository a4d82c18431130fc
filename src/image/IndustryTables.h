#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "image/Field.h"

namespace voska {

// The twelve industry categories, in the byte order of the industry tables
// and of the first twelve bytes of a target record.
inline constexpr auto IndustryCategory = std::to_array<std::string_view>({
    "Rail/Overlord", "Ball Bearings", "Chemicals", "Oil", "AVGAS", "Electric",
    "Steel", "Rubber", "Uboat", "Armament", "Aircraft", "V-Weapon"});
inline constexpr int IndustryCategoryCount = static_cast<int>(IndustryCategory.size());
// Their keys in the text forms, in the same order.
inline constexpr auto IndustryKeys = std::to_array<std::string_view>({
    "rail_overlord", "ball_bearings", "chemicals", "oil", "avgas", "electric",
    "steel", "rubber", "uboat", "armament", "aircraft", "v_weapon"});
static_assert(IndustryKeys.size() == IndustryCategory.size());

// Twelve consecutive bytes, one per category.
struct IndustryTable {
    std::uint32_t first;
    constexpr std::uint32_t entry(int category) const { return first + static_cast<std::uint32_t>(category); }
};

inline constexpr IndustryTable IndustryDefenseRatings{45081};
inline constexpr IndustryTable IndustryOptimumLevels{38634};
inline constexpr IndustryTable IndustryRebuildRates{45095};

// The highest value the industry editors write.
inline constexpr int IndustryValueHighest = 250;

// One field per category at start + category, 0-250 each: an industry
// table as one record, and the first twelve bytes of a target record.
constexpr std::array<Field, IndustryCategoryCount> industryFields(TableLayout table, std::string_view about) {
    std::array<Field, IndustryCategoryCount> out{};
    for (int i = 0; i < IndustryCategoryCount; ++i) {
        out[static_cast<std::size_t>(i)] = byteField(IndustryKeys[static_cast<std::size_t>(i)], table,
                                                     static_cast<std::uint32_t>(i), {0, IndustryValueHighest}, about);
    }
    return out;
}

namespace fields {
inline constexpr auto DefenseRatings =
    industryFields(at(IndustryDefenseRatings.first, IndustryCategoryCount), "defense rating");
inline constexpr auto OptimumLevels =
    industryFields(at(IndustryOptimumLevels.first, IndustryCategoryCount), "optimum level");
inline constexpr auto RebuildRates =
    industryFields(at(IndustryRebuildRates.first, IndustryCategoryCount), "rebuild rate");
}  // namespace fields

inline constexpr auto DefenseRatingFields = pointersTo<fields::DefenseRatings>();
inline constexpr auto OptimumLevelFields = pointersTo<fields::OptimumLevels>();
inline constexpr auto RebuildRateFields = pointersTo<fields::RebuildRates>();

inline constexpr RecordKind FactoryDefenseKind{
    .key = "factory_defense",
    .title = "Factory defense ratings",
    .count = 1,
    .fields = DefenseRatingFields,
    .about = "the defense rating of each industry category",
};
inline constexpr RecordKind FactoryOptimumKind{
    .key = "factory_optimum_levels",
    .title = "Factory optimum levels",
    .count = 1,
    .fields = OptimumLevelFields,
    .about = "the optimum level of each industry category",
};
inline constexpr RecordKind FactoryRebuildKind{
    .key = "factory_rebuild_rates",
    .title = "Factory rebuild rates",
    .count = 1,
    .fields = RebuildRateFields,
    .about = "the rebuild rate of each industry category",
};

}  // namespace voska
