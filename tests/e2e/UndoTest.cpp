// Undo and redo through the real program: Alt+U, Alt+E and Alt+Backspace as
// each terminal sends them (Esc and the key; Backspace as DEL or BS) take an
// entry back and write it again, byte for byte.
#include <gtest/gtest.h>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

constexpr std::size_t Cannon = 43609;  // aircraft 1

class UndoKeys : public ::testing::TestWithParam<std::string> {};

TEST_P(UndoKeys, AltUAltEAndAltBackspace) {
    Workspace workspace;
    const test::Bytes original = workspace.originalBytes();
    const std::string was = std::to_string(original.at(Cannon));
    auto s = startAtMenu(workspace.options(GetParam()));
    ASSERT_TRUE(s);
    s->send("a");
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, 'a'); })) << s->screenText();
    s->send("b");
    // The prompt discards keys typed ahead of it.
    ASSERT_TRUE(s->waitFor([&] { return s->cursorColumn() == 1 && s->row(s->cursorRow()) == "?"; }))
        << s->screenText();
    s->send("77\r");
    ASSERT_TRUE(s->waitFor([&] { return workspace.imageBytes().at(Cannon) == 77; })) << s->screenText();

    struct Step {
        const char* key;
        std::string bytes;
        bool undone;
    };
    const Step steps[] = {
        {"Alt+U", "\x1bu", true},          {"Alt+E", "\x1b" "e", false},
        {"Alt+Backspace (DEL)", "\x1b\x7f", true}, {"Alt+E", "\x1b" "e", false},
        {"Alt+Backspace (BS)", "\x1b\x08", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        s->send(step.bytes);
        const std::string line = step.undone ? "Undone: aircraft 1 Cannon back to " + was + " (no more)"
                                             : "Redone: aircraft 1 Cannon set to 77 (no more)";
        ASSERT_TRUE(s->waitForRow(24, line)) << s->screenText();
        EXPECT_EQ(workspace.imageBytes(), step.undone ? original : [&] {
            test::Bytes entered = original;
            entered[Cannon] = 77;
            return entered;
        }());
    }
    s->send("\x1b");
    ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    s->send("q");
    ASSERT_TRUE(s->waitExit());
    EXPECT_EQ(workspace.imageBytes(), original);
}

INSTANTIATE_TEST_SUITE_P(Terminals, UndoKeys,
                         ::testing::Values("xterm-256color", "screen-256color", "tmux-256color", "linux", "ansi"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace voska::e2e
