// The title, the file prompt, the menu and the closing line as a terminal
// shows them: texts, colours, glyphs and the cursor.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

struct ShellScreen : ::testing::Test {
    Workspace workspace;
};

TEST_F(ShellScreen, TitleAndPromptShowTheirTextsInTheirColours) {
    auto s = startAtPrompt(workspace.options());
    ASSERT_TRUE(s);
    expectTitleAndPrompt(*s);
    // The "?" takes the colour the cell has after the clear: grey.
    EXPECT_TRUE(hasColour(*s, 22, 0, 1, 7));
    EXPECT_TRUE(s->cursorVisible());

    s->send("ab");
    ASSERT_TRUE(s->waitFor([&] { return s->row(22) == "?ab"; })) << s->screenText();
    EXPECT_TRUE(hasColour(*s, 22, 1, 2, 7));
    EXPECT_EQ(s->cursorColumn(), 3);
}

TEST_F(ShellScreen, MenuAfterAGoodFileNameIsWhiteWithNoMessage) {
    auto s = startAtMenu(workspace.options());
    ASSERT_TRUE(s);
    EXPECT_TRUE(hasColour(*s, 0, 0, 12, 15));
    EXPECT_TRUE(hasColour(*s, 10, 0, 22, 15));
    EXPECT_TRUE(hasColour(*s, 19, 0, 9, 15));
    for (int r : {1, 11, 17, 20, 21, 22, 23, 24}) EXPECT_EQ(s->row(r), "") << "row " << r;
    EXPECT_EQ(s->cursorRow(), 20);
    EXPECT_EQ(s->cursorColumn(), 0);
}

TEST_F(ShellScreen, MenuForAMissingFileSaysSoOnRow23InRed) {
    auto s = startAtMenu(workspace.options(), "missing.img");
    ASSERT_TRUE(s);
    const std::string line = cannotOpenLine("missing.img", "No such file or directory");
    ASSERT_TRUE(s->waitForRow(23, line)) << s->screenText();
    EXPECT_TRUE(hasColour(*s, 23, 0, static_cast<int>(line.size()), 12));
}

// Menu "o" brings the prompt below the still visible menu, a new name gives
// the menu for that file, and the closing line still shows after that.
TEST_F(ShellScreen, AnotherFileFromTheMenu) {
    for (const std::string term : {"xterm-256color", "tmux-256color"}) {
        SCOPED_TRACE("TERM=" + term);
        auto s = startAtMenu(workspace.options(term), "missing.img");
        ASSERT_TRUE(s);
        s->send("o");
        ASSERT_TRUE(s->waitFor([&] { return showsPromptUnderMenu(*s); })) << s->screenText();
        EXPECT_EQ(s->cursorRow(), 22);
        EXPECT_EQ(s->cursorColumn(), 1);
        ASSERT_TRUE(enterName(*s, ImageName)) << s->screenText();
        EXPECT_EQ(s->row(23), "");

        s->send("q");
        ASSERT_TRUE(s->waitExit()) << s->screenText();
        EXPECT_TRUE(showsClosingLine(*s)) << s->screenText();
    }
}

struct QuitCase {
    const char* name;
    bool fromMenu;
    std::string keys;
};
void PrintTo(const QuitCase& value, std::ostream* os) { *os << value.name; }

class ShellQuit : public ::testing::TestWithParam<QuitCase> {
protected:
    Workspace workspace;
};

TEST_P(ShellQuit, LeavesTheClosingLineOnTheNormalScreenAndExitsWithZero) {
    const QuitCase& c = GetParam();
    auto s = c.fromMenu ? startAtMenu(workspace.options()) : startAtPrompt(workspace.options());
    ASSERT_TRUE(s);
    s->send(c.keys);
    const auto status = s->waitExit();
    ASSERT_TRUE(status) << "still running after " << c.name << "\n" << s->screenText();
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    EXPECT_FALSE(s->altScreen());
    EXPECT_TRUE(showsClosingLine(*s)) << s->screenText();
    EXPECT_TRUE(s->cursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, ShellQuit,
                         ::testing::Values(QuitCase{"PromptQ", false, "q\r"}, QuitCase{"MenuQ", true, "q"},
                                           QuitCase{"MenuCapitalQ", true, "Q"}, QuitCase{"MenuI", true, "i"},
                                           QuitCase{"MenuCapitalI", true, "I"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Q" and " q" at the prompt are file names, not the quit word.
TEST_F(ShellScreen, OnlyALoneLowerCaseQQuitsAtThePrompt) {
    for (const std::string name : {"Q", " q"}) {
        auto s = startAtMenu(workspace.options(), name);
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(s->waitForRow(23, cannotOpenLine(name, "No such file or directory"))) << s->screenText();
    }
}

// Typed characters come back through code page 437: "é" is byte 0x82 and
// "¢" byte 0x9B (a C1 control byte if it ever reached the terminal raw).
TEST_F(ShellScreen, TypedCodePage437CharactersEchoAsGlyphsAndNoRawControlReachesTheTerminal) {
    for (const std::string term : {"xterm-256color", "tmux-256color", "linux"}) {
        SCOPED_TRACE("TERM=" + term);
        auto s = startAtPrompt(workspace.options(term));
        ASSERT_TRUE(s);
        s->send("\xC3\xA9\xC2\xA2x");
        ASSERT_TRUE(s->waitFor([&] { return s->row(22) == "?\xC3\xA9\xC2\xA2x"; })) << s->screenText();
        s->send("\r");
        const std::string line = cannotOpenLine("\xC3\xA9\xC2\xA2x", "No such file or directory");
        ASSERT_TRUE(s->waitForRow(23, line)) << s->screenText();
        EXPECT_TRUE(hasColour(*s, 23, 0, 10, 12, term == "linux" ? 8 : 256));
        EXPECT_EQ(strayControl(s->output()), "");
    }
}

// A character that code page 437 lacks is refused, and the next one is taken.
// A file name is opened exactly as typed, in the terminal's encoding: letters
// that code page 437 has and letters it lacks alike.
TEST_F(ShellScreen, ANameIsOpenedExactlyAsTyped) {
    for (const std::string name : {"caf\u00e9.img", "\u65e5\u672c.img", "a\u20acb"}) {
        std::filesystem::copy_file(workspace.imagePath(), std::filesystem::path(workspace.dir()) / name);
        auto s = startAtMenu(workspace.options(), name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->row(23), "") << name << "\n" << s->screenText();
    }
}

// The euro sign has no code page 437 glyph: it shows as a stand-in on the
// prompt and in the menu's message, but stays in the name.
TEST_F(ShellScreen, ACharacterWithoutACodePage437GlyphShowsAsAStandIn) {
    auto s = startAtPrompt(workspace.options());
    ASSERT_TRUE(s);
    s->send("a\u20ac\u263ab");  // the euro sign, then the glyph of code 1
    ASSERT_TRUE(s->waitFor([&] { return s->row(22) == "?a\u25a0\u263ab"; })) << s->screenText();
    s->send("\b\b\b\u20acb\r");  // Backspace takes one character, not one byte
    ASSERT_TRUE(s->waitForRow(23, cannotOpenLine("a\u25a0b", "No such file or directory"))) << s->screenText();
}

}  // namespace
}  // namespace voska::e2e
