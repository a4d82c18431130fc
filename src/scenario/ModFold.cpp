/*
 * Folds a list of mods into one by keeping a running field for each slot. The first mod to set a
 * slot gives its base, later ones replace the value, and a second pass over the slots puts fields
 * and collisions into the image's order.
 */
#include "scenario/ModFold.h"

#include <optional>

namespace voska {

namespace {

struct SlotFold {
    std::optional<ModField> field;  // the fold so far
    std::vector<Collision::Setting> settings;
    bool collided = false;
};

}  // namespace

ModFold foldMods(std::span<const Mod> mods, bool laterWins) {
    ModFold fold;
    fold.laterWins = laterWins;
    std::vector<SlotFold> slots(slotCount());
    for (std::size_t m = 0; m < mods.size(); ++m) {
        for (const ModField& later : mods[m].fields) {
            SlotFold& slot = slots[later.slot];
            // Noted before any collision is known, so a collision can also name the mods that came
            // before it.
            slot.settings.push_back({m, later.value, later.at});
            if (!slot.field) {
                slot.field = later;
                slot.field->valueMod = m;
                slot.field->baseMod = m;
                continue;
            }
            ModField& field = *slot.field;
            // Compared with the fold's value so far: 150 to 160, then 160 to 170, is a chain that
            // ends with base 150 and value 170.
            const FoldStep step = foldStep(later.value == field.value, later.base == field.value);
            if (step == FoldStep::Same) continue;
            if (step == FoldStep::Collision) slot.collided = true;
            // A chain's later value stands; so does a collision's, for the
            // fold that --later-wins asks for (refused otherwise).
            field.value = later.value;
            field.at = later.at;
            field.valueMod = m;
        }
    }
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (!slots[s].field) continue;
        fold.mod.fields.push_back(std::move(*slots[s].field));
        if (slots[s].collided) fold.collisions.push_back({s, std::move(slots[s].settings)});
    }
    return fold;
}

}  // namespace voska
