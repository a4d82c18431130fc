/*
 * Writes scenario values as text: a full TOML dump, a CSV of one record kind, or a patch of the
 * differences between two sets. All three turn names into UTF-8 through cp437ToUtf8 and look
 * fields up by slot. The dump and the patch share the table headings, the value form and the
 * notes, which go in comments and so don't affect what is read back. For a patch, differences
 * gives the list that writeDiff then prints, in slot order.
 */
#include "scenario/TextForms.h"

#include <cctype>
#include <cstdio>

#include "image/ImageModel.h"
#include "text/Cp437.h"
#include "scenario/ValueNotes.h"

namespace voska {

namespace {

constexpr std::string_view DumpHeading =
    "# A scenario image: every field, the tables in the order of the editor's menu,\n"
    "# not of the image's bytes (`voska-image layout` gives each field's offset).\n"
    "# `voska-image apply` takes this text back, whole or in part: only the fields\n"
    "# it names are written.\n"
    "# Names are code page 437 text; the comments say what records and codes are.\n";

std::string csvCell(const std::string& text) {
    // An empty text is quoted so that an empty name differs from a field with no value, which
    // writeCsv leaves as a bare empty cell. Testing for empty first also keeps front() and back()
    // valid. Quotes inside are doubled: A "B" becomes "A ""B""".
    const bool quote = text.empty() || text.find_first_of(",;\"\r\n") != std::string::npos ||
                       text.front() == ' ' || text.back() == ' ';
    if (!quote) return text;
    std::string cell = "\"";
    for (char c : text) {
        if (c == '"') cell += '"';
        cell += c;
    }
    return cell + "\"";
}

void appendField(std::string& out, const ScenarioValues& values, std::size_t slot, const FieldValue& value) {
    out += std::string(refOf(slot).field->key) + " = " + tomlValue(value);
    const std::string note = valueNote(values, slot, value);
    if (!note.empty()) out += "  # " + note;
    out += '\n';
}

}  // namespace

std::string tomlString(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(byte));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string tomlValue(const FieldValue& value) {
    if (isName(value)) return tomlString(cp437ToUtf8(std::get<std::string>(value)));
    return std::to_string(std::get<long long>(value));
}

std::string tableHeading(const RecordKind& kind, int record) {
    return "[" + std::string(kind.key) + (kind.single() ? "" : "." + std::to_string(record)) + "]";
}

std::string writeDump(const ScenarioValues& values, long long imageSize) {
    std::string out(DumpHeading);
    if (imageSize < ImageSize) {
        out += "# The image holds " + std::to_string(imageSize) + " of " + std::to_string(ImageSize) +
               " bytes: the fields past its end read as 0 here, as in the editor.\n";
    }
    // Counted along with the three loops rather than looked up, so kinds, records and fields must
    // be walked in exactly the slots' order.
    std::size_t slot = 0;
    for (const RecordKind* kind : ImageKinds) {
        if (kind->single()) {
            out += "\n# " + std::string(kind->title) + ": " + std::string(kind->about) + "\n";
        } else {
            std::string about(kind->about);
            about.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(about.front())));
            out += "\n# " + about + "; records 1 to " + std::to_string(kind->count) + "\n";
        }
        for (int record = 1; record <= kind->count; ++record) {
            if (!kind->single()) out += "\n# " + recordNote(values, *kind, record) + "\n";
            out += tableHeading(*kind, record) + "\n";
            // The slot advances here, not where a field is written, so a field without a value is
            // left out without shifting those after it.
            for (std::size_t f = 0; f < kind->fields.size(); ++f, ++slot) {
                if (const std::optional<FieldValue>& value = values.at(slot)) appendField(out, values, slot, *value);
            }
        }
    }
    return out;
}

std::string writeCsv(const ScenarioValues& values, const RecordKind& kind) {
    // The kind's key heads the record column; looksLikeCsv knows the text as CSV by it.
    std::string out(kind.key);
    for (const Field& field : kind.fields) out += "," + std::string(field.key);
    out += "\r\n";
    for (int record = 1; record <= kind.count; ++record) {
        out += std::to_string(record);
        for (const Field& field : kind.fields) {
            out += ',';
            const std::optional<FieldValue>& value = values.at(slotOf(kind, record, field));
            // The comma is already out, so a missing value leaves an empty cell and the later
            // columns stay under their headers.
            if (!value) continue;
            out += isName(*value) ? csvCell(cp437ToUtf8(std::get<std::string>(*value)))
                                  : std::to_string(std::get<long long>(*value));
        }
        out += "\r\n";
    }
    return out;
}

std::vector<Difference> differences(const ScenarioValues& from, const ScenarioValues& to) {
    std::vector<Difference> diffs;
    for (std::size_t slot = 0; slot < from.size(); ++slot) {
        const std::optional<FieldValue>& a = from.at(slot);
        const std::optional<FieldValue>& b = to.at(slot);
        // A field that only one side names is no difference. Slots are walked upwards, which gives
        // writeDiff the order it needs.
        if (a && b && *a != *b) diffs.push_back({slot, *a, *b});
    }
    return diffs;
}

std::string writeDiff(const std::vector<Difference>& diffs, const ScenarioValues& from, const ScenarioValues& to,
                      std::string_view fromName, std::string_view toName) {
    std::string out = "# From " + std::string(fromName) + " to " + std::string(toName) +
                      ": `voska-image apply` takes this patch; the old value\n# stands beside each new one.\n";
    const RecordKind* kind = nullptr;
    int record = 0;
    for (const Difference& diff : diffs) {
        const FieldRef ref = refOf(diff.slot);
        // A heading is written whenever the kind or the record changes, and the null kind makes
        // the first difference open one. The differences of a record must therefore stand
        // together: a list out of order would open the same table twice, which TOML does not
        // allow.
        if (ref.kind != kind || ref.record != record) {
            kind = ref.kind;
            record = ref.record;
            out += "\n# " + recordNote(to, *kind, record) + "\n" + tableHeading(*kind, record) + "\n";
        }
        out += std::string(ref.field->key) + " = " + tomlValue(diff.to) + "  # ";
        const std::string note = valueNote(to, diff.slot, diff.to);
        const std::string oldNote = valueNote(from, diff.slot, diff.from);
        // The new value's note goes before the old value, and the old note in brackets after it.
        // From 3 to 5 the line ends "= 5  # was 3" without notes, and "= 5  # new note, was 3 (old
        // note)" with both.
        if (!note.empty()) out += note + ", ";
        out += "was " + tomlValue(diff.from) + (oldNote.empty() ? "" : " (" + oldNote + ")") + "\n";
    }
    return out;
}

}  // namespace voska
