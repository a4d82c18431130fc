// The editor's command line: an image named there opens as if typed at the
// prompt; --help and --version need no terminal; anything else it does not
// take is a usage error with status 2.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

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

// "q" names a file, and a folder is no image: the menu says why neither
// opens, and so does an editor entered all the same.
TEST(CommandLine, ANamedImageThatWillNotOpenIsToldAtTheMenu) {
    struct Case {
        std::string name;
        int error;
    };
    const Case cases[] = {{"q", ENOENT}, {"folder", EISDIR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace workspace;
        std::filesystem::create_directory(workspace.dir() + "/folder");
        SessionOptions options = workspace.options();
        options.arguments = {c.name};
        PtySession s(options);
        ASSERT_TRUE(s.waitFor([&] { return showsMenu(s); })) << s.screenText();
        EXPECT_TRUE(s.waitForRow(23, cannotOpenLine(c.name, std::strerror(c.error)))) << s.screenText();
        s.send("a");
        EXPECT_TRUE(s.waitForRow(24, std::string("Changes are not saved: ") + std::strerror(c.error)))
            << s.screenText();
        s.send("\x1b");
        ASSERT_TRUE(s.waitFor([&] { return showsMenu(s); })) << s.screenText();
        s.send("q");
        ASSERT_TRUE(s.waitExit());
    }
}

// Standard input a pipe, output and errors collected: no terminal at all.
TEST(CommandLine, HelpVersionAndUsageErrors) {
    struct Asked {
        std::vector<std::string> arguments;
        std::string begins;
    };
    const std::string help = "Usage: voska-editor [--help] [--version] [--] [IMAGE]\n";
    const std::string version = "voska-editor ";
    // The first of the two is the one answered.
    const Asked asked[] = {
        {{"--help"}, help}, {{"--version"}, version}, {{"--help", "--version"}, help}, {{"--version", "--help"}, version}};
    for (const Asked& a : asked) {
        std::string shown;
        for (const std::string& argument : a.arguments) shown += " " + argument;
        const test::ProgramResult run = test::runProgram(VOSKA_EDITOR_PATH, a.arguments);
        EXPECT_EQ(run.status, 0) << shown;
        EXPECT_EQ(run.out.rfind(a.begins, 0), 0u) << shown << ": " << run.out;
        EXPECT_EQ(run.err, "") << shown;
    }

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
