/*
 * Works out how a mod meets an image, without writing to it. planMod reads what each field holds,
 * has the merge rule judge it against the value it replaces and the value it would set, and lists
 * the changes for a later write; conflictText words one of its steps. modStatuses asks instead
 * whether the mods are already in the image, and goes through the list from the last mod back,
 * because a later mod can hide an earlier one's value.
 */
#include "scenario/ModApply.h"

#include <algorithm>

#include "scenario/ExactValue.h"

namespace voska {

namespace {

// The value a direction writes, and the one it replaces.
const FieldValue& target(const ModField& field, ModDirection direction) {
    return direction == ModDirection::Apply ? field.value : field.base;
}
const FieldValue& source(const ModField& field, ModDirection direction) {
    return direction == ModDirection::Apply ? field.base : field.value;
}

}  // namespace

std::size_t ModPlan::count(FieldMerge merge) const {
    return static_cast<std::size_t>(
        std::count_if(steps.begin(), steps.end(), [&](const ModStep& step) { return step.merge == merge; }));
}

ModPlan planMod(const Mod& mod, ImageBytes& image, ModDirection direction, ConflictChoice choice) {
    ModPlan plan;
    plan.choice = choice;
    for (std::size_t i = 0; i < mod.fields.size(); ++i) {
        const ModField& field = mod.fields[i];
        FieldValue held = readExact(image, field.slot);
        const FieldMerge merge = mergeValues(held, source(field, direction), target(field, direction));
        // The change takes a copy of the held value, so this must come before the next line moves
        // it into the step. A step is recorded even where nothing is written.
        if (writesTheirs(merge, choice)) plan.changes.push_back({field.slot, held, target(field, direction), {}});
        plan.steps.push_back({i, merge, std::move(held)});
    }
    return plan;
}

std::string conflictText(const Mod& mod, const ModStep& step, ModDirection direction, ConflictChoice choice) {
    // The step holds an index, so it must come from a plan or status of this same mod.
    const ModField& field = mod.fields[step.field];
    const bool apply = direction == ModDirection::Apply;
    std::string text = slotPath(field.slot) + ": the image holds " + exactToml(step.image) + ", the mod's " +
                       (apply ? "base " + exactToml(field.base) + " and its value " + exactToml(field.value)
                              : "value " + exactToml(field.value) + " and its base " + exactToml(field.base));
    if (choice == ConflictChoice::Ours) return text + "; the image's " + exactToml(step.image) + " is kept (--ours)";
    if (choice == ConflictChoice::Theirs) {
        return text + (apply ? "; the mod's " + exactToml(field.value) + " is taken (--theirs)"
                             : "; the base " + exactToml(field.base) + " is restored (--theirs)");
    }
    return text;
}

std::vector<ModStatus> modStatuses(std::span<const Mod> mods, ImageBytes& image) {
    // The later mods' fields that hold, by slot: their bases, which an
    // earlier mod's value carries on into.
    std::vector<std::vector<FieldValue>> heldBases(slotCount());
    std::vector<ModStatus> statuses(mods.size());
    // Tests before it decrements, so the unsigned index ends at mod 0 without wrapping, and an
    // empty list runs no round.
    for (std::size_t m = mods.size(); m-- > 0;) {
        ModStatus& status = statuses[m];
        std::size_t applied = 0;
        // Gathered apart and added after the mod's last field, so that heldBases speaks of later
        // mods alone while this one is judged.
        std::vector<std::pair<std::size_t, FieldValue>> holding;
        for (std::size_t i = 0; i < mods[m].fields.size(); ++i) {
            const ModField& field = mods[m].fields[i];
            FieldValue held = readExact(image, field.slot);
            // With one mod taking 150 to 160, a later one 160 to 170 and the image at 170, the
            // later mod holds and leaves its base 160 here; the earlier mod's 160 is found and
            // counts as carried.
            const std::vector<FieldValue>& later = heldBases[field.slot];
            const bool carried =
                held != field.value && std::find(later.begin(), later.end(), field.value) != later.end();
            if (held == field.value || carried) {
                ++applied;
                if (carried) ++status.carried;
                // A carried field hands on its own base too, which lets a chain of three or more
                // mods be followed back to its first.
                holding.emplace_back(field.slot, field.base);
                continue;
            }
            const FieldMerge merge = mergeValues(held, field.base, field.value);
            status.differing.push_back({i, merge, std::move(held)});
        }
        for (auto& [slot, base] : holding) heldBases[slot].push_back(std::move(base));
        // The order of the tests matters for a mod without fields: 0 of 0 counts as applied.
        status.state = applied == mods[m].fields.size() ? ModState::Applied
                       : applied == 0                   ? ModState::NotApplied
                                                        : ModState::PartlyApplied;
    }
    return statuses;
}

}  // namespace voska
