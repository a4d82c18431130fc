#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/FileNames.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "cli/TextOutput.h"
#include "report/ScenarioReport.h"
#include "scenario/OutsideBytes.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpReport, read by runReport.
ReportArguments Given;

}  // namespace

int report(const ReportArguments& args, Output& io) {
    std::vector<std::string> inputs = {args.image};
    if (args.modded) inputs.push_back(*args.modded);
    if (!inputsReadOnce(inputs, io) || !outputIsNoInput(args.output, inputs, io)) return Trouble;
    TextOutput output;
    if (!output.open(args.output, io)) return Trouble;
    const std::optional<LoadedValues> from = loadImageOrText(args.image, io);
    if (!from) return Trouble;
    if (!args.modded) {
        return output.write(report::scenarioPage(from->values, inputName(args.image)), io) ? Success : Trouble;
    }

    const std::optional<LoadedValues> to = loadImageOrText(*args.modded, io);
    if (!to) return Trouble;
    // The bytes no field shows, counted as diff counts them, when both are images.
    std::optional<std::vector<ByteRun>> outside;
    if (!from->isText && !to->isText) outside = unshownDifferences(from->bytes, to->bytes);
    const std::string page =
        report::modPage(from->values, to->values, inputName(args.image), inputName(*args.modded), outside);
    return output.write(page, io) ? Success : Trouble;
}

void setUpReport(CLI::App& command) {
    Given = {};
    fileArgument(command, "IMAGE", Given.image, "an image or a dump");
    optionalText(command, "B", Given.modded, "the changed image or dump", "", "file");
    optionalText(command, "-o,--output", Given.output, "write to FILE instead of standard output", "FILE", "file");
}

int runReport(Output& io) { return report(Given, io); }

}  // namespace voska::cli
