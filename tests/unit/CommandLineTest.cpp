// The editor's arguments: one image at most, --help, --version, "--".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CommandLine.h"
#include "system/Version.h"

using namespace voska;

namespace {

using Action = CommandLine::Action;

// One row of the table below: what the user typed after the program name, and what the parser
// should make of it. An empty list is therefore a plain start with no image named.
struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> image;
    // Empty by default, so rows that expect no complaint leave it out. It is still compared for
    // them, which makes a stray problem text fail the test.
    std::string problem = {};
};

TEST(CommandLine, ArgumentsAsTheEditorTakesThem) {
    const Case cases[] = {
        {{}, Action::Edit, std::nullopt},
        {{"VOSKA.IMG"}, Action::Edit, "VOSKA.IMG"},
        // A name, not the prompt's way to quit.
        {{"q"}, Action::Edit, "q"},
        {{"-"}, Action::Edit, "-"},
        {{"--", "--help"}, Action::Edit, "--help"},
        {{"--", "-x"}, Action::Edit, "-x"},
        {{"--help"}, Action::Help, std::nullopt},
        {{"-h"}, Action::Help, std::nullopt},
        {{"--version"}, Action::Version, std::nullopt},
        {{"VOSKA.IMG", "--version"}, Action::Version, "VOSKA.IMG"},
        // The first of the two wins, whichever it is.
        {{"--version", "--help"}, Action::Version, std::nullopt},
        {{"--help", "--version"}, Action::Help, std::nullopt},
        {{"-h", "VOSKA.IMG", "--version"}, Action::Help, "VOSKA.IMG"},
        {{"--frobnicate"}, Action::Usage, std::nullopt, "unknown option '--frobnicate'"},
        {{"-x", "VOSKA.IMG"}, Action::Usage, std::nullopt, "unknown option '-x'"},
        {{"A.IMG", "B.IMG"}, Action::Usage, std::nullopt, "one image at a time: 'A.IMG' and 'B.IMG'"},
        {{"A.IMG", "--", "B.IMG"}, Action::Usage, std::nullopt, "one image at a time: 'A.IMG' and 'B.IMG'"},
        // No file has the empty name: asked for, the prompt comes from leaving IMAGE out.
        {{""}, Action::Usage, std::nullopt, "an empty name names no image"},
        {{"--", ""}, Action::Usage, std::nullopt, "an empty name names no image"},
        // The arguments as the terminal may show them: escaped, and cut when long.
        {{"-\x1b]2;PWNED\x07"}, Action::Usage, std::nullopt, "unknown option '-\\x1b]2;PWNED\\x07'"},
        {{"A\nB.IMG", "\xe2\x80\xae" "GMI.B"}, Action::Usage, std::nullopt,
         "one image at a time: 'A\\x0aB.IMG' and '\\u202eGMI.B'"},
        {{"A.IMG", std::string(100, 'B')}, Action::Usage, std::nullopt,
         "one image at a time: 'A.IMG' and '" + std::string(60, 'B') + "\xe2\x80\xa6 (100 characters)'"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Brackets keep the arguments apart and make an empty one visible in a failure message:
        // "--" followed by an empty name reads "[--][]".
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        // After a usage error the image name is not checked, so the std::nullopt in those rows is
        // filler. The parser may, for instance, keep A.IMG when B.IMG turns out to be one too
        // many.
        if (c.action != Action::Usage) {
            EXPECT_EQ(line.imageName, c.image) << shown;
        }
        EXPECT_EQ(line.problem, c.problem) << shown;
    }
}

TEST(CommandLine, TheTextsPrinted) {
    EXPECT_EQ(versionText(), versionNotice("voska-editor"));
    const std::string help = helpText();
    // rfind with position 0 can match only at the very start, so the usage line has to open the
    // help text, not just occur in it.
    EXPECT_EQ(help.rfind("Usage: voska-editor [--help] [--version] [--] [IMAGE]\n", 0), 0u);
    for (const char* named : {"IMAGE", "--help", "--version", "Alt+U", "Alt+Backspace", "Alt+E", "Ctrl+Z", "Ctrl+Y"}) {
        EXPECT_NE(help.find(named), std::string::npos) << named;
    }
    // In a terminal's 80 columns, as every program's help.
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        // The length leaves out the newline and counts bytes, so a character of several UTF-8
        // bytes uses up more than one of the 80.
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    }
    // The problem goes in without a newline of its own; usageText puts the program name before it
    // and ends each of the three lines.
    EXPECT_EQ(usageText("unknown option '-x'"),
              "voska-editor: unknown option '-x'\nUsage: voska-editor [--help] [--version] [--] [IMAGE]\n"
              "Try 'voska-editor --help' for more.\n");
}

}  // namespace
