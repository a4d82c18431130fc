/*
 * Applies either one patch or a series of mods to a scenario image, planning every change before
 * any is written. apply checks the names, loads all inputs and hands them to applyPatch or
 * applyMods; each of these opens the target, plans, reports, and ends in a refusal, a dry-run
 * listing or one write. setUpApply must run before the command line is parsed, since it binds the
 * options to Given, which runApply then reads.
 */
#include <algorithm>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Diagnostics.h"
#include "cli/FileNames.h"
#include "cli/ImageTarget.h"
#include "cli/Inputs.h"
#include "cli/ModMessages.h"
#include "cli/SameFile.h"
#include "image/ImageModel.h"
#include "scenario/Apply.h"
#include "scenario/ModApply.h"
#include "scenario/ModFold.h"
#include "scenario/TextForms.h"
#include "text/Counted.h"
#include "text/PrintableText.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpApply, read by runApply.
ApplyArguments Given;

// Ends a run whose input could not be loaded or whose plan was not accepted; what nothingWritten
// returns becomes the exit status.
int refused(Output& io, const ApplyArguments& args) { return nothingWritten({args.image, args.output}, io); }

int usage(Output& io, const std::string& message) {
    io.err << "voska-image: " << message << '\n';
    return Trouble;
}

ImageTarget::Where whereOf(const ApplyArguments& args) { return {args.image, args.output, args.dryRun}; }

ConflictChoice choiceOf(const ApplyArguments& args) { return conflictChoice(args.ours, args.theirs); }

// The refusals before anything is read, each said: standard input for two
// inputs, and what namesAreFine refuses.
bool filesAreFine(const ApplyArguments& args, Output& io) {
    std::vector<std::string> inputs = args.patches;
    if (args.base) inputs.push_back(*args.base);
    return fewEnoughMods(args.patches.size(), io) && inputsReadOnce(inputs, io) &&
           namesAreFine(whereOf(args), inputs, "apply", io);
}

void showPlan(Output& io, const ApplyPlan& plan) {
    for (const Change& change : plan.changes) {
        io.out << slotPath(change.slot) << " = " << tomlValue(change.to) << "  # was " << tomlValue(change.from)
               << '\n';
    }
    io.out << countedFields(plan.changes.size()) << " would change; nothing is written\n";
}

// A patch, or an image as one: written as the editors would store its
// values, or merged three ways with --base.
int applyPatch(const ApplyArguments& args, const LoadedChange& change, Output& io) {
    if (args.laterWins) return usage(io, "--later-wins decides between mods; " + shownName(args.patches[0]) +
                                             " is no mod");
    if ((args.ours || args.theirs) && !args.base) {
        return usage(io, std::string(args.ours ? "--ours" : "--theirs") +
                             " resolves conflicts, which a patch meets only with --base; a mod meets them without");
    }
    std::optional<LoadedValues> base;
    // The assignment sits in the condition: without --base, base stays empty and the run goes on,
    // while a base that fails to load ends it before the image is opened.
    if (args.base && !(base = loadImageOrText(*args.base, io))) return refused(io, args);
    ImageTarget target;
    if (!target.open(whereOf(args), io)) return Trouble;
    // The plan is given a pointer into base, so base must outlive this call; null tells planApply
    // that there is none.
    const ApplyPlan plan =
        planApply(change.patch, target.current(),
                  {.exact = args.exact, .base = base ? &base->values : nullptr, .onConflict = choiceOf(args)});
    const std::string& patch = args.patches[0];
    // All three lists are printed before the plan is judged, so warnings show even when errors or
    // conflicts then refuse the patch.
    reportDiagnostics(io, patch, plan.warnings, "warning");
    reportDiagnostics(io, patch, plan.errors, "error");
    reportDiagnostics(io, patch, plan.conflicts, "conflict");
    if (!plan.accepted()) return refused(io, args);
    // Tested after acceptance, so a dry run is refused for the same plans as a real one.
    if (args.dryRun) {
        showPlan(io, plan);
        return Success;
    }
    return target.write(plan.changes, io);
}

