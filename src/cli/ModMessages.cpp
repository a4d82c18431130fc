/*
 * Turns the results of planning, folding and checking mods into lines for the terminal. Conflicts
 * and collisions go to standard error, while notes on bases and the dry-run plan go to standard
 * output. The long lists stop at ListedErrors and end with a count of the rest. File names are
 * looked up by a mod's number, so `files` must keep the order in which the mods were numbered. The
 * caller's image is only read: tellBases tries the mods out on a MemoryImage of its own.
 */
#include "cli/ModMessages.h"

#include <algorithm>
#include <ostream>

#include "cli/FileNames.h"
#include "cli/TextTable.h"
#include "image/FieldAccess.h"
#include "image/MemoryImage.h"
#include "scenario/ExactValue.h"
#include "system/digest/Sha256.h"
#include "text/Counted.h"
#include "text/PrintableText.h"

namespace voska::cli {

namespace {


// A file as a column's heading: printable, and cut when long.
std::string heading(const std::string& file) { return printableExcerpt(inputName(file), 40); }

// A digest's first digits, enough to tell two apart in a line.
std::string shortDigest(const std::string& digest) { return digest.substr(0, 12) + "\xe2\x80\xa6"; }

void more(Output& io, std::size_t unlisted, const char* one, const char* many) {
    if (unlisted > 0) io.err << "voska-image: ... and " << counted(unlisted, one, many) << " more\n";
}

// How many of a mod's fields hold its base in the image, and how many its
// value already.
std::string foundBases(const Mod& mod, ImageBytes& image) {
    // A field whose base equals its value counts once, as found. Of three fields holding base,
    // value and something else, the text is "1 of its 3 fields found their base value, 1 holds its
    // value already"; the third is in neither count.
    std::size_t found = 0;
    std::size_t there = 0;
    for (const ModField& field : mod.fields) {
        const FieldValue held = readExact(image, field.slot);
        found += held == field.base ? 1 : 0;
        there += held == field.value && held != field.base ? 1 : 0;
    }
    std::string text = std::to_string(found) + " of its " + counted(mod.fields.size(), "field", "fields") + " found " +
                       (mod.fields.size() == 1 ? "its" : "their") + " base value";
    if (there > 0) text += ", " + std::to_string(there) + (there == 1 ? " holds" : " hold") + " its value already";
    return text;
}

}  // namespace

std::string modTitle(const Mod& mod, const std::string& file) {
    std::string title = quotedText(mod.info.name);
    if (!mod.info.version.empty()) title += " " + printableExcerpt(mod.info.version, ExcerptLength);
    return title + " (" + shownName(file) + ")";
}

void reportConflicts(Output& io, const std::vector<std::string>& files, const Mod& mod, const ModPlan& plan,
                     ModDirection direction) {
    // Under Refuse a conflict stops the work; with the other choices it has been resolved, so the
    // same line is only a warning.
    const char* kind = plan.choice == ConflictChoice::Refuse ? "conflict" : "warning";
    std::size_t listed = 0;
    for (const ModStep& step : plan.steps) {
        if (step.merge != FieldMerge::Conflict) continue;
        // Counting goes on past the limit so that the last line knows the total: with a limit of
        // 3, five conflicts would give three lines and then "2 conflicts more".
        if (++listed > ListedErrors) continue;
        const ModField& field = mod.fields[step.field];
        io.err << shownName(files.at(field.valueMod)) << ':' << field.at.line << ':' << field.at.column << ": "
               << kind << ": " << printableText(conflictText(mod, step, direction, plan.choice)) << '\n';
    }
    if (listed > ListedErrors) more(io, listed - ListedErrors, "conflict", "conflicts");
}

void reportCollisions(Output& io, const std::vector<std::string>& files, const std::string& image,
                      const ModFold& fold, ImageBytes& current) {
    const std::size_t n = fold.collisions.size();
    io.err << "voska-image: " << counted(n, "field is", "fields are")
           << " set to different values by mods not made one on top of the other; "
           << (fold.laterWins ? "the later mod's value is taken (--later-wins)"
                              : "nothing is written (--later-wins takes the later mod's value)")
           << ":\n";
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> top = {"field"};
    for (const std::string& file : files) top.push_back(heading(file));
    top.push_back(heading(image));
    rows.push_back(std::move(top));
    for (std::size_t i = 0; i < std::min(n, ListedErrors); ++i) {
        const Collision& collision = fold.collisions[i];
        // Cell 0 is the field, cells 1 to files.size() the mods, and the last the image. With two
        // mods a row has four cells: mod 1's value goes to cell 2 and the image's to cell 3. A mod
        // that does not set the field keeps its "-".
        std::vector<std::string> row(files.size() + 2, "-");
        row[0] = slotPath(collision.slot);
        for (const Collision::Setting& setting : collision.settings) row[setting.mod + 1] = exactToml(setting.value);
        row.back() = exactToml(readExact(current, collision.slot));
        rows.push_back(std::move(row));
    }
    io.err << alignedColumns(rows);
    if (n > ListedErrors) more(io, n - ListedErrors, "collision", "collisions");
}

void tellBases(Output& io, std::span<const Mod> mods, const std::vector<std::string>& files,
               const std::string& image, const std::string& bytes, bool whole) {
    const bool based = std::any_of(mods.begin(), mods.end(), [](const Mod& m) { return !m.info.baseSha256.empty(); });
    if (!based) return;
    // The digest of a file's first part could not match one taken over a whole image, so nothing
    // is compared.
    if (!whole) {
        io.out << shownName(image) << " is too long for its SHA-256 to be compared with the mods' bases\n";
        return;
    }
    // A mod's base is the image, or the image as the mods before it in the
    // list leave it (a mod made on top of another).
    const std::string start = sha256Hex(bytes);
    // `meets` is the image as the mod at hand finds it: it starts as the image and takes on each
    // mod's values once that mod has been checked.
    MemoryImage meets(bytes);
    for (std::size_t m = 0; m < mods.size(); ++m) {
        const Mod& mod = mods[m];
        const std::string& base = mod.info.baseSha256;
        // For the first mod `meets` still equals the image, so `start` settles it and no second
        // digest is taken. A second mod made on the image with the first mod in it has a base
        // unlike `start` but equal to the digest of `meets`, and so gets no line.
        if (!base.empty() && base != start && (m == 0 || base != sha256Hex(meets.bytes()))) {
            // The digest shown is that of the image as given, but the fields are counted in
            // `meets`, with the earlier mods' values in place.
            io.out << modTitle(mod, files[m]) << " was made on another image than " << shownName(image)
                   << " (its base's SHA-256 " << shortDigest(base) << ", the image's " << shortDigest(start)
                   << "): " << foundBases(mod, meets) << '\n';
        }
        // This comes after the check, or the mod would be compared with an image already holding
        // its own values. It also runs for a mod that names no base, since the next one may be
        // made on top of it.
        for (const ModField& field : mod.fields) {
            const FieldRef ref = refOf(field.slot);
            writeField(meets, *ref.field, ref.record, field.value);
        }
    }
}

void showModPlan(Output& io, const std::vector<std::string>& files, const Mod& mod, const ModPlan& plan) {
    for (const ModStep& step : plan.steps) {
        const ModField& field = mod.fields[step.field];
        const std::string path = slotPath(field.slot);
        const std::string from = " (" + shownName(files.at(field.valueMod)) + ")";
        // The new value is taken from the plan's changes, not from the mod. A Take step relies on
        // a change for its slot being there, as its result is used without a test.
        const auto written = std::find_if(plan.changes.begin(), plan.changes.end(),
                                          [&](const Change& change) { return change.slot == field.slot; });
        const std::string image = exactToml(step.image);
        switch (step.merge) {
        case FieldMerge::Take:
            io.out << path << " = " << exactToml(written->to) << "  # was " << image << from << '\n';
            break;
        case FieldMerge::Present:
            io.out << path << " = " << image << "  # already" << from << '\n';
            break;
        case FieldMerge::Unchanged:
            io.out << path << " = " << image << "  # left as it is: the mod's value is its base" << from << '\n';
            break;
        case FieldMerge::Conflict:
            // Whether a change exists tells the two resolutions apart: with one the mod's side
            // won, without one the image's value stays. A plan still refused for its conflicts
            // would read as --ours here, so it must be turned away before this is called.
            if (written != plan.changes.end()) {
                io.out << path << " = " << exactToml(written->to) << "  # was " << image << ", a conflict (--theirs)"
                       << from << '\n';
            } else {
                io.out << path << " = " << image << "  # kept, a conflict (--ours)" << from << '\n';
            }
            break;
        }
    }
    // Counts changes, not steps: fields already at the value or kept as they are do not add to it.
    io.out << counted(plan.changes.size(), "field", "fields") << " would change; nothing is written\n";
}

}  // namespace voska::cli
