// Every way out of the program leaves the terminal as it found it: the same
// settings, the cursor shown, the keypad's normal mode, the normal screen
// back; and the program ends as the way out says (a signal's death status).
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ostream>
#include <thread>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

std::string settingsDifference(const termios& before, const termios& after) {
    std::string diff;
    const auto flag = [&](const char* name, tcflag_t a, tcflag_t b) {
        if (a != b) diff += std::string(name) + " " + std::to_string(a) + " -> " + std::to_string(b) + "; ";
    };
    flag("c_iflag", before.c_iflag, after.c_iflag);
    flag("c_oflag", before.c_oflag, after.c_oflag);
    flag("c_cflag", before.c_cflag, after.c_cflag);
    flag("c_lflag", before.c_lflag, after.c_lflag);
    for (int i = 0; i < NCCS; ++i) {
        if (before.c_cc[i] != after.c_cc[i]) {
            diff += "c_cc[" + std::to_string(i) + "] " + std::to_string(before.c_cc[i]) + " -> " +
                    std::to_string(after.c_cc[i]) + "; ";
        }
    }
    if (cfgetispeed(&before) != cfgetispeed(&after) || cfgetospeed(&before) != cfgetospeed(&after)) diff += "speed; ";
    return diff;
}

struct WayOut {
    const char* name;
    bool atPrompt;     // leave from the file prompt (line input) instead of the menu
    std::string keys;  // sent to leave, or empty to send the signal
    int signal;        // the signal, when no keys
    int exitCode;      // what a shell reports as $?
};
void PrintTo(const WayOut& value, std::ostream* os) { *os << value.name; }

class TerminalRestore : public ::testing::TestWithParam<WayOut> {
protected:
    Workspace workspace;
};

