#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/FileNames.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "scenario/OutsideBytes.h"
#include "scenario/TextForms.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpDiff, read by runDiff.
DiffArguments Given;

}  // namespace

int diff(const DiffArguments& args, Output& io) {
    if (!inputsReadOnce({args.from, args.to}, io) || !outputIsNoInput({}, {args.from, args.to}, io)) return Trouble;
    const std::optional<LoadedValues> from = loadImageOrText(args.from, io);
    if (!from) return Trouble;
    const std::optional<LoadedValues> to = loadImageOrText(args.to, io);
    if (!to) return Trouble;
    const std::vector<Difference> diffs = differences(from->values, to->values);
    // Two images also differ in the bytes no field shows; a text has none.
    const bool images = !from->isText && !to->isText;
    const std::vector<ByteRun> runs = images ? unshownDifferences(from->bytes, to->bytes) : std::vector<ByteRun>{};
    if (diffs.empty() && runs.empty()) return Success;
    // The names stand in the patch's comment lines, which apply reads
    // again: printable, so that a newline in a name adds no line.
    io.out << writeDiff(diffs, from->values, to->values, shownName(args.from), shownName(args.to));
    if (images) io.out << writeOutsideComment(runs, args.everyByteRun);
    return Found;
}

void setUpDiff(CLI::App& command) {
    Given = {};
    fileArgument(command, "A", Given.from, "an image or a dump");
    fileArgument(command, "B", Given.to, "an image or a dump");
    flag(command, "--bytes", Given.everyByteRun, "list every run of bytes no field shows that differ (offset, length)");
}

int runDiff(Output& io) { return diff(Given, io); }

}  // namespace voska::cli
