/*
 * Takes a mod out of an image by planning it in the Unapply direction. The mod is loaded before
 * the target is opened, the plan is made against the target's current bytes, and only an accepted
 * plan that is no dry run reaches the write.
 */
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ImageTarget.h"
#include "cli/Inputs.h"
#include "cli/ModMessages.h"
#include "scenario/ModApply.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpUnapply, read by runUnapply.
UnapplyArguments Given;

ImageTarget::Where whereOf(const UnapplyArguments& args) { return {args.image, args.output, args.dryRun}; }

}  // namespace

int unapply(const UnapplyArguments& args, Output& io) {
    if (!namesAreFine(whereOf(args), {args.mod}, "unapply", io)) return Trouble;
    const std::optional<Mod> mod = loadMod(args.mod, io);
    if (!mod) return nothingWritten(whereOf(args), io);
    ImageTarget target;
    if (!target.open(whereOf(args), io)) return Trouble;
    const ModPlan plan =
        planMod(*mod, target.current(), ModDirection::Unapply, conflictChoice(args.ours, args.theirs));
    // The plan's messages look names up by mod number; with a single mod the list holds one.
    const std::vector<std::string> files = {args.mod};
    // Told before the plan is accepted or not: a refusal needs its reasons, and a resolved
    // conflict still gets its warning.
    reportConflicts(io, files, *mod, plan, ModDirection::Unapply);
    if (!plan.accepted()) return nothingWritten(whereOf(args), io);
    if (args.dryRun) {
        showModPlan(io, files, *mod, plan);
        return Success;
    }
    return target.write(plan.changes, io);
}

void setUpUnapply(CLI::App& command) {
    Given = {};
    footer(command,
           "Each field still at the mod's value goes back to its base value; one changed since is a conflict.");
    fileArgument(command, "MOD", Given.mod, "the mod to take out; - reads standard input");
    fileArgument(command, "IMAGE", Given.image, "the scenario image to change");
    setUpWhere(command, Given.dryRun, Given.output);
    CLI::Option* ours = flag(command, "--ours", Given.ours, "on a conflict keep IMAGE's value, with a warning");
    CLI::Option* theirs =
        flag(command, "--theirs", Given.theirs, "on a conflict restore the mod's base value, with a warning");
    // The two answers to a conflict contradict each other, so the command line takes only one.
    excludes(ours, theirs);
}

int runUnapply(Output& io) { return unapply(Given, io); }

}  // namespace voska::cli
