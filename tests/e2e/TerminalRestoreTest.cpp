// Every way out of the program leaves the terminal as it found it: the same
// settings, the cursor shown, the normal screen back.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ostream>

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
        if (way.exitCode == 0) {
            EXPECT_TRUE(showsClosingLine(*s)) << s->screenText();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalRestore,
                         ::testing::Values(WayOut{"Quit", false, "q", 0, 0},
                                           WayOut{"CtrlCInMenu", false, "\x03", 0, 130},
                                           WayOut{"CtrlCInLineInput", true, "\x03", 0, 130},
                                           WayOut{"Sigterm", false, "", SIGTERM, 128 + SIGTERM},
                                           WayOut{"SigtermInLineInput", true, "", SIGTERM, 128 + SIGTERM},
                                           WayOut{"Sighup", false, "", SIGHUP, 128 + SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voska::e2e
