// voska-image: the scenario image as text. dump, apply, diff and check, with
// diff's exit statuses: 0 done (no difference, nothing found), 1 differences
// or findings, 2 trouble.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/Commands.h"

int main(int argc, char** argv) {
    using namespace voska::cli;
    CLI::App app{"The scenario image as text: dump it, apply a changed dump, compare, check.", "voska-image"};
    app.require_subcommand(1);
    app.fallthrough(false);

    DumpArguments dumpArgs;
    CLI::App* dumpCommand = app.add_subcommand(
        "dump", "Write every field of IMAGE as TOML (or one record kind as CSV); - reads standard input.");
    dumpCommand->add_option("IMAGE", dumpArgs.image, "the scenario image")->required();
    dumpCommand->add_option("-o,--output", dumpArgs.output, "write to FILE instead of standard output")
        ->option_text("FILE");
    dumpCommand->add_option("--csv", dumpArgs.csvKind, "one record kind as CSV, e.g. aircraft")->option_text("KIND");

    ApplyArguments applyArgs;
    CLI::App* applyCommand = app.add_subcommand(
        "apply", "Write the fields PATCH names (a dump or part of one, TOML or CSV) into IMAGE, in place.");
    applyCommand->add_option("PATCH", applyArgs.patch, "the patch; - reads standard input")->required();
    applyCommand->add_option("IMAGE", applyArgs.image, "the scenario image to change")->required();
    applyCommand->add_flag("-n,--dry-run", applyArgs.dryRun, "print what would change and write nothing");
    applyCommand->add_flag("--exact", applyArgs.exact, "store every value as given (0-255, names that fit)");
    applyCommand->add_option("--base", applyArgs.base,
                             "the dump the patch was made from: a field changed both here and in IMAGE is a conflict")
        ->option_text("DUMP");

    std::string from;
    std::string to;
    CLI::App* diffCommand =
        app.add_subcommand("diff", "Print the fields in which A and B (images or dumps) differ, as a patch from A to B.");
    diffCommand->add_option("A", from, "an image or a dump")->required();
    diffCommand->add_option("B", to, "an image or a dump")->required();

    std::string checked;
    CLI::App* checkCommand =
        app.add_subcommand("check", "List every stored value in IMAGE that the editor would not store.");
    checkCommand->add_option("IMAGE", checked, "the scenario image")->required();

    ReportArguments reportArgs;
    CLI::App* reportCommand = app.add_subcommand(
        "report", "Write the scenario IMAGE as one HTML page with tables and charts; with B, the page of what "
                  "changed from IMAGE to B.");
    reportCommand->add_option("IMAGE", reportArgs.image, "an image or a dump")->required();
    reportCommand->add_option("B", reportArgs.modded, "the changed image or dump");
    reportCommand->add_option("-o,--output", reportArgs.output, "write to FILE instead of standard output")
        ->option_text("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is success; every other problem with the arguments is trouble.
        return app.exit(e) == 0 ? Success : Trouble;
    }

    Output io{std::cout, std::cerr};
    try {
        if (*dumpCommand) return dump(dumpArgs, io);
        if (*applyCommand) return apply(applyArgs, io);
        if (*diffCommand) return diff(from, to, io);
        if (*checkCommand) return check(checked, io);
        if (*reportCommand) return report(reportArgs, io);
    } catch (const std::exception& e) {
        std::cerr << "voska-image: " << e.what() << '\n';
    }
    return Trouble;
}
