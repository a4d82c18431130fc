/*
 * Reads a patch text into entries by slot. readPatch checks the encoding, then hands the text to
 * the CSV or the TOML reader by how it begins. PatchBuilder takes values one at a time, turns
 * names into code page 437 and gathers errors instead of stopping at the first; finish comes last,
 * as it sorts the entries and moves the result out.
 */
#include "scenario/Patch.h"

#include <algorithm>
#include <cstdint>

#include "image/ImageModel.h"
#include "scenario/Layout.h"
#include "text/CodePointName.h"
#include "text/Cp437.h"
#include "text/Utf8.h"

namespace voska {

ScenarioValues Patch::values() const {
    ScenarioValues values;
    for (const PatchEntry& entry : entries) values.set(entry.slot, entry.value);
    return values;
}

bool looksLikeCsv(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.starts_with('"')) text.remove_prefix(1);
    // A key counts only with a separator, a line end or nothing after it, so "aircraft,..." is CSV
    // and "aircraft.3 = ..." is not. A key that fails this doesn't end the search, since another
    // kind's key may still match.
    for (const RecordKind* kind : ImageKinds) {
        if (!text.starts_with(kind->key)) continue;
        std::string_view rest = text.substr(kind->key.size());
        if (rest.starts_with('"')) rest.remove_prefix(1);
        if (rest.starts_with(',') || rest.starts_with(';') || rest.starts_with('\r') || rest.starts_with('\n') ||
            rest.empty()) {
            return true;
        }
    }
    return false;
}

PatchRead readPatch(std::string_view text) {
    // Checked before either reader runs, so both get well-formed UTF-8 only. A bad byte gives this
    // one error and an empty patch.
    if (const std::optional<std::size_t> bad = invalidUtf8At(text)) {
        PatchRead read;
        const auto byte = static_cast<std::uint8_t>(text[*bad]);
        // Spreadsheets save CSV in the system's code page unless asked.
        const std::string_view hint = looksLikeCsv(text) ? "save it as UTF-8 (in a spreadsheet: \"CSV UTF-8\")"
                                                         : "save it as UTF-8";
        read.errors.push_back({positionOf(text, *bad), "not UTF-8 text: the byte " + hexByte(byte) +
                                                           " here is no UTF-8 character; " + std::string(hint)});
        return read;
    }
    return looksLikeCsv(text) ? readCsvPatch(text) : readTomlPatch(text);
}

void PatchBuilder::number(std::size_t slot, long long value, TextPosition at) {
    if (givenBefore(slot, at)) return;
    if (refOf(slot).field->isName()) {
        error(at, slotPath(slot) + " is a name: it takes a text in quotes, not a number");
        return;
    }
    read_.patch.entries.push_back({slot, value, at});
}

void PatchBuilder::name(std::size_t slot, std::string_view utf8, TextPosition at) {
    // The repeat check comes first, so a second value for a field gets that error alone, whatever
    // its type.
    if (givenBefore(slot, at)) return;
    if (!refOf(slot).field->isName()) {
        error(at, slotPath(slot) + " takes a whole number, not a text");
        return;
    }
    NameBytes bytes = utf8ToCp437(utf8);
    if (!bytes.bytes) {
        error(at, slotPath(slot) + ": the character " + codePointName(bytes.missing) +
                      " has no code page 437 form, so no name can hold it");
        return;
    }
    read_.patch.entries.push_back({slot, std::move(*bytes.bytes), at});
}

void PatchBuilder::error(TextPosition at, std::string message) { errors_.add(at, std::move(message)); }

bool PatchBuilder::givenBefore(std::size_t slot, TextPosition at) {
    if (firstAt_.empty()) firstAt_.resize(slotCount());
    std::optional<TextPosition>& first = firstAt_.at(slot);
    if (!first) {
        first = at;
        return false;
    }
    // Each repeat points at the field's first place, the one that stands.
    error(at, slotPath(slot) + " is given twice (first on line " + std::to_string(first->line) + ")");
    return true;
}

PatchRead PatchBuilder::finish() {
    std::vector<PatchEntry>& entries = read_.patch.entries;
    // No two entries share a slot, so comparing slots alone settles the order, even with a sort
    // that isn't stable.
    std::sort(entries.begin(), entries.end(), [](const PatchEntry& a, const PatchEntry& b) { return a.slot < b.slot; });
    read_.errors = errors_.take(read_.moreErrors);
    return std::move(read_);
}

}  // namespace voska
