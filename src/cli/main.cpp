// voska-image: the scenario image as text. dump, apply, diff, check, layout
// and report, with diff's exit statuses: 0 done (no difference, nothing found),
// 1 differences or findings, 2 trouble.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iostream>

#include "cli/Commands.h"
#include "cli/SystemIo.h"
#include "cli/WriterBuffer.h"
#include "system/Version.h"
#include "text/PrintableText.h"

namespace {

using namespace voska::cli;

constexpr std::array<std::string_view, 6> CommandNames = {"dump", "apply", "diff", "check", "layout", "report"};

constexpr std::string_view MoreHelp = "Run voska-image --help, or voska-image COMMAND --help, for more information.\n";

std::string commandList() {
    std::string list;
    for (const std::string_view name : CommandNames) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// The command the arguments name, before CLI11 reads them: an unknown one
// is named in the message, not taken for a stray argument.
bool commandIsKnown(const std::vector<std::string>& args, Output& io) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help" || arg == "--version") return true;
        if (arg == "--") break;
        if (!arg.empty() && arg[0] == '-') return true;  // CLI11 says what is wrong with it
        if (std::find(CommandNames.begin(), CommandNames.end(), arg) != CommandNames.end()) return true;
        io.err << "voska-image: unknown command " << voska::quotedText(arg) << "; commands: " << commandList() << '\n';
        return false;
    }
    io.err << "voska-image: a command is required; commands: " << commandList() << "\n"
           << "Run voska-image --help for more information.\n";
    return false;
}

// An empty argument names nothing: it is refused, never taken for an
// option left out (an empty --base would merge two ways, -o '' write to
// standard output).
CLI::Validator named(const std::string& what) {
    return CLI::Validator(
        [what](const std::string& value) { return value.empty() ? "an empty name names no " + what : std::string(); },
        "");
}

// An option that may be left out: given, even empty, it holds a value, so
// that its presence is CLI11's and never the emptiness of a text.
CLI::Option* optionalText(CLI::App* command, const std::string& name, std::optional<std::string>& target,
                          const std::string& about) {
    return command->add_option_function<std::string>(
        name, [&target](const std::string& value) { target = value; }, about);
}

// CLI11 takes "--output=" for "--output" and the value from the next
// argument, so that "dump --output= A.IMG B.IMG" would write over A.IMG:
// an option given an empty value is refused before CLI11 reads it.
bool noEmptyValue(const std::vector<std::string>& args, Output& io) {
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i) {
        if (!args[i].starts_with("--") || !args[i].ends_with('=')) continue;
        io.err << "voska-image: " << voska::printableText(args[i])
               << " gives an empty value, which names nothing\n"
               << MoreHelp;
        return false;
    }
    return true;
}

