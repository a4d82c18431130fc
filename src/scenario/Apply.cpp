#include "scenario/Apply.h"

#include "image/FieldAccess.h"
#include "scenario/ImageValues.h"

#include "scenario/TextForms.h"

namespace voska {

namespace {

std::string shown(const FieldValue& value) { return tomlValue(value); }

// The value the editors would store for the given one, and the warning
// that says so when it differs; no value when --exact cannot store it.
struct Storable {
    std::optional<FieldValue> value;
    std::optional<std::string> warning;
    std::optional<std::string> error;
};

Storable storable(const FieldValue& given, std::size_t slot, const Field& field, bool exact) {
    const std::string path = slotPath(slot);
    if (field.isName()) {
        const std::string& name = std::get<std::string>(given);
        if (name.size() <= field.width) return {given, {}, {}};
        const std::string width = std::to_string(field.width);
        if (exact) return {{}, {}, path + ": " + shown(given) + " is longer than the field's " + width + " characters"};
        const std::string cut = name.substr(0, field.width);
        return {cut, path + ": " + shown(given) + " is longer than " + width + " characters; cut to " + shown(cut) +
                         " as the editor does",
                {}};
    }
    const long long value = std::get<long long>(given);
    if (exact) {
        if (value >= 0 && value <= 255) return {given, {}, {}};
        return {{}, {}, path + ": " + std::to_string(value) + " is no byte (0 to 255)"};
    }
    const long long stored = field.range.clamp(value);
    if (stored == value) return {given, {}, {}};
    const bool above = value > field.range.high;
    return {stored,
            path + ": " + std::to_string(value) + " is " + (above ? "above " : "below ") +
                std::to_string(above ? field.range.high : field.range.low) + ", the " +
                (above ? "highest" : "lowest") + " the editor stores; " + std::to_string(stored) + " is taken",
            {}};
}

// Whether two values are the same once the editors would store them.
bool sameStored(const FieldValue& a, const FieldValue& b, std::size_t slot, const Field& field, bool exact) {
    if (a == b) return true;
    const std::optional<FieldValue> x = storable(a, slot, field, exact).value;
    const std::optional<FieldValue> y = storable(b, slot, field, exact).value;
    return x && y && *x == *y;
}

}  // namespace

ApplyPlan planApply(const Patch& patch, ImageBytes& image, const ApplyOptions& options) {
    ApplyPlan plan;
    for (const PatchEntry& entry : patch.entries) {
        const FieldRef ref = refOf(entry.slot);
        const Field& field = *ref.field;
        const StoredField stored = readStored(image, ref);
        const Storable value = storable(entry.value, entry.slot, field, options.exact);
        const bool present =
            stored.whole && (stored.value == entry.value || (value.value && stored.value == *value.value));
        // Without a base every value is taken; with one, the three-way rule
        // decides on the values as the editors would store them.
        FieldMerge merge = present ? FieldMerge::Present : FieldMerge::Take;
        if (const std::optional<FieldValue>* base = options.base != nullptr ? &options.base->at(entry.slot) : nullptr) {
            merge = mergeField(present, *base && sameStored(entry.value, **base, entry.slot, field, options.exact),
                               *base && sameStored(stored.value, **base, entry.slot, field, options.exact));
        }
        if (merge == FieldMerge::Present || merge == FieldMerge::Unchanged) continue;
        if (!value.value) {
            plan.errors.push_back({entry.at, *value.error});
            continue;
        }
        if (merge == FieldMerge::Conflict) {
            // Changed on both sides, each its own way.
            const std::optional<FieldValue>* base = &options.base->at(entry.slot);
            const std::string path = slotPath(entry.slot);
            const std::string sides =
                *base ? path + ": the image holds " + shown(stored.value) + ", the base " + shown(**base) +
                            " and the patch " + shown(*value.value)
                      : path + ": the base does not name it; the image holds " + shown(stored.value) +
                            " and the patch " + shown(*value.value);
            if (options.onConflict == ConflictChoice::Refuse) {
                plan.conflicts.push_back({entry.at, sides});
                continue;
            }
            if (options.onConflict == ConflictChoice::Ours) {
                plan.warnings.push_back({entry.at, sides + "; the image's " + shown(stored.value) + " is kept (--ours)"});
                continue;
            }
            plan.warnings.push_back({entry.at, sides + "; the patch's " + shown(*value.value) + " is taken (--theirs)"});
        }
        if (value.warning) plan.warnings.push_back({entry.at, *value.warning});
        plan.changes.push_back({entry.slot, stored.value, *value.value});
    }
    return plan;
}

WriteOutcome writeChanges(ImageFile& file, const std::vector<Change>& changes) {
    WriteOutcome outcome;
    for (const Change& change : changes) {
        const FieldRef ref = refOf(change.slot);
        writeField(file, *ref.field, ref.record, change.to);
        if (file.errorCode() != errorCodes::Ok) {
            outcome.failure = ImageFile::describe(file.errorCode());
            break;
        }
        ++outcome.written;
    }
    if (outcome.written == 0) return outcome;
    file.flush();
    if (file.errorCode() != errorCodes::Ok && !outcome.failure) outcome.failure = ImageFile::describe(file.errorCode());
    return outcome;
}

}  // namespace voska
