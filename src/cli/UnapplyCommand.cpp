#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/FileNames.h"
#include "cli/ImageTarget.h"
#include "cli/Inputs.h"
#include "cli/ModMessages.h"
#include "cli/SameFile.h"
#include "scenario/ModApply.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpUnapply, read by runUnapply.
UnapplyArguments Given;

int refused(Output& io, const UnapplyArguments& args) {
    io.err << "voska-image: nothing is written to " << shownName(args.output.value_or(args.image)) << '\n';
    return Trouble;
}

// As apply's: the image neither standard input nor one of the inputs, and
// a copy neither standard output nor an input.
bool filesAreFine(const UnapplyArguments& args, Output& io) {
    if (args.image == StandardStream) {
        io.err << "voska-image: unapply changes an image file in place; it cannot be standard input\n";
        return false;
    }
    if (args.output && *args.output == StandardStream) {
        io.err << "voska-image: unapply -o names the file the new image goes to; it cannot be standard output\n";
        return false;
    }
    if (args.output && !outputIsNoInput(*args.output, {args.mod, args.image}, io)) return false;
    return outputIsNoInput(args.image, {args.mod}, io) && outputIsNoInput({}, {args.image}, io);
}

}  // namespace

int unapply(const UnapplyArguments& args, Output& io) {
    if (!filesAreFine(args, io)) return Trouble;
    const std::optional<Mod> mod = loadMod(args.mod, io);
    if (!mod) return refused(io, args);
    ImageTarget target;
    if (!target.open({args.image, args.output, args.dryRun}, io)) return Trouble;
    const ConflictChoice choice =
        args.ours ? ConflictChoice::Ours : (args.theirs ? ConflictChoice::Theirs : ConflictChoice::Refuse);
    const ModPlan plan = planMod(*mod, target.current(), ModDirection::Unapply, choice);
    const std::vector<std::string> files = {args.mod};
    reportConflicts(io, files, *mod, plan, ModDirection::Unapply);
    if (!plan.accepted()) return refused(io, args);
    if (args.dryRun) {
        showModPlan(io, files, *mod, plan);
        return Success;
    }
    return target.write(plan.changes, io);
}

void setUpUnapply(CLI::App& command) {
    Given = {};
    footer(command, "Each field still at the mod's value goes back to its base value; one changed since is a conflict.");
    fileArgument(command, "MOD", Given.mod, "the mod to take out; - reads standard input");
    fileArgument(command, "IMAGE", Given.image, "the scenario image to change");
    CLI::Option* dryRun = flag(command, "-n,--dry-run", Given.dryRun, "print what would change and write nothing");
    CLI::Option* output = optionalText(command, "-o,--output", Given.output,
                                       "write the changed image to FILE, a new file that replaces the old one once "
                                       "complete, and leave IMAGE as it is",
                                       "FILE", "file");
    excludes(dryRun, output);
    CLI::Option* ours = flag(command, "--ours", Given.ours, "on a conflict keep IMAGE's value, with a warning");
    CLI::Option* theirs =
        flag(command, "--theirs", Given.theirs, "on a conflict restore the mod's base value, with a warning");
    excludes(ours, theirs);
}

int runUnapply(Output& io) { return unapply(Given, io); }

}  // namespace voska::cli
