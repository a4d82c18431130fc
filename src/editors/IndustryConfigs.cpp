/*
 * Builds the screens of three industry editors from one pattern and runs them. Each entry function
 * supplies its field table, title, history label and prompt ending; these become a ValueScreen
 * with one row per category, which the single-screen editor then works through until the user
 * leaves.
 */
#include <array>
#include <string_view>

#include "editors/Editors.h"
#include "editors/IndustryValueEditor.h"
#include "image/IndustryTables.h"

namespace voska {

namespace {

// The prompts word some categories more shortly than the labels do.
constexpr auto IndustryPromptWord = std::to_array<std::string_view>({
    "Rail", "Ball Bearing", "Chemical", "Oil", "AVGAS", "Electric",
    "Steel", "Rubber", "Uboat", "Armament", "Aircraft", "V-Weapon"});
// Both arrays are read with the same index, so a missing or extra word stops the build; the order
// is not checked and must be kept by hand.
static_assert(IndustryPromptWord.size() == IndustryCategory.size());

constexpr int FirstRow = 4;

// Row i is category i: key a on row 4 for Rail/Overlord down to key l on
// row 15 for V-Weapon, each the table's field for that category.
ValueScreen industryScreen(std::string_view label, std::string_view title, std::span<const Field> table,
                           std::string_view promptEnding) {
    ValueScreen screen{std::string(label), std::string(title), {}};
    for (int i = 0; i < IndustryCategoryCount; ++i) {
        const char letter = static_cast<char>('a' + i);
        const auto index = static_cast<std::size_t>(i);
        // For i = 2 this gives key c on row 6, prompting "Enter Chemical Defense Value" under FD.
        // The row keeps a pointer into table, so the table must outlive the screen.
        screen.fields.push_back(ValueField{
            .letter = letter,
            .row = FirstRow + i,
            .label = std::string{'(', letter, ')', ' ', ' '}.append(IndustryCategory[index]).append(":"),
            .prompt = "Enter " + std::string(IndustryPromptWord[index]) + std::string(promptEnding),
            .field = &table[index],
        });
    }
    return screen;
}

void runIndustryEditor(Console& console, const std::string& fileName, EntryHistory& history, std::string_view label,
                       std::string_view title, std::span<const Field> table, std::string_view promptEnding) {
    // The editor holds screen by reference, so it has to live until run returns.
    const ValueScreen screen = industryScreen(label, title, table, promptEnding);
    IndustryValueEditor(console, screen, history).run(fileName);
}

}  // namespace

void FD(Console& console, std::string fileName, EntryHistory& history) {
    // The prompt ending begins with a space because it is joined straight onto the category word.
    runIndustryEditor(console, fileName, history, "defense rating", "VOSKA Industry Defense Rating Editor",
                      DefenseRatingFields, " Defense Value");
}

void FO(Console& console, std::string fileName, EntryHistory& history) {
    runIndustryEditor(console, fileName, history, "optimum level", "VOSKA Industry Optimum Level Editor",
                      OptimumLevelFields, " Optimum Level");
}

void FR(Console& console, std::string fileName, EntryHistory& history) {
    runIndustryEditor(console, fileName, history, "rebuild rate", "VOSKA Industry Rebuild Rate Editor",
                      RebuildRateFields, " Rebuild Rate");
}

}  // namespace voska
