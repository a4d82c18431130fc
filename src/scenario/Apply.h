#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image/ImageFile.h"
#include "image/ImageBytes.h"
#include "scenario/FieldMerge.h"
#include "scenario/Patch.h"

namespace voska {

struct ApplyOptions {
    // Store every value as given (a byte 0-255, a name that fits) instead
    // of clamping it as the editors do.
    bool exact = false;
    // The values the patch was made from, for a three-way merge, the values
    // compared as the editors would store them: a patch value equal to the
    // base's or to the image's is no change; otherwise it is written if the
    // image still holds the base's value, and is a conflict if not (or if
    // the base does not name the field).
    const ScenarioValues* base = nullptr;
    ConflictChoice onConflict = ConflictChoice::Refuse;
};

// One field to write: what the image holds and what it gets, and where the
// patch names it.
struct Change {
    std::size_t slot;
    FieldValue from;
    FieldValue to;
    TextPosition at;
};

// What applying a patch to an image would do, worked out before anything is
// written. Only an accepted plan is written.
struct ApplyPlan {
    std::vector<Change> changes;        // in the image's order
    // Values clamped or names cut as the editors do, conflicts resolved, and
    // values stored that check reports; in the image's order.
    std::vector<Diagnostic> warnings;
    std::vector<Diagnostic> errors;     // values --exact cannot store
    std::vector<Diagnostic> conflicts;  // fields changed both in the image and by the patch, unresolved
    bool accepted() const { return errors.empty() && conflicts.empty(); }
};

// A value equal to the field's stored one is no change: it is neither
// clamped nor written, so a stored value outside the editors' range stays.
ApplyPlan planApply(const Patch& patch, ImageBytes& image, const ApplyOptions& options);

struct WriteOutcome {
    std::size_t written = 0;             // the changes that reached the file, the first ones
    std::optional<std::string> failure;  // why the next one did not, or the flush failed
};

// Writes each change in place with one write, in order, then flushes them
// to the disk once; stops at the first write that fails.
WriteOutcome writeChanges(ImageFile& file, const std::vector<Change>& changes);

}  // namespace voska
