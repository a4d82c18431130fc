#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Diagnostics.h"
#include "cli/FileNames.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "image/ImageFile.h"
#include "image/ImageFileLock.h"
#include "image/ImageModel.h"
#include "image/MemoryImage.h"
#include "scenario/Apply.h"
#include "scenario/TextForms.h"
#include "scenario/TextOrImage.h"
#include "text/PrintableText.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpApply, read by runApply.
ApplyArguments Given;

std::string fieldCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " field" : " fields"); }

int refused(Output& io, const std::string& image) {
    io.err << "voska-image: nothing is written to " << shownName(image) << '\n';
    return Trouble;
}

void showPlan(Output& io, const ApplyPlan& plan) {
    for (const Change& change : plan.changes) {
        io.out << slotPath(change.slot) << " = " << tomlValue(change.to) << "  # was " << tomlValue(change.from)
               << '\n';
    }
    io.out << fieldCount(plan.changes.size()) << " would change; nothing is written\n";
}

int reportFailure(Output& io, const std::string& image, const ApplyPlan& plan, const WriteOutcome& outcome) {
    io.err << "voska-image: cannot write " << shownName(image) << ": " << *outcome.failure << '\n';
    if (outcome.written == 0) {
        io.err << "voska-image: no field was written\n";
    } else {
        io.err << "voska-image: " << fieldCount(outcome.written) << " written before that:";
        for (std::size_t i = 0; i < outcome.written; ++i) io.err << ' ' << slotPath(plan.changes[i].slot);
        io.err << '\n';
    }
    return Trouble;
}

// The refusals before anything is read, each said: the image as standard
// input, standard input for two inputs, and the image, which is written,
// among the inputs or where the report goes.
bool filesAreFine(const ApplyArguments& args, Output& io) {
    if (args.image == StandardStream) {
        io.err << "voska-image: apply changes an image file in place; it cannot be standard input\n";
        return false;
    }
    std::vector<std::string> inputs = {args.patch};
    if (args.base) inputs.push_back(*args.base);
    return inputsReadOnce(inputs, io) && outputIsNoInput(args.image, inputs, io) &&
           outputIsNoInput({}, {args.image}, io);
}

// The image opened, for reading only on a dry run; false, with the reason
// said, when it cannot be.
bool openImageToChange(ImageFile& file, const ApplyArguments& args, Output& io) {
    file.open(args.image, args.dryRun ? SystemFile::Access::ReadOnly : SystemFile::Access::ReadWrite);
    if (!file.isOpen()) {
        io.err << "voska-image: cannot open " << shownName(args.image) << ": " << reasonOf(file.openError()) << '\n';
        return false;
    }
    return true;
}

int beingChanged(Output& io, const std::string& image) {
    io.err << "voska-image: " << shownName(image) << " is being changed by another program; nothing is written\n";
    return Trouble;
}

// The image read at once: a field read at a time would cost a system call
// for every field the patch names. Nothing, with the reason said, when it
// cannot be read or is no whole image: a short file would grow, and a text
// (a dump given as the image) would get bytes in its lines.
std::optional<MemoryImage> readImageToChange(ImageFile& file, const ApplyArguments& args, Output& io) {
    MemoryImage current = readWholeImage(file);
    if (file.errorCode() != errorCodes::Ok) {
        io.err << "voska-image: cannot read " << shownName(args.image) << ": " << reasonOf(file.errorCode()) << '\n';
        return std::nullopt;
    }
    const long long size = file.size();
    if (size < ImageSize) {
        io.err << "voska-image: " << shownName(args.image) << " holds " << size
               << " bytes; a scenario image holds at least " << ImageSize << '\n';
        refused(io, args.image);
        return std::nullopt;
    }
    if (isTextForm(current.bytes(), size > current.size())) {
        io.err << "voska-image: " << shownName(args.image)
               << " is text (a dump, a patch or a CSV), not a scenario image\n";
        refused(io, args.image);
        return std::nullopt;
    }
    return current;
}

// The plan's changes written, one write per field and one flush for them
// all, and told.
int writePlan(ImageFile& file, const std::string& image, const ApplyPlan& plan, Output& io) {
    file.setFlushEachWrite(false);
    const WriteOutcome outcome = writeChanges(file, plan.changes);
    if (outcome.failure) return reportFailure(io, image, plan, outcome);
    io.out << fieldCount(outcome.written) << " changed\n";
    // Told where it is read when standard output cannot take it: the
    // image has changed all the same.
    if (!io.out.flush()) {
        io.err << "voska-image: " << shownName(image) << " is changed all the same: " << fieldCount(outcome.written)
               << " written\n";
    }
    // Success even so, on purpose: the writes landed, and main, which
    // checks standard output to its close, makes the failed output trouble.
    return Success;
}

}  // namespace

int apply(const ApplyArguments& args, Output& io) {
    if (!filesAreFine(args, io)) return Trouble;
    const std::optional<Patch> patch = loadPatch(args.patch, io);
    if (!patch) return refused(io, args.image);
    std::optional<LoadedValues> base;
    if (args.base && !(base = loadImageOrText(*args.base, io))) return refused(io, args.image);
    ImageFile file;
    if (!openImageToChange(file, args, io)) return Trouble;
    // From the read the plan is made on to the flush, so that another
    // writer's fields never mix with these; a dry run takes none.
    const ImageFileLock lock(file);
    if (lock.refused()) return beingChanged(io, args.image);
    std::optional<MemoryImage> current = readImageToChange(file, args, io);
    if (!current) return Trouble;

    const ConflictChoice choice =
        args.ours ? ConflictChoice::Ours : (args.theirs ? ConflictChoice::Theirs : ConflictChoice::Refuse);
    const ApplyPlan plan = planApply(
        *patch, *current, {.exact = args.exact, .base = base ? &base->values : nullptr, .onConflict = choice});
    reportDiagnostics(io, args.patch, plan.warnings, "warning");
    reportDiagnostics(io, args.patch, plan.errors, "error");
    reportDiagnostics(io, args.patch, plan.conflicts, "conflict");
    if (!plan.accepted()) return refused(io, args.image);
    if (args.dryRun) {
        showPlan(io, plan);
        return Success;
    }
    return writePlan(file, args.image, plan, io);
}

void setUpApply(CLI::App& command) {
    Given = {};
    footer(command, "An empty CSV cell names nothing: its field is left as it is.");
    fileArgument(command, "PATCH", Given.patch, "the patch; - reads standard input");
    fileArgument(command, "IMAGE", Given.image, "the scenario image to change");
    flag(command, "-n,--dry-run", Given.dryRun, "print what would change and write nothing");
    flag(command, "--exact", Given.exact, "store every value as given (0-255, names that fit)");
    CLI::Option* base = optionalText(command, "--base", Given.base,
                                     "the dump or image the patch was made from, for a three-way merge: a field "
                                     "changed both here and in IMAGE is a conflict",
                                     "DUMP", "file");
    CLI::Option* ours = flag(command, "--ours", Given.ours, "on a conflict keep IMAGE's value, with a warning");
    needs(ours, base);
    CLI::Option* theirs = flag(command, "--theirs", Given.theirs, "on a conflict take PATCH's value, with a warning");
    needs(theirs, base);
    excludes(ours, theirs);
}

int runApply(Output& io) { return apply(Given, io); }

}  // namespace voska::cli
