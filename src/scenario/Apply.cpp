#include "scenario/Apply.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "image/FieldAccess.h"
#include "scenario/Check.h"
#include "scenario/ImageValues.h"
#include "scenario/TextForms.h"
#include "text/PrintableText.h"

namespace voska {

namespace {

// A value as a patch writes it; a name longer than any field is cut in the
// message, which says how long it was.
std::string shown(const FieldValue& value) {
    std::string text = tomlValue(value);
    if (!isName(value) || std::get<std::string>(value).size() <= ExcerptLength) return text;
    const std::size_t characters = std::get<std::string>(value).size();
    text = tomlValue(std::get<std::string>(value).substr(0, ExcerptLength));
    text.insert(text.size() - 1, "\xe2\x80\xa6");
    return text + " (" + std::to_string(characters) + " characters)";
}

// The value the editors would store for the given one, and the warning
// that says so when it differs; no value when --exact cannot store it.
struct Storable {
    std::optional<FieldValue> value;
    std::optional<std::string> warning;
    std::optional<std::string> error;
};

Storable storable(const FieldValue& given, std::size_t slot, const Field& field, bool exact) {
    if (field.isName()) {
        const std::string& name = std::get<std::string>(given);
        if (name.size() <= field.width) return {given, {}, {}};
        const std::string path = slotPath(slot);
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
        return {{}, {}, slotPath(slot) + ": " + std::to_string(value) + " is no byte (0 to 255)"};
    }
    const long long stored = field.range.clamp(value);
    if (stored == value) return {given, {}, {}};
    const bool above = value > field.range.high;
    return {stored,
            slotPath(slot) + ": " + std::to_string(value) + " is " + (above ? "above " : "below ") +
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

// A warning and the field it is about, to list the warnings in the image's
// order, each field's together.
struct FieldWarning {
    std::size_t slot;
    Diagnostic warning;
};

// What check would say of the values the changes store, each said where the
// patch names the field, or for a finding that reads other fields too (the
// day, its month and year), where the patch names the first of them.
std::vector<FieldWarning> findingsOfChanges(ImageBytes& image, const std::vector<Change>& changes) {
    std::vector<FieldWarning> findings;
    if (changes.empty()) return findings;
    ScenarioValues after = readAllValues(image);
    std::map<std::size_t, TextPosition> touched;
    for (const Change& change : changes) {
        after.set(change.slot, change.to);
        touched.insert_or_assign(change.slot, change.at);
        if (const std::optional<std::size_t> reader = findingThatReads(change.slot)) touched.emplace(*reader, change.at);
    }
    for (const auto& [slot, at] : touched) {
        std::string finding = valueFinding(after, slot);
        if (!finding.empty()) findings.push_back({slot, {at, std::move(finding)}});
    }
    return findings;
}

}  // namespace

ApplyPlan planApply(const Patch& patch, ImageBytes& image, const ApplyOptions& options) {
    ApplyPlan plan;
    std::vector<FieldWarning> warnings;
    for (const PatchEntry& entry : patch.entries) {
        const FieldRef ref = refOf(entry.slot);
        const Field& field = *ref.field;
        const StoredField stored = readStored(image, ref);
        // Most fields of a whole dump or an image given as the patch hold
        // their value already: nothing more to work out for them.
        if (stored.whole && stored.value == entry.value) continue;
        const Storable value = storable(entry.value, entry.slot, field, options.exact);
        const bool present = stored.whole && value.value && stored.value == *value.value;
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
                warnings.push_back(
                    {entry.slot, {entry.at, sides + "; the image's " + shown(stored.value) + " is kept (--ours)"}});
                continue;
            }
            warnings.push_back(
                {entry.slot, {entry.at, sides + "; the patch's " + shown(*value.value) + " is taken (--theirs)"}});
        }
        if (value.warning) warnings.push_back({entry.slot, {entry.at, *value.warning}});
        plan.changes.push_back({entry.slot, stored.value, *value.value, entry.at});
    }
    // A value stored as asked is still one check reports: said, not refused.
    std::vector<FieldWarning> findings = findingsOfChanges(image, plan.changes);
    warnings.insert(warnings.end(), std::make_move_iterator(findings.begin()), std::make_move_iterator(findings.end()));
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const FieldWarning& a, const FieldWarning& b) { return a.slot < b.slot; });
    for (FieldWarning& warning : warnings) plan.warnings.push_back(std::move(warning.warning));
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
