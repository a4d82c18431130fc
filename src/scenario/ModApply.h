#pragma once

#include <span>
#include <string>
#include <vector>

#include "image/ImageBytes.h"
#include "scenario/Apply.h"
#include "scenario/FieldMerge.h"
#include "scenario/Mod.h"

namespace voska {

// A mod put into an image, or taken out of it: the same rule, with the
// mod's value and base in each other's places.
enum class ModDirection { Apply, Unapply };

// One field of a mod as it meets the image.
struct ModStep {
    std::size_t field;  // its index in the mod's fields
    FieldMerge merge;
    FieldValue image;   // what the image holds there, exactly
};

// What applying or taking out a mod would do, worked out before anything is
// written; only an accepted plan is written (writeChanges, scenario/Apply.h).
struct ModPlan {
    std::vector<ModStep> steps;   // one for each field of the mod, in its order
    std::vector<Change> changes;  // what is written, in the image's order
    ConflictChoice choice = ConflictChoice::Refuse;

    std::size_t count(FieldMerge merge) const;
    // Conflicts refuse the whole plan unless resolved.
    bool accepted() const { return choice != ConflictChoice::Refuse || count(FieldMerge::Conflict) == 0; }
};

// Each field by the rule (scenario/FieldMerge.h), compared exactly: a mod
// made on another base still applies field by field, and the plan counts
// how many fields found their base (Take) and how many were there already.
ModPlan planMod(const Mod& mod, ImageBytes& image, ModDirection direction, ConflictChoice choice);

// A conflict in words: "aircraft.3.speed: the image holds 155, the mod's
// base 150 and its value 160", and how it was resolved when it was.
std::string conflictText(const Mod& mod, const ModStep& step, ModDirection direction, ConflictChoice choice);

// Whether an image holds a mod: every field at the mod's value, some, or
// none of them.
enum class ModState { Applied, PartlyApplied, NotApplied };

struct ModStatus {
    ModState state;
    std::vector<ModStep> differing;  // the fields not at the mod's value (Take: at its base; Conflict: a third value)
    std::size_t carried = 0;         // fields counted as applied because a later mod was made on top of them
};

// Each mod's status in an image that holds them in this order: a field that
// a later mod of the list was made on top of (its base is this mod's value)
// counts as applied where the later mod's does.
std::vector<ModStatus> modStatuses(std::span<const Mod> mods, ImageBytes& image);

}  // namespace voska
