// The editor's command line: an image named there opens as if typed at the
// prompt; --help and --version need no terminal; anything else it does not
// take is a usage error with status 2.
#include <gtest/gtest.h>

#include "e2e/ShellDriver.h"
#include "support/ProgramRun.h"

namespace voska::e2e {
namespace {

TEST(CommandLine, AnImageNamedThereOpensAtTheMenu) {
    Workspace workspace;
    SessionOptions options = workspace.options();
    options.arguments = {ImageName};
    PtySession s(options);
    ASSERT_TRUE(s.waitFor([&] { return showsMenu(s); })) << s.screenText();
    EXPECT_EQ(s.row(23), "");
    // "o" still goes back to the prompt.
    s.send("o");
    ASSERT_TRUE(s.waitFor([&] { return showsPromptUnderMenu(s); })) << s.screenText();
    s.send("q\r");
    const auto status = s.waitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
}

TEST(CommandLine, QNamesAFile) {
    Workspace workspace;
    SessionOptions options = workspace.options();
    options.arguments = {"q"};
    PtySession s(options);
    ASSERT_TRUE(s.waitFor([&] { return showsMenu(s); })) << s.screenText();
    EXPECT_EQ(s.row(23).rfind("Cannot open \"q\": ", 0), 0u) << s.screenText();
    s.send("q");
    ASSERT_TRUE(s.waitExit());
}

// Standard input a pipe, output and errors collected: no terminal at all.
TEST(CommandLine, HelpVersionAndUsageErrors) {
    const test::ProgramResult help = test::runProgram(VOSKA_EDITOR_PATH, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: voska-editor [--help] [--version] [--] [IMAGE]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    const test::ProgramResult version = test::runProgram(VOSKA_EDITOR_PATH, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("voska-editor ", 0), 0u) << version.out;

    struct Wrong {
        std::vector<std::string> arguments;
        std::string problem;
    };
    const Wrong wrong[] = {
        {{"--frobnicate"}, "voska-editor: unknown option '--frobnicate'\n"},
        {{"A.IMG", "B.IMG"}, "voska-editor: one image at a time: 'A.IMG' and 'B.IMG'\n"},
        {{""}, "voska-editor: an empty name names no image\n"},
        // What a terminal would act on is shown, never sent.
        {{"-\x1b]2;PWNED\x07\x1b[2J"}, "voska-editor: unknown option '-\\x1b]2;PWNED\\x07\\x1b[2J'\n"},
        {{"A\nB.IMG", "\xe2\x80\xae" "GMI.C"}, "voska-editor: one image at a time: 'A\\x0aB.IMG' and '\\u202eGMI.C'\n"},
    };
    for (const Wrong& w : wrong) {
        const test::ProgramResult run = test::runProgram(VOSKA_EDITOR_PATH, w.arguments);
        EXPECT_EQ(run.status, 2) << w.problem;
        EXPECT_EQ(run.out, "") << w.problem;
        EXPECT_EQ(run.err.rfind(w.problem + "Usage: voska-editor ", 0), 0u) << run.err;
    }
}

TEST(CommandLine, HelpAndVersionThatCannotBeWrittenAreTrouble) {
    test::RunOptions full;
    full.outputTo = "/dev/full";
    for (const char* asked : {"--help", "--version"}) {
        const test::ProgramResult run = test::runProgram(VOSKA_EDITOR_PATH, {asked}, {}, full);
        EXPECT_EQ(run.status, 2) << asked;
        EXPECT_EQ(run.err, "voska-editor: cannot write (standard output): No space left on device\n") << asked;
    }
}

}  // namespace
}  // namespace voska::e2e
