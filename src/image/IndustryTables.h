#pragma once

#include <array>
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

// Three runs of twelve bytes, one per category.
inline constexpr Table IndustryDefenseRatings = block(45081, IndustryCategoryCount);
inline constexpr Table IndustryOptimumLevels = block(38634, IndustryCategoryCount);
inline constexpr Table IndustryRebuildRates = block(45095, IndustryCategoryCount);

// The highest value the industry editors write.
inline constexpr int IndustryValueHighest = 250;

// One field per category at byte `first` + category of the table's records,
// 0-250 each: an industry table as one record, and twelve bytes of a target
// record.
constexpr std::array<Field, IndustryCategoryCount> industryFields(Table table, std::string_view about,
                                                                  std::uint32_t first = 0) {
    std::array<Field, IndustryCategoryCount> out{};
    for (int i = 0; i < IndustryCategoryCount; ++i) {
        out[static_cast<std::size_t>(i)] = byteField(IndustryKeys[static_cast<std::size_t>(i)], table,
                                                     first + static_cast<std::uint32_t>(i), {0, IndustryValueHighest},
                                                     about);
    }
    return out;
}

inline constexpr auto DefenseRatingFields = industryFields(IndustryDefenseRatings, "defense rating");
inline constexpr auto OptimumLevelFields = industryFields(IndustryOptimumLevels, "optimum level");
inline constexpr auto RebuildRateFields = industryFields(IndustryRebuildRates, "rebuild rate");

inline constexpr RecordKind FactoryDefenseKind{"factory_defense", "Factory defense ratings", DefenseRatingFields,
                                               "the defense rating of each industry category"};
inline constexpr RecordKind FactoryOptimumKind{"factory_optimum_levels", "Factory optimum levels",
                                               OptimumLevelFields, "the optimum level of each industry category"};
inline constexpr RecordKind FactoryRebuildKind{"factory_rebuild_rates", "Factory rebuild rates", RebuildRateFields,
                                               "the rebuild rate of each industry category"};

}  // namespace voska
