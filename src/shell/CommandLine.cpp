/*
 * Reads the program's arguments in one pass from left to right and words the texts that answer
 * them. The first fault ends the pass through usage(), which drops whatever was gathered before
 * it; otherwise the action and image name collected on the way are returned together. Nothing is
 * printed here: the texts are returned as strings.
 */
#include "shell/CommandLine.h"

#include "system/Version.h"
#include "text/PrintableText.h"

namespace voska {

namespace {

constexpr const char* UsageLine = "Usage: voska-editor [--help] [--version] [--] [IMAGE]\n";

CommandLine usage(std::string problem) {
    return CommandLine{CommandLine::Action::Usage, std::nullopt, std::move(problem)};
}

// An argument as the message shows it: printable, and cut when long.
std::string quoted(const std::string& argument) { return "'" + printableExcerpt(argument, ExcerptLength) + "'"; }

}  // namespace

CommandLine parseCommandLine(std::span<const std::string> arguments) {
    CommandLine line;
    bool options = true;
    for (const std::string& argument : arguments) {
        if (options && argument == "--") {
            // Only the first "--" is consumed; a second one is then taken as the image's name.
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            // The first of --help and --version wins, whatever follows.
            if (line.action == CommandLine::Action::Edit) line.action = CommandLine::Action::Help;
        } else if (options && argument == "--version") {
            // The loop goes on after this, so a later fault still wins: "--help --bad" ends as
            // Usage, not Help.
            if (line.action == CommandLine::Action::Edit) line.action = CommandLine::Action::Version;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            // The size test lets a lone "-" through as an image name.
            return usage("unknown option " + quoted(argument));
        } else if (line.imageName) {
            // Tested before the empty name, so an empty second argument is reported as one image
            // too many.
            return usage("one image at a time: " + quoted(*line.imageName) + " and " + quoted(argument));
        } else if (argument.empty()) {
            // No file has that name; the prompt is asked for by leaving IMAGE out.
            return usage("an empty name names no image");
        } else {
            line.imageName = argument;
        }
    }
    return line;
}

std::string helpText() {
    // Made a std::string first, since a pointer and a literal cannot be joined with +.
    return std::string(UsageLine) +
           "A full-screen editor for the scenario image of the air-war game: each\n"
           "accepted entry is written into the image at once.\n"
           "\n"
           "  IMAGE      the image to open, as if its name were typed at the file\n"
           "             prompt; without it the editor asks for one\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n"
           "  --         end of options: a name after it may begin with '-'\n"
           "\n"
           "In the editors and at the menu, Alt+U or Alt+Backspace undoes this run's\n"
           "last entry and Alt+E redoes it (on Windows also Ctrl+Z and Ctrl+Y); the\n"
           "terminal must send Esc for Alt. See voska-editor(1).\n";
}

std::string versionText() { return versionNotice("voska-editor"); }

// The problem comes without a newline of its own; UsageLine already ends in one.
std::string usageText(const std::string& problem) {
    return "voska-editor: " + problem + "\n" + UsageLine + "Try 'voska-editor --help' for more.\n";
}

}  // namespace voska
