// A terminal smaller than 80 x 25 gets a notice instead of a clipped screen;
// keys wait, and the screen comes back as it was once the size is right.
#include <gtest/gtest.h>

#include <ostream>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

// One size below 80 x 25 and the state in which it strikes: atPrompt true shrinks the terminal at
// the file prompt, false at the menu.
struct SmallSize {
    const char* name;
    bool atPrompt;
    int rows;
    int columns;
};
void PrintTo(const SmallSize& value, std::ostream* os) { *os << value.name; }

// The non-blank rows of the screen.
std::vector<std::string> shownRows(const PtySession& s) {
    std::vector<std::string> rows;
    for (int r = 0; r < s.rows(); ++r) {
        if (!s.row(r).empty()) rows.push_back(s.row(r));
    }
    return rows;
}

// True when exactly one row has text and that row contains 80, 25 and the current size, in
// whatever order. The numbers are plain substrings, so for 25 x 79 a single "25" serves both as
// the wanted and as the current row count.
bool showsNotice(const PtySession& s, int rows, int columns) {
    const auto shown = shownRows(s);
    // Remains of the old screen beside the notice make a second row and fail here. A blank screen
    // fails too, which keeps front() off an empty vector.
    if (shown.size() != 1) return false;
    const std::string& line = shown.front();
    for (const std::string& number :
         {std::string("80"), std::string("25"), std::to_string(columns), std::to_string(rows)}) {
        if (line.find(number) == std::string::npos) return false;
    }
    return true;
}

class Resize : public ::testing::TestWithParam<SmallSize> {
protected:
    Workspace workspace;
};

TEST_P(Resize, NoticeWhileTooSmallThenTheSameScreenAgain) {
    const SmallSize& size = GetParam();
    auto s = size.atPrompt ? startAtPrompt(workspace.options()) : startAtMenu(workspace.options());
    ASSERT_TRUE(s);
    if (size.atPrompt) {
        s->send("ab");
        // The echo must be on the screen before the shot below is taken, or the shot would lack
        // the half-typed name that has to come back.
        ASSERT_TRUE(s->waitFor([&] { return s->row(22) == "?ab"; })) << s->screenText();
    }
    const ScreenShot before = s->shot();

    s->resize(size.rows, size.columns);
    ASSERT_TRUE(s->waitFor([&] { return showsNotice(*s, size.rows, size.columns); }))
        << "no one-line notice with the size\n"
        << s->screenText();
    // Keys that would act (quit, or type) are ignored while the notice shows.
    s->send(size.atPrompt ? "cd" : "q");
    // The keys must be read while the notice still shows. If they were still queued when the
    // terminal grows, the restored screen would take them.
    ASSERT_TRUE(s->waitInputConsumed());

    s->resize(25, 80);
    ASSERT_TRUE(s->waitFor([&] { return s->shot() == before; })) << "screen after the resize\n" << s->screenText();
    ASSERT_TRUE(s->running());
    if (size.atPrompt) {
        // Finishing the name shows what the prompt kept: "ab" and "e" give "abe" in the message,
        // while a "cd" that was not ignored would give "abcde".
        s->send("e\r");
        EXPECT_TRUE(s->waitFor([&] { return s->row(23) == cannotOpenLine("abe", "No such file or directory"); }))
            << s->screenText();
    } else {
        s->send("o");
        // An exit also ends the wait, so a program that quit fails at once; the second check then
        // tells the prompt from the exit.
        EXPECT_TRUE(s->waitFor([&] { return showsPromptUnderMenu(*s) || !s->running(); }) && showsPromptUnderMenu(*s))
            << s->screenText();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Resize,
                         ::testing::Values(SmallSize{"MenuSmaller", false, 20, 60},
                                           SmallSize{"MenuOneColumnShort", false, 25, 79},
                                           SmallSize{"PromptOneRowShort", true, 24, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

// LINES and COLUMNS, left over from another terminal or set by hand, never
// stand for the size: the terminal's own size decides.
struct SizeVariables {
    // Here rows and columns are the terminal's real size. The two variables are strings because
    // they go into the environment as text, and 4294967296 would not fit a 32-bit int.
    const char* name;
    int rows;
    int columns;
    std::string lines;
    std::string columnsVariable;
};
void PrintTo(const SizeVariables& value, std::ostream* os) { *os << value.name; }

class SizeFromTheTerminal : public ::testing::TestWithParam<SizeVariables> {
protected:
    Workspace workspace;
};

TEST_P(SizeFromTheTerminal, LinesAndColumnsAreIgnored) {
    const SizeVariables& size = GetParam();
    SessionOptions options = workspace.options();
    options.rows = size.rows;
    options.columns = size.columns;
    options.environment["LINES"] = size.lines;
    options.environment["COLUMNS"] = size.columnsVariable;
    PtySession s(options);
    // The expected screen follows from the real size alone: 25 x 80 with LINES=24 must give the
    // prompt, 20 x 60 with LINES=25 and COLUMNS=80 the notice.
    const bool large = size.rows >= 25 && size.columns >= 80;
    EXPECT_TRUE(s.waitFor([&] {
        return !s.running() || (large ? showsFilePrompt(s) : showsNotice(s, size.rows, size.columns));
    }) && s.running())
        << s.screenText();
}

INSTANTIATE_TEST_SUITE_P(Variables, SizeFromTheTerminal,
                         ::testing::Values(SizeVariables{"FewerLinesThanTheTerminal", 25, 80, "24", "80"},
                                           SizeVariables{"FewerColumnsThanTheTerminal", 25, 80, "25", "60"},
                                           SizeVariables{"HugeValues", 25, 80, "100000", "4294967296"},
                                           SizeVariables{"FullSizeInASmallTerminal", 20, 60, "25", "80"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voska::e2e
