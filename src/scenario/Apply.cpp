#include "scenario/Apply.h"

#include "image/FieldAccess.h"
#include "scenario/ImageValues.h"

#include "scenario/TextForms.h"

namespace voska {

namespace {

std::string shown(const FieldValue& value) { return tomlValue(value); }

// The value the editors would store for the given one, with a warning when
// it differs; nothing when --exact cannot store it.
std::optional<FieldValue> storable(const PatchEntry& entry, const Field& field, const ApplyOptions& options,
                                   ApplyPlan& plan) {
    const std::string path = slotPath(entry.slot);
    if (field.isName()) {
        const std::string& name = std::get<std::string>(entry.value);
        if (name.size() <= field.width) return entry.value;
        const std::string width = std::to_string(field.width);
        if (options.exact) {
            plan.errors.push_back({entry.at, path + ": " + shown(entry.value) + " is longer than the field's " +
                                                 width + " characters"});
            return std::nullopt;
        }
        const std::string cut = name.substr(0, field.width);
        plan.warnings.push_back({entry.at, path + ": " + shown(entry.value) + " is longer than " + width +
                                               " characters; cut to " + shown(cut) + " as the editor does"});
        return cut;
    }
    const long long value = std::get<long long>(entry.value);
    if (options.exact) {
        if (value >= 0 && value <= 255) return entry.value;
        plan.errors.push_back({entry.at, path + ": " + std::to_string(value) + " is no byte (0 to 255)"});
        return std::nullopt;
    }
    const long long stored = field.range.clamp(value);
    if (stored != value) {
        const bool above = value > field.range.high;
        plan.warnings.push_back({entry.at, path + ": " + std::to_string(value) + " is " +
                                               (above ? "above " : "below ") +
                                               std::to_string(above ? field.range.high : field.range.low) + ", the " +
                                               (above ? "highest" : "lowest") + " the editor stores; " +
                                               std::to_string(stored) + " is taken"});
    }
    return stored;
}

}  // namespace

ApplyPlan planApply(const Patch& patch, ImageBytes& image, const ApplyOptions& options) {
    ApplyPlan plan;
    for (const PatchEntry& entry : patch.entries) {
        const FieldRef ref = refOf(entry.slot);
        const StoredField stored = readStored(image, ref);
        if (stored.whole && stored.value == entry.value) continue;
        const std::optional<FieldValue> value = storable(entry, *ref.field, options, plan);
        if (!value || (stored.whole && stored.value == *value)) continue;
        if (options.base != nullptr) {
            const std::optional<FieldValue>& base = options.base->at(entry.slot);
            if (!base) {
                plan.conflicts.push_back({entry.at, slotPath(entry.slot) + ": the base does not name it, and the "
                                                                           "image holds " + shown(stored.value)});
                continue;
            }
            if (*base != stored.value) {
                plan.conflicts.push_back({entry.at, slotPath(entry.slot) + ": the image holds " +
                                                        shown(stored.value) + ", the base " + shown(*base) +
                                                        " and the patch " + shown(*value)});
                continue;
            }
        }
        plan.changes.push_back({entry.slot, stored.value, *value});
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