// Mods, one or several: folded in order into one, which meets the image
// field by field, all or nothing.
int applyMods(const ApplyArguments& args, std::vector<LoadedChange>& changes, Output& io) {
    // changes and args.patches run in step, one entry for each name, so index i finds the file to
    // blame. A patch among mods, or two patches, ends here.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].kind == LoadedChange::Kind::Mod) continue;
        return usage(io, shownName(args.patches[i]) + " is " +
                             (changes[i].kind == LoadedChange::Kind::Image ? "an image" : "a patch") +
                             ", not a mod: apply takes several mods at once, or one patch");
    }
    if (args.base) return usage(io, "--base is for patches: a mod holds the base value of each of its fields");
    if (args.exact) return usage(io, "--exact is for patches: a mod's values are stored exactly as it holds them");
    std::vector<Mod> mods;
    // The mods are moved out, so change.mod must not be relied on afterwards. Their order stays
    // that of the command line, which --later-wins depends on.
    for (LoadedChange& change : changes) mods.push_back(std::move(change.mod));
    const ModFold fold = foldMods(mods, args.laterWins);
    ImageTarget target;
    if (!target.open(whereOf(args), io)) return Trouble;
    // Reported here and not straight after folding because the report needs the image's current
    // values. Collisions are listed even when the fold is accepted.
    if (!fold.collisions.empty()) reportCollisions(io, args.patches, args.image, fold, target.current());
    if (!fold.accepted()) return refused(io, args);
    tellBases(io, mods, args.patches, args.image, target.current().bytes(), target.whole());
    const ModPlan plan = planMod(fold.mod, target.current(), ModDirection::Apply, choiceOf(args));
    reportConflicts(io, args.patches, fold.mod, plan, ModDirection::Apply);
    if (!plan.accepted()) return refused(io, args);
    if (args.dryRun) {
        showModPlan(io, args.patches, fold.mod, plan);
        return Success;
    }
    return target.write(plan.changes, io);
}

}  // namespace

int apply(const ApplyArguments& args, Output& io) {
    if (!filesAreFine(args, io)) return Trouble;
    std::vector<LoadedChange> changes;
    for (const std::string& patch : args.patches) {
        std::optional<LoadedChange> change = loadChange(patch, io);
        if (!change) return refused(io, args);
        changes.push_back(std::move(*change));
    }
    const bool anyMod = std::any_of(changes.begin(), changes.end(),
                                    [](const LoadedChange& c) { return c.kind == LoadedChange::Kind::Mod; });
    // A single patch or image goes to applyPatch and everything else to applyMods, including a
    // patch beside a mod or two patches, which are refused there by name.
    if (anyMod || changes.size() > 1) return applyMods(args, changes, io);
    return applyPatch(args, changes[0], io);
}

void setUpApply(CLI::App& command) {
    // Clears what an earlier set-up left behind. The options below hold references into Given,
    // which outlives the parsing because it is a global.
    Given = {};
    footer(command,
           "PATCH is a dump or a part of one (TOML or CSV), an image, or a mod; several mods apply in order, all or "
           "nothing. An empty CSV cell names nothing: its field is left as it is.");
    // The last name is handed on to IMAGE: "a.toml b.toml X.IMG" leaves two patches and X.IMG as
    // the image.
    filesThenFile(command, "PATCH", Given.patches,
                  "the patch, an image, or mods in the order they apply; - reads standard input", "IMAGE",
                  Given.image, "the scenario image to change");
    setUpWhere(command, Given.dryRun, Given.output);
    flag(command, "--exact", Given.exact, "store every value of a patch as given (0-255, names that fit)");
    optionalText(command, "--base", Given.base,
                 "the dump or image the patch was made from, for a three-way merge: a field changed both here and "
                 "in IMAGE is a conflict (a mod holds its own base)",
                 "DUMP", "file");
    CLI::Option* ours =
        flag(command, "--ours", Given.ours, "on a conflict keep IMAGE's value, with a warning (a patch needs --base)");
    CLI::Option* theirs = flag(command, "--theirs", Given.theirs,
                               "on a conflict take the patch's or the mod's value, with a warning");
    // Giving both is refused while parsing, so choiceOf meets at most one of them from the command
    // line.
    excludes(ours, theirs);
    flag(command, "--later-wins", Given.laterWins,
         "where two mods set a field to different values, take the later mod's instead of refusing");
}

int runApply(Output& io) { return apply(Given, io); }

}  // namespace voska::cli
