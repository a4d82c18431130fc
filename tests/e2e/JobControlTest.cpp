// Stopped and continued from outside (kill -STOP, kill -CONT), the program
// takes the terminal back: its modes, its screen drawn again, its keys.
#include <gtest/gtest.h>

#include <csignal>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

TEST(StopAndContinue, TheScreenComesBackAndKeysActAgain) {
    Workspace workspace;
    for (const std::string term : {"xterm-256color", "linux"}) {
        SCOPED_TRACE("TERM=" + term);
        auto s = startAtMenu(workspace.options(term));
        ASSERT_TRUE(s);
        const ScreenShot before = s->shot();

        s->signal(SIGSTOP);
        ASSERT_TRUE(s->waitFor([&] { return s->stopped(); }));
        // What a shell writes over the screen while the job is stopped.
        s->writeToTerminal("\x1b[2J\x1b[H[1]+  Stopped                 voska-editor\r\n$ ");
        ASSERT_TRUE(s->waitFor([&] { return s->row(0).find("Stopped") != std::string::npos; })) << s->screenText();

        s->signal(SIGCONT);
        ASSERT_TRUE(s->waitFor([&] { return s->shot() == before; })) << "not drawn again\n" << s->screenText();
        s->send("o");
        EXPECT_TRUE(s->waitFor([&] { return showsPromptUnderMenu(*s); })) << s->screenText();
        s->send("q\r");
        const auto status = s->waitExit();
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    }
}

}  // namespace
}  // namespace voska::e2e