TEST_P(TerminalRestore, SettingsCursorAndScreenComeBack) {
    const WayOut& way = GetParam();
    for (const std::string term : {"xterm-256color", "linux"}) {
        SCOPED_TRACE("TERM=" + term);
        auto s = way.atPrompt ? startAtPrompt(workspace.options(term)) : startAtMenu(workspace.options(term));
        ASSERT_TRUE(s);
        if (way.atPrompt) {
            s->send("half a name");
            ASSERT_TRUE(s->waitFor([&] { return s->row(22) == "?half a name"; })) << s->screenText();
        }
        if (way.keys.empty()) {
            s->signal(way.signal);
        } else {
            s->send(way.keys);
        }
        const auto status = s->waitExit();
        ASSERT_TRUE(status) << "still running\n" << s->screenText();
        // A shell reports death by signal N as 128 + N; either form counts.
        const bool asExpected =
            status->exited ? status->code == way.exitCode : way.exitCode > 128 && status->code == way.exitCode - 128;
        EXPECT_TRUE(asExpected) << status->describe() << ", wanted " << way.exitCode;
        EXPECT_EQ(settingsDifference(s->initialSettings(), s->currentSettings()), "");
        EXPECT_TRUE(s->cursorVisible());
        EXPECT_FALSE(s->altScreen());
        EXPECT_TRUE(leavesKeypadMode(s->output(), term));
        if (way.exitCode == 0) {
            // In white, as the program printed it, and the colour reset
            // before the newline, so that the shell's prompt is as it was.
            const int row = closingLineRow(*s);
            ASSERT_GE(row, 0) << s->screenText();
            EXPECT_TRUE(hasColour(*s, row, 0, static_cast<int>(ClosingLine.size()), 15, term == "linux" ? 8 : 256));
            EXPECT_EQ(s->pen(), pty::Pen{});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalRestore,
                         ::testing::Values(WayOut{"Quit", false, "q", 0, 0},
                                           WayOut{"CtrlCInMenu", false, "\x03", 0, 130},
                                           WayOut{"CtrlCInLineInput", true, "\x03", 0, 130},
                                           WayOut{"Sigterm", false, "", SIGTERM, 128 + SIGTERM},
                                           WayOut{"SigtermInLineInput", true, "", SIGTERM, 128 + SIGTERM},
                                           WayOut{"Sighup", false, "", SIGHUP, 128 + SIGHUP},
                                           // Every other signal whose default action ends a process.
                                           WayOut{"Sigquit", false, "", SIGQUIT, 128 + SIGQUIT},
                                           WayOut{"Sigusr1", false, "", SIGUSR1, 128 + SIGUSR1},
                                           WayOut{"Sigusr2InLineInput", true, "", SIGUSR2, 128 + SIGUSR2},
                                           WayOut{"Sigalrm", false, "", SIGALRM, 128 + SIGALRM},
                                           WayOut{"Sigxcpu", false, "", SIGXCPU, 128 + SIGXCPU},
                                           WayOut{"Sigvtalrm", false, "", SIGVTALRM, 128 + SIGVTALRM},
                                           WayOut{"Sigprof", false, "", SIGPROF, 128 + SIGPROF},
                                           WayOut{"Sigio", false, "", SIGIO, 128 + SIGIO},
                                           WayOut{"Sigtrap", false, "", SIGTRAP, 128 + SIGTRAP},
                                           WayOut{"Sigsys", false, "", SIGSYS, 128 + SIGSYS},
                                           WayOut{"Sigpwr", false, "", SIGPWR, 128 + SIGPWR},
                                           WayOut{"Sigstkflt", false, "", SIGSTKFLT, 128 + SIGSTKFLT},
                                           WayOut{"Sigrtmin", false, "", SIGRTMIN, 128 + SIGRTMIN},
                                           WayOut{"SigrtminPlus3InLineInput", true, "", SIGRTMIN + 3, 128 + SIGRTMIN + 3},
                                           WayOut{"Sigrtmax", false, "", SIGRTMAX, 128 + SIGRTMAX}),
                         [](const auto& info) { return std::string(info.param.name); });

// A terminal that takes no output (Ctrl+S, a stalled link) must not keep a
// program alive that is told to end: the rescue writes only what fits, puts
// the settings back and goes on ending.
TEST(StalledTerminal, SigtermEndsTheProgramWhoseOutputCannotGoOut) {
    Workspace workspace;
    for (const std::string term : {"xterm-256color", "linux"}) {
        SCOPED_TRACE("TERM=" + term);
        auto s = startAtMenu(workspace.options(term));
        ASSERT_TRUE(s);
        s->stopOutput(true);
        // The prompt's drawing waits for the terminal.
        s->send("o");
        ASSERT_TRUE(s->waitInputConsumed());
        std::this_thread::sleep_for(100ms);
        s->signal(SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + WaitBound;
        while (s->running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
        const bool ended = !s->running();
        s->stopOutput(false);
        ASSERT_TRUE(ended) << "still running with its output stopped";
        const auto status = s->exitStatus();
        ASSERT_TRUE(status);
        EXPECT_TRUE(!status->exited && status->code == SIGTERM) << status->describe();
        EXPECT_EQ(settingsDifference(s->initialSettings(), s->currentSettings()), "");
    }
}

// A terminal that hangs up (a closed window) ends the program with a
// message and status 1 instead of a wait that spins; SIGHUP is ignored here,
// as under nohup, so that the hangup itself is what the program meets.
TEST(HungUpTerminal, EndsTheProgramWithStatus1) {
    Workspace workspace;
    SessionOptions options = workspace.options();
    options.ignoredSignals = {SIGHUP};
    for (const bool atPrompt : {false, true}) {
        SCOPED_TRACE(atPrompt ? "line input" : "menu");
        auto s = atPrompt ? startAtPrompt(options) : startAtMenu(options);
        ASSERT_TRUE(s);
        s->hangUp();
        const auto status = s->waitExit();
        ASSERT_TRUE(status) << "still running after the hangup";
        EXPECT_TRUE(status->exited && status->code == 1) << status->describe();
    }
}

}  // namespace
}  // namespace voska::e2e
