/*
 * Builds the page that lists what changed between two sets of scenario values, either two files
 * compared or a mod and what it is made on. modPage takes the list from differences, writes the
 * title, what the mod says of itself and a summary, then walks the list once, opening a section
 * per kind and a table per record. Grouping looks at neighbours only, so the differences of one
 * record must stand together in the list. The helpers return finished HTML, so text from files is
 * escaped inside them and not again by their callers.
 */
#include <algorithm>

#include "image/ImageModel.h"
#include "report/Charts.h"
#include "report/Columns.h"
#include "report/Held.h"
#include "report/Html.h"
#include "report/Page.h"
#include "report/ScenarioReport.h"
#include "scenario/TextForms.h"
#include "scenario/ValueNotes.h"
#include "text/Cp437.h"
#include "text/Markup.h"

namespace voska::report {

namespace {

using html::number;

std::string plural(std::size_t n, std::string_view one, std::string_view many) {
    return number(static_cast<long long>(n)) + " " + std::string(n == 1 ? one : many);
}

// A value as the page shows it: a name as text, a code as what it stands
// for with the code beside it (as the scenario's tables show it), a number
// with its note ("1943") when it has one.
std::string shown(const ScenarioValues& values, std::size_t slot, const FieldValue& value) {
    // Names are held as CP437 bytes, so they are turned into UTF-8 first and escaped after; the
    // quotes are entities and must stay outside the escaping.
    if (isName(value)) return "&#8220;" + escapeMarkup(cp437ToUtf8(std::get<std::string>(value))) + "&#8221;";
    const std::string note = valueNote(values, slot, value);
    const std::string text = number(std::get<long long>(value));
    if (note.empty()) return text;
    if (refOf(slot).field->code != FieldCode::None) return escapeMarkup(note) + " <span class=\"code\">" + text + "</span>";
    return text + " <span class=\"code\">" + escapeMarkup(note) + "</span>";
}

// The change of an amount is drawn to scale with its difference; a code is
// no amount (arrival "Sep 1944" to the start is no "-221"), so a coded
// field's row gives only its two meanings.
std::string changeCell(const Difference& d, const Field& field) {
    // Names are handled first because std::get for a number throws on a value that holds a string.
    if (isName(d.from) || isName(d.to)) return "renamed";
    if (field.code != FieldCode::None) return "changed";
    const long long old = std::get<long long>(d.from);
    const long long now = std::get<long long>(d.to);
    // The scale stretches when a value lies above the field's range, so neither mark outgrows it:
    // a high of 100 with 120 before and 90 after gives a full length of 120.
    const long long full = std::max<long long>({field.range.high, old, now});
    // Only a rise needs its sign written, as number gives a fall its own minus: 120 to 90 reads
    // -30, and 90 to 120 reads +30.
    return charts::changeBar(old, now, full) + " " + (now > old ? "+" : "") + number(now - old);
}

std::string changeRow(const Difference& d, const ScenarioValues& from, const ScenarioValues& to) {
    const FieldRef ref = refOf(d.slot);
    return "<tr><th scope=\"row\">" + escapeMarkup(labelOf(*ref.kind, *ref.field)) + "</th><td>" +
           shown(from, d.slot, d.from) + "</td><td>" + shown(to, d.slot, d.to) + "</td><td>" + changeCell(d, *ref.field) +
           "</td></tr>\n";
}

// A side that is a partial dump or a patch: only the fields both hold are
// compared, and the page says so rather than let the rest look unchanged.
std::string heldLine(const ScenarioValues& values, std::string_view name) {
    const std::size_t held = heldCount(values);
    if (held == values.size()) return {};
    return "<li>" + html::isolatedName(name) + " holds " + number(static_cast<long long>(held)) + " of the " +
           plural(values.size(), "field", "fields") + "; the others are " + std::string(NotHeld) + " and are not compared</li>";
}

// What the mod says of itself, each text of the file isolated as a file
// name is; a description keeps its lines.
std::string modSection(const ModSide& mod, std::string_view fromName) {
    const ModInfo& info = mod.info;
    std::string out = "<section id=\"mod\"><h2>The mod</h2><dl class=\"mod\">";
    // Leaves out a term whose value is empty. isolatedName puts bdi tags around even an empty
    // text, so the optional texts below are tested before they are wrapped.
    const auto item = [&out](std::string_view term, const std::string& value) {
        if (!value.empty()) out += "<dt>" + std::string(term) + "</dt><dd>" + value + "</dd>";
    };
    item("Name", html::isolatedName(info.name));
    if (!info.version.empty()) item("Version", html::isolatedName(info.version));
    if (!info.author.empty()) item("Author", html::isolatedName(info.author));
    if (!info.description.empty()) {
        std::string lines;
        std::size_t start = 0;
        while (start <= info.description.size()) {
            // At the last line find gives npos, which min cuts to the text's size, and start then
            // passes the size and ends the loop. For the letters a and b with a line break
            // between, the pieces are 0 to 1 and 2 to 3; a closing line break yields one more,
            // empty line.
            const std::size_t end = std::min(info.description.find('\n', start), info.description.size());
            lines += (start == 0 ? "" : "<br>") + html::isolatedName(info.description.substr(start, end - start));
            start = end + 1;
        }
        item("Description", lines);
    }
    std::string base = info.baseSha256.empty()
                           ? std::string("not named")
                           : "the image of SHA-256 <code>" + escapeMarkup(info.baseSha256) + "</code>";
    // The two digests are compared only when the mod names one and the other is at hand. A match
    // names the file; a mismatch also gives the file's own digest, so the reader can tell the
    // images apart.
    if (mod.baseDigest && !info.baseSha256.empty()) {
        base += *mod.baseDigest == info.baseSha256
                    ? ", which is " + html::isolatedName(fromName)
                    : "; not " + html::isolatedName(fromName) + ", whose SHA-256 is <code>" +
                          escapeMarkup(*mod.baseDigest) + "</code>";
    }
    item("Made on", base);
    if (!info.programVersion.empty()) item("Written by", "voska-image " + html::isolatedName(info.programVersion));
    return out + "</dl></section>\n";
}

std::string summary(const std::vector<Difference>& diffs, const std::optional<std::vector<ByteRun>>& outside,
                    const ScenarioValues& from, const ScenarioValues& to, std::string_view fromName,
                    std::string_view toName, bool isMod) {
    // Counts a record wherever the kind or the record number differs from the difference before:
    // aircraft 3, aircraft 3 again, aircraft 5 and target 5 make 3 records. The null kind makes
    // the first one count.
    std::size_t records = 0;
    const RecordKind* kind = nullptr;
    int record = 0;
    for (const Difference& d : diffs) {
        const FieldRef ref = refOf(d.slot);
        if (ref.kind != kind || ref.record != record) ++records;
        kind = ref.kind;
        record = ref.record;
    }
    std::string out = "<section id=\"summary\"><h2>Summary</h2><ul><li>" +
                      plural(diffs.size(), "field changed", "fields changed") + ", in " +
                      plural(records, "record", "records") + "</li>" +
                      (isMod ? "" : heldLine(from, fromName) + heldLine(to, toName)) + "<li>";
    if (isMod) {
        out += "Bytes no field shows: in no mod, which holds fields only";
    } else if (outside) {
        // The total is of bytes, the count at the end of runs: runs of 3 and 5 bytes read as 8
        // bytes in 2 runs.
        std::size_t bytes = 0;
        for (const ByteRun& run : *outside) bytes += run.length;
        out += plural(bytes, "byte", "bytes") + " no field shows " + (bytes == 1 ? "differs" : "differ") +
               " (outside every field, or in a name after its NUL)";
        if (bytes > 0) out += ", in " + plural(outside->size(), "run", "runs");
    } else {
        out += "Bytes no field shows: not compared (a side is a dump, which holds only the fields)";
    }
    return out + "</li></ul><p class=\"legend\"><span class=\"old\"></span> before &#160; <span class=\"new\"></span> "
                 "after, each on the scale of the field's highest value</p></section>\n";
}

}  // namespace

std::string modPage(const ScenarioValues& from, const ScenarioValues& to, std::string_view fromName,
                    std::string_view toName, const std::optional<std::vector<ByteRun>>& outside,
                    const std::optional<ModSide>& mod) {
    const std::vector<Difference> diffs = differences(from, to);
    std::string out;
    // Without a mod the title names both files; with one it names the mod, and adds the file it is
    // shown on only when the two names differ.
    if (!mod) {
        out = pageStart({{"Changes from "}, {fromName, true}, {" to "}, {toName, true}});
    } else if (fromName == toName) {
        out = pageStart({{"The mod "}, {mod->info.name, true}}) + modSection(*mod, fromName);
    } else {
        out = pageStart({{"The mod "}, {mod->info.name, true}, {" on "}, {fromName, true}}) +
              modSection(*mod, fromName);
    }
    out += summary(diffs, outside, from, to, fromName, toName, mod.has_value());
    const RecordKind* kind = nullptr;
    int record = 0;
    for (const Difference& d : diffs) {
        const FieldRef ref = refOf(d.slot);
        // A new kind or record first closes what is open: the table in either case, the section
        // only when the kind changes. The null kind marks that nothing is open yet, so the first
        // difference closes nothing.
        if (ref.kind != kind || ref.record != record) {
            if (kind != nullptr) out += "</tbody></table>\n";
            if (ref.kind != kind) {
                if (kind != nullptr) out += "</section>\n";
                out += "<section class=\"kind\" id=\"" + std::string(ref.kind->key) + "\"><h2>" +
                       escapeMarkup(ref.kind->title) + "</h2>\n";
            }
            // The record as it is now: a renamed aircraft goes by its new name.
            if (!ref.kind->single()) out += "<h3>" + escapeMarkup(recordNote(to, *ref.kind, ref.record)) + "</h3>\n";
            out += "<table class=\"changes\"><thead><tr><th scope=\"col\">Field</th><th scope=\"col\">Before</th><th scope=\"col\">After</th>"
                   "<th scope=\"col\">Change</th></tr></thead><tbody>\n";
            kind = ref.kind;
            record = ref.record;
        }
        out += changeRow(d, from, to);
    }
    if (kind != nullptr) out += "</tbody></table>\n</section>\n";
    if (diffs.empty()) {
        // A partial side cannot vouch for the fields it lacks, so the broad sentence is kept for
        // two full sets.
        const bool whole = heldCount(from) == from.size() && heldCount(to) == to.size();
        out += whole ? "<p>No field differs.</p>\n" : "<p>No field that both hold differs.</p>\n";
    }
    return out + pageEnd();
}

}  // namespace voska::report
