// The PC colours on terminals of 256, 8 and no colours.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

// The name becomes part of the test's name, where googletest takes only letters, digits and
// underscores: hence "xterm256color" beside the terminal type "xterm-256color".
struct Depth {
    const char* name;
    std::string term;
    int colours;
};
// googletest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Depth& value, std::ostream* os) { *os << value.name; }

class ColourDepth : public ::testing::TestWithParam<Depth> {
protected:
    Workspace workspace;
    // Must stay below the workspace: members are initialised in the order of declaration, and this
    // one's initialiser uses it.
    EditorCatalog catalog{workspace.options()};
};

// 14 and 13 on the title, 15 on the prompt, 7 on the "?", 12 on the menu's
// message, 11 on an editor's labels.
TEST_P(ColourDepth, EachPcColourArrivesAsItsTerminalColour) {
    // The PC colour numbers below are the same for each terminal; only the depth handed to
    // hasColour differs.
    const Depth& d = GetParam();
    auto s = startAtPrompt(workspace.options(d.term));
    ASSERT_TRUE(s);
    EXPECT_TRUE(hasColour(*s, 3, 0, 25, 14, d.colours));
    EXPECT_TRUE(hasColour(*s, 10, 0, 26, 13, d.colours));
    EXPECT_TRUE(hasColour(*s, 21, 0, static_cast<int>(FilePrompt.size()), 15, d.colours));
    EXPECT_TRUE(hasColour(*s, 22, 0, 1, 7, d.colours));

    // A name that cannot be opened still leads to the menu, and puts the message in colour 12 on
    // row 23.
    ASSERT_TRUE(enterName(*s, "missing.img")) << s->screenText();
    const std::string line = cannotOpenLine("missing.img", "No such file or directory");
    ASSERT_TRUE(s->waitForRow(23, line)) << s->screenText();
    EXPECT_TRUE(hasColour(*s, 23, 0, static_cast<int>(line.size()), 12, d.colours));
    EXPECT_TRUE(hasColour(*s, 0, 0, 12, 15, d.colours));

    // Colour 11 is looked for on this editor's screen, so without the editor the wait below would
    // fail. Returning here keeps the results of the checks above.
    if (!catalog.built('e')) {
        std::cout << "note: colour 11 not checked; the defense rating editor returns at once in this build\n";
        return;
    }
    s->send("e");
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, 'e'); })) << s->screenText();
    EXPECT_TRUE(hasColour(*s, 4, 0, 19, 11, d.colours));
}

// The last argument names each case, giving for example
// Terminals/ColourDepth.EachPcColourArrivesAsItsTerminalColour/linux.
INSTANTIATE_TEST_SUITE_P(Terminals, ColourDepth,
                         ::testing::Values(Depth{"xterm256color", "xterm-256color", 256},
                                           Depth{"screen256color", "screen-256color", 256},
                                           Depth{"tmux256color", "tmux-256color", 256}, Depth{"xterm", "xterm", 8},
                                           Depth{"linux", "linux", 8},
                                           // No bce, and scrolls when its last cell is written.
                                           Depth{"ansi", "ansi", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without colours the program still draws, takes a name and quits.
TEST(ColourDepthPlain, Vt100WorksAsPlainText) {
    Workspace workspace;
    auto s = startAtMenu(workspace.options("vt100"));
    ASSERT_TRUE(s);
    // The same twelve cells of row 0 that the test above expects in colour 15.
    for (int c = 0; c < 12; ++c) EXPECT_FALSE(s->cell(0, c).indexed) << "a colour on a terminal without colours";
    s->send("o");
    ASSERT_TRUE(s->waitFor([&] { return showsPromptUnderMenu(*s); })) << s->screenText();
    // At the name prompt "q" is typed text and needs Enter, unlike the menu's single key.
    s->send("q\r");
    const auto status = s->waitExit();
    ASSERT_TRUE(status) << s->screenText();
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    EXPECT_TRUE(showsClosingLine(*s)) << s->screenText();
}

}  // namespace
}  // namespace voska::e2e
