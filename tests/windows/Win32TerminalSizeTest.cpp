// The Windows console's size through a console of the tests' own: the
// buffer kept at least 80 x 25 so that the window can grow to the screen,
// a window of the program's own asked for 80 x 25, the notice below that
// size and the screen again above it, whether or not the console says that
// its window changed.
#include <gtest/gtest.h>

#include <memory>

#include "console/win32/Win32Terminal.h"
#include "windows/FakeConsole.h"

using namespace voska;
using voska::testing::FakeConsole;

namespace {

const std::wstring Notice = L"Please make the terminal at least 80 x 25";

struct Started {
    FakeConsole* console;  // owned by the terminal
    std::unique_ptr<Win32Terminal> terminal;
};

Started start(int width, int height, bool ownsConsole, bool keepsOwnSize = false) {
    auto console = std::make_unique<FakeConsole>(width, height);
    console->keepsOwnSize = keepsOwnSize;
    FakeConsole* raw = console.get();
    return {raw, std::make_unique<Win32Terminal>(std::move(console), Win32Terminal::Options{ownsConsole})};
}

// A screen whose first and last cells can be told from blanks.
Screen marked() {
    Screen screen;
    const std::string title = "VOSKA";
    for (std::size_t i = 0; i < title.size(); ++i) screen.at(0, static_cast<int>(i)) = Cell{std::uint8_t(title[i]), 15};
    screen.at(Screen::Rows - 1, Screen::Columns - 1) = Cell{'Z', 14};
    return screen;
}

bool showsScreen(const FakeConsole& console) {
    return console.windowRow(0).starts_with(L"VOSKA") && console.windowRow(Screen::Rows - 1)[79] == L'Z';
}

bool showsNotice(const FakeConsole& console) { return console.windowRow(0).starts_with(Notice); }

void expectBufferHoldsTheScreen(const FakeConsole& console) {
    EXPECT_GE(console.current().bufferWidth, Screen::Columns);
    EXPECT_GE(console.current().bufferHeight, Screen::Rows);
}

}  // namespace

TEST(Win32TerminalSize, AWindowOfItsOwnSmallerThanTheScreenIsAskedFor80x25) {
    Started s = start(60, 20, true);
    EXPECT_EQ(s.console->current(), (ConsoleWindow{0, 0, 80, 25, 80, 25}));
    s.terminal->show(marked(), 0, 0);
    EXPECT_TRUE(showsScreen(*s.console));
}

TEST(Win32TerminalSize, AHostThatKeepsItsSizeShowsTheNoticeUntilTheUserGrowsTheWindow) {
    Started s = start(60, 20, true, true);
    EXPECT_EQ(s.console->current().width, 60);
    expectBufferHoldsTheScreen(*s.console);
    s.terminal->show(marked(), 0, 0);
    EXPECT_TRUE(showsNotice(*s.console));
    EXPECT_TRUE(s.console->windowRow(0).starts_with(L"Please make the terminal at least 80 x 25; it is 60 x 20."));

    // A key pressed meanwhile does nothing.
    s.console->type(L'x');
    EXPECT_EQ(s.terminal->readKey(0), std::nullopt);

    // The buffer is 80 x 25 already, so the console says nothing of the
    // window growing in it: the next wait for a key sees it.
    s.console->userResizes(80, 25, false);
    EXPECT_EQ(s.terminal->readKey(0), std::nullopt);
    EXPECT_TRUE(showsScreen(*s.console));
    s.console->type(L'y');
    const std::optional<PcKey> key = s.terminal->readKey(0);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->code, 'y');
}

TEST(Win32TerminalSize, StartedFromAConsoleItsWindowIsLeftAsItIsAndItsBufferMadeLargeEnough) {
    Started s = start(60, 20, false);
    EXPECT_EQ(s.console->current().width, 60);
    EXPECT_EQ(s.console->current().height, 20);
    expectBufferHoldsTheScreen(*s.console);
    s.terminal->show(marked(), 0, 0);
    EXPECT_TRUE(showsNotice(*s.console));
}

TEST(Win32TerminalSize, ShrinkingShowsTheNoticeAndGrowingDrawsTheScreenAgain) {
    struct Step {
        int width;
        int height;
        bool bufferFollows;  // with a size event
        bool screen;         // the screen shows, not the notice
    };
    const Step steps[] = {
        {70, 20, true, false},   {100, 30, true, true}, {80, 24, true, false}, {80, 25, true, true},
        {79, 25, false, false},  {80, 25, false, true}, {60, 40, true, false}, {120, 50, true, true},
    };
    Started s = start(80, 25, false);
    s.terminal->show(marked(), 0, 0);
    ASSERT_TRUE(showsScreen(*s.console));
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.width << " x " << step.height << (step.bufferFollows ? "" : ", no event"));
        s.console->userResizes(step.width, step.height, step.bufferFollows);
        s.terminal->readKey(0);
        EXPECT_EQ(showsScreen(*s.console), step.screen);
        EXPECT_EQ(showsNotice(*s.console), !step.screen);
        expectBufferHoldsTheScreen(*s.console);
        const ConsoleWindow& now = s.console->current();
        if (step.screen) {
            // No scroll bars: the buffer is the window.
            EXPECT_EQ(now.bufferWidth, now.width);
            EXPECT_EQ(now.bufferHeight, now.height);
        }
    }
}

TEST(Win32TerminalSize, WhileTheNoticeShowsTheSizeIsReadAgainWithoutAnyEvent) {
    Started s = start(80, 25, false);
    s.terminal->show(marked(), 0, 0);
    s.console->userResizes(70, 20, true);
    ASSERT_EQ(s.terminal->readKey(0), std::nullopt);
    ASSERT_TRUE(showsNotice(*s.console));

    int waits = 0;
    s.console->whileWaiting = [&] {
        if (++waits == 1) {
            s.console->userResizes(80, 25, false);
        } else {
            EXPECT_TRUE(showsScreen(*s.console));
            s.console->type(L'k');
        }
    };
    s.console->waits.clear();
    const std::optional<PcKey> key = s.terminal->readKey(-1);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->code, 'k');
    ASSERT_GE(s.console->waits.size(), 2u);
    // A bounded wait while the notice shows, a blocking one once the screen is back.
    EXPECT_LE(s.console->waits.front(), 250u);
    EXPECT_EQ(s.console->waits.back(), INFINITE);
}
