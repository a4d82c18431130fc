#pragma once

namespace voska {

// The one rule of a change met by an image, field by field: a change that
// takes a field from `base` to `theirs` (a mod's value, a patch given with
// its base, the other side of a merge, or, to take a mod out, its base from
// its value) meets a field whose value may have moved since. Apply,
// unapply, status, images given as patches and merges all decide here.
enum class FieldMerge {
    Present,    // the image already holds theirs: nothing to do
    Unchanged,  // theirs is the base: the change leaves the field alone
    Take,       // the image holds the base: theirs is written
    Conflict,   // the image holds a third value (or the base is unknown)
};

// What a conflict becomes: the whole change refused, the image's value
// kept (ours), or theirs written over it.
enum class ConflictChoice { Refuse, Ours, Theirs };

// The rule from the three comparisons, each made as the caller's values
// compare (exact bytes for mods, stored values for patches). With no base
// known, theirsIsBase and imageHoldsBase are false.
constexpr FieldMerge mergeField(bool imageHoldsTheirs, bool theirsIsBase, bool imageHoldsBase) {
    if (imageHoldsTheirs) return FieldMerge::Present;
    if (theirsIsBase) return FieldMerge::Unchanged;
    if (imageHoldsBase) return FieldMerge::Take;
    return FieldMerge::Conflict;
}

// The same for values that compare with ==.
template <class Value>
constexpr FieldMerge mergeValues(const Value& image, const Value& base, const Value& theirs) {
    return mergeField(image == theirs, theirs == base, image == base);
}

// Whether theirs is written: taken, or a conflict resolved for theirs.
constexpr bool writesTheirs(FieldMerge merge, ConflictChoice choice) {
    return merge == FieldMerge::Take || (merge == FieldMerge::Conflict && choice == ConflictChoice::Theirs);
}

}  // namespace voska
