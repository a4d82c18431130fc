// The industry value editors, FD, FO and FR: one single-screen frame
// configured three times (the IndustryValueEditor), on the three industry
// tables. They differ in the table, the title and the ending of the prompts.
#include <array>
#include <cstddef>
#include <string_view>

#include "editors/Editors.h"
#include "editors/FieldRow.h"
#include "editors/SingleScreenEditor.h"
#include "image/IndustryTables.h"

namespace voska {

namespace {

// The prompts word some categories more shortly than the labels do.
constexpr auto IndustryPromptWord = std::to_array<std::string_view>({
    "Rail", "Ball Bearing", "Chemical", "Oil", "AVGAS", "Electric",
    "Steel", "Rubber", "Uboat", "Armament", "Aircraft", "V-Weapon"});
static_assert(IndustryPromptWord.size() == IndustryCategory.size());

constexpr int FirstRow = 4;
constexpr auto Categories = static_cast<std::size_t>(IndustryCategoryCount);

// A label or a prompt put together as the program is compiled.
class ComposedText {
public:
    consteval ComposedText& operator+=(std::string_view part) {
        for (const char c : part) {
            if (size_ == chars_.size()) throw "a label or prompt too long for its ComposedText";
            chars_[size_++] = c;
        }
        return *this;
    }
    constexpr std::string_view view() const { return {chars_.data(), size_}; }

private:
    std::array<char, 48> chars_{};
    std::size_t size_ = 0;
};

struct IndustryTexts {
    std::array<ComposedText, Categories> labels;
    std::array<ComposedText, Categories> prompts;
};

// Row i is category i: key a on row 4 for Rail/Overlord down to key l on
// row 15 for V-Weapon, labelled "(a)  Rail/Overlord:" and asking, for FD,
// "Enter Rail Defense Value".
consteval IndustryTexts industryTexts(std::string_view promptEnding) {
    IndustryTexts texts{};
    for (std::size_t i = 0; i < Categories; ++i) {
        const char letter[] = {static_cast<char>('a' + i), '\0'};
        texts.labels[i] += "(";
        texts.labels[i] += letter;
        texts.labels[i] += ")  ";
        texts.labels[i] += IndustryCategory[i];
        texts.labels[i] += ":";
        texts.prompts[i] += "Enter ";
        texts.prompts[i] += IndustryPromptWord[i];
        texts.prompts[i] += promptEnding;
    }
    return texts;
}

consteval std::array<FieldRow, Categories> industryRows(const std::array<Field, Categories>& table,
                                                        const IndustryTexts& texts) {
    std::array<FieldRow, Categories> rows{};
    for (std::size_t i = 0; i < Categories; ++i) {
        rows[i] = FieldRow{
            .letter = static_cast<char>('a' + i),
            .row = FirstRow + static_cast<int>(i),
            .label = texts.labels[i].view(),
            .prompt = texts.prompts[i].view(),
            .field = &table[i],
        };
    }
    return rows;
}

constexpr IndustryTexts DefenseTexts = industryTexts(" Defense Value");
constexpr IndustryTexts OptimumTexts = industryTexts(" Optimum Level");
constexpr IndustryTexts RebuildTexts = industryTexts(" Rebuild Rate");

constexpr auto DefenseRows = industryRows(DefenseRatingFields, DefenseTexts);
constexpr auto OptimumRows = industryRows(OptimumLevelFields, OptimumTexts);
constexpr auto RebuildRows = industryRows(RebuildRateFields, RebuildTexts);

constexpr SingleScreen DefenseValues{"defense rating", "VOSKA Industry Defense Rating Editor", DefenseRows};
constexpr SingleScreen OptimumValues{"optimum level", "VOSKA Industry Optimum Level Editor", OptimumRows};
constexpr SingleScreen RebuildValues{"rebuild rate", "VOSKA Industry Rebuild Rate Editor", RebuildRows};

}  // namespace

void FD(Console& console, std::string fileName, EntryHistory& history) {
    SingleScreenEditor(console, fileName, history, DefenseValues).run();
}

void FO(Console& console, std::string fileName, EntryHistory& history) {
    SingleScreenEditor(console, fileName, history, OptimumValues).run();
}

void FR(Console& console, std::string fileName, EntryHistory& history) {
    SingleScreenEditor(console, fileName, history, RebuildValues).run();
}

constinit const EditorScreen FactoryDefenseScreen{FD, &FactoryDefenseKind, DefenseRows};
constinit const EditorScreen FactoryOptimumScreen{FO, &FactoryOptimumKind, OptimumRows};
constinit const EditorScreen FactoryRebuildScreen{FR, &FactoryRebuildKind, RebuildRows};

}  // namespace voska
