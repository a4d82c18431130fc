/*
 * Holds the program's commands as one constant table and answers questions about it: the rows
 * themselves, whether a name is a command, and the names joined for a message. The checks on the
 * rows run while the program is compiled, so a malformed name, a repeated name or an empty summary
 * stops the build. The lookups walk the table in row order, so a new row reaches all of them
 * without another edit.
 */
#include "cli/CommandTable.h"

#include <algorithm>
#include <array>

namespace voska::cli {

namespace {

// The array's size follows from the rows. A row's set-up and run must belong to the same command,
// since the run reads the arguments its set-up bound; the set-ups share one signature, as do the
// runs, so the compiler accepts a mismatched pair.
constexpr std::array Commands = {
    Command{"dump", "Write every field of IMAGE as TOML (or one record kind as CSV); - reads standard input.",
            setUpDump, runDump},
    Command{"apply",
            "Write the fields PATCH names (a dump or part of one, TOML or CSV, an image), or one or more mods, into "
            "IMAGE, in place.",
            setUpApply, runApply},
    Command{"diff", "Print the fields in which A and B (images or dumps) differ, as a patch from A to B.",
            setUpDiff, runDiff},
    Command{"check", "List every stored value in IMAGE out of the editor's ranges, and every code that names nothing.",
            setUpCheck, runCheck},
    Command{"layout", "Print the field map: each field's key, offset, stride, records, width, range and meaning.",
            setUpLayout, runLayout},
    Command{"report",
            "Write the scenario IMAGE as one HTML page with tables and charts; with B, the page of what changed from "
            "IMAGE to B.",
            setUpReport, runReport},
    Command{"mod",
            "Write a mod: the fields in which MODDED differs from BASE (two images), each with its base value, under "
            "the mod's name.",
            setUpMod, runMod},
    Command{"unapply",
            "Take MOD out of IMAGE, in place: each field still at the mod's value goes back to its base value.",
            setUpUnapply, runUnapply},
    Command{"status", "Say of each MOD whether IMAGE holds it: applied, partly applied (which fields differ), or not.",
            setUpStatus, runStatus},
    Command{"merge", "Merge THEIRS into OURS, two images changed from BASE, field by field: git's merge driver.",
            setUpMerge, runMerge},
    Command{"textconv", "Print FILE as git's diff driver shows it: an image's dump, or one line for any other file.",
            setUpTextconv, runTextconv},
};

// Lower-case letters, and hyphens between them: one word to the shell, to
// its completion and to the manual page, and never taken for an option.
constexpr bool isWord(std::string_view name) {
    // Emptiness is tested first because front() and back() need a character. "dump" passes,
    // "-dump" fails at its first character and "Dump" at the letter range.
    return !name.empty() && name.front() != '-' && name.back() != '-' &&
           std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

constexpr bool namesAreWords() {
    return std::all_of(Commands.begin(), Commands.end(), [](const Command& c) { return isWord(c.name); });
}

constexpr bool namesAreDistinct() {
    for (std::size_t i = 0; i < Commands.size(); ++i) {
        // Stopping j below i compares each pair once and never a row with itself, which would
        // always match.
        for (std::size_t j = 0; j < i; ++j) {
            if (Commands[i].name == Commands[j].name) return false;
        }
    }
    return true;
}

// A row without its set-up or run would name a null function; GCC cannot
// compare a function's address with null at compile time under the
// sanitizers, so those are checked where the table is read
// (CommandTable.EveryRowIsWhole).
constexpr bool rowsAreWhole() {
    return std::all_of(Commands.begin(), Commands.end(), [](const Command& c) { return !c.summary.empty(); });
}

static_assert(namesAreWords(), "a command's name is a word of lower-case letters and inner hyphens");
static_assert(namesAreDistinct(), "two commands share a name");
static_assert(rowsAreWhole(), "a command without its summary");

}  // namespace

// The span views an array of static lifetime, so it stays valid for as long as the program runs.
std::span<const Command> commandTable() { return Commands; }

// The match is exact and case-sensitive: "dump" is found, "Dump" and "dum" are not.
bool isCommand(std::string_view name) {
    return std::any_of(Commands.begin(), Commands.end(), [name](const Command& c) { return c.name == name; });
}

std::string commandList() {
    std::string list;
    // An empty list marks the first name, which gets no separator: "dump", then "dump, apply".
    for (const Command& command : Commands) list += (list.empty() ? "" : ", ") + std::string(command.name);
    return list;
}

}  // namespace voska::cli
