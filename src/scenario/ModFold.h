#pragma once

#include <span>
#include <vector>

#include "scenario/Mod.h"

namespace voska {

// How a later mod's field meets what the earlier mods of a list set there:
// to the same value (nothing to tell), on top of it (its base is the
// earlier value: a chain, and the later value stands), or to another value
// over another base (a collision).
enum class FoldStep { Same, Chain, Collision };

constexpr FoldStep foldStep(bool sameValue, bool laterBaseIsEarlierValue) {
    if (sameValue) return FoldStep::Same;
    if (laterBaseIsEarlierValue) return FoldStep::Chain;
    return FoldStep::Collision;
}

// A field that mods of the list set to different values, not in a chain:
// every mod that sets it, in the list's order, with its value.
struct Collision {
    struct Setting {
        std::size_t mod;
        FieldValue value;
        TextPosition at;
    };
    std::size_t slot;
    std::vector<Setting> settings;
};

// Several mods as one, to apply all or nothing: each field with the base of
// the first mod that sets it and the value that stands last (valueMod and
// baseMod say whose). Its info is empty: the mods keep their own.
struct ModFold {
    Mod mod;
    std::vector<Collision> collisions;  // in the image's order
    bool laterWins = false;
    // Collisions refuse the fold unless the later mod is to win them.
    bool accepted() const { return laterWins || collisions.empty(); }
};

ModFold foldMods(std::span<const Mod> mods, bool laterWins);

}  // namespace voska