int run(const std::vector<std::string>& arguments, Output& io) {
    if (!commandIsKnown(arguments, io) || !noEmptyValue(arguments, io)) return Trouble;
    CLI::App app{"The scenario image as text: dump it, apply a changed dump, compare, check, map its fields, draw "
                 "it as a page.",
                 "voska-image"};
    app.require_subcommand(1);
    app.fallthrough(false);
    app.set_version_flag("--version", std::string("voska-image ") + voska::Version);
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        // CLI11 quotes the arguments in its messages.
        return "voska-image: " + voska::printableText(e.what()) + "\n" + std::string(MoreHelp);
    });

    DumpArguments dumpArgs;
    CLI::App* dumpCommand = app.add_subcommand(
        "dump", "Write every field of IMAGE as TOML (or one record kind as CSV); - reads standard input.");
    dumpCommand->add_option("IMAGE", dumpArgs.image, "the scenario image")->required()->check(named("file"));
    optionalText(dumpCommand, "-o,--output", dumpArgs.output,
                 "write to FILE instead of standard output: a new file replaces the old one once complete")
        ->option_text("FILE")
        ->check(named("file"));
    CLI::Option* csv = optionalText(dumpCommand, "--csv", dumpArgs.csvKind,
                                    "one record kind as CSV, e.g. aircraft; in a CSV patch an empty cell leaves "
                                    "its field as it is")
                           ->option_text("KIND")
                           ->check(named("record kind"));
    dumpCommand->add_flag("--bom", dumpArgs.byteOrderMark, "start the CSV with a byte-order mark, for spreadsheets")
        ->needs(csv);

    ApplyArguments applyArgs;
    CLI::App* applyCommand = app.add_subcommand(
        "apply", "Write the fields PATCH names (a dump or part of one, TOML or CSV) into IMAGE, in place.");
    applyCommand->footer("An empty CSV cell names nothing: its field is left as it is.");
    applyCommand->add_option("PATCH", applyArgs.patch, "the patch; - reads standard input")
        ->required()
        ->check(named("file"));
    applyCommand->add_option("IMAGE", applyArgs.image, "the scenario image to change")
        ->required()
        ->check(named("file"));
    applyCommand->add_flag("-n,--dry-run", applyArgs.dryRun, "print what would change and write nothing");
    applyCommand->add_flag("--exact", applyArgs.exact, "store every value as given (0-255, names that fit)");
    CLI::Option* base = optionalText(applyCommand, "--base", applyArgs.base,
                                     "the dump or image the patch was made from, for a three-way merge: a field "
                                     "changed both here and in IMAGE is a conflict")
                            ->option_text("DUMP")
                            ->check(named("file"));
    CLI::Option* ours =
        applyCommand->add_flag("--ours", applyArgs.ours, "on a conflict keep IMAGE's value, with a warning")->needs(base);
    CLI::Option* theirs =
        applyCommand->add_flag("--theirs", applyArgs.theirs, "on a conflict take PATCH's value, with a warning")
            ->needs(base);
    ours->excludes(theirs);

    DiffArguments diffArgs;
    CLI::App* diffCommand =
        app.add_subcommand("diff", "Print the fields in which A and B (images or dumps) differ, as a patch from A to B.");
    diffCommand->add_option("A", diffArgs.from, "an image or a dump")->required()->check(named("file"));
    diffCommand->add_option("B", diffArgs.to, "an image or a dump")->required()->check(named("file"));
    diffCommand->add_flag("--bytes", diffArgs.everyByteRun,
                          "list every run of bytes no field shows that differ (offset, length)");

    std::string checked;
    CLI::App* checkCommand = app.add_subcommand(
        "check", "List every stored value in IMAGE out of the editor's ranges, and every code that names nothing.");
    checkCommand->add_option("IMAGE", checked, "the scenario image")->required()->check(named("file"));

    LayoutArguments layoutArgs;
    CLI::App* layoutCommand = app.add_subcommand(
        "layout", "Print the field map: each field's key, offset, stride, records, width, range and meaning.");
    layoutCommand->add_flag("--all", layoutArgs.everyRecord, "one row per field of every record, at its own offset");
    layoutCommand->add_flag("--csv", layoutArgs.csv, "as CSV");

    ReportArguments reportArgs;
    CLI::App* reportCommand = app.add_subcommand(
        "report", "Write the scenario IMAGE as one HTML page with tables and charts; with B, the page of what "
                  "changed from IMAGE to B.");
    reportCommand->add_option("IMAGE", reportArgs.image, "an image or a dump")->required()->check(named("file"));
    optionalText(reportCommand, "B", reportArgs.modded, "the changed image or dump")->check(named("file"));
    optionalText(reportCommand, "-o,--output", reportArgs.output, "write to FILE instead of standard output")
        ->option_text("FILE")
        ->check(named("file"));

    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Help and the version are success; every other problem with the
        // arguments is trouble.
        return app.exit(e, io.out, io.err) == 0 ? Success : Trouble;
    }

    try {
        if (*dumpCommand) return dump(dumpArgs, io);
        if (*applyCommand) return apply(applyArgs, io);
        if (*diffCommand) return diff(diffArgs, io);
        if (*checkCommand) return check(checked, io);
        if (*layoutCommand) return layout(layoutArgs, io);
        if (*reportCommand) return report(reportArgs, io);
    } catch (const std::exception& e) {
        io.err << "voska-image: " << voska::printableText(e.what()) << '\n';
    }
    return Trouble;
}

}  // namespace

int main(int argc, char** argv) {
    failWritesPastTheSizeLimit();
    WriterBuffer buffer(writeStandardOutput);
    std::ostream out(&buffer);
    Output io{out, std::cerr, regularStandardInput(), regularStandardOutput()};
    int status = run(programArguments(argc, argv), io);
    // Standard output is checked to its close: a full disk or a closed pipe
    // is trouble, never a quiet success or a difference.
    out.flush();
    int error = buffer.error();
    if (const int closed = closeStandardOutput(); error == 0 && closed != EBADF) error = closed;
    if (error != 0) {
        std::cerr << "voska-image: cannot write (standard output): " << reasonOf(error) << '\n';
        status = Trouble;
    }
    return status;
}
