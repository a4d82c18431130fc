// A terminal type the program cannot use ends it at once, with the reason on
// standard error and status 1, the terminal untouched; a TERM that holds
// control characters is shown escaped, never sent to the terminal raw.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

struct BadType {
    const char* name;
    std::optional<std::string> term;  // nothing: TERM unset
    std::string message;
};
void PrintTo(const BadType& value, std::ostream* os) { *os << value.name; }

class TerminalType : public ::testing::TestWithParam<BadType> {
protected:
    Workspace workspace;
};

TEST_P(TerminalType, EndsWithTheReasonAndStatus1) {
    const BadType& bad = GetParam();
    SessionOptions options = workspace.options(bad.term.value_or(""));
    if (!bad.term) options.environment["TERM"] = std::nullopt;
    PtySession s(options);
    const auto status = s.waitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited && status->code == 1) << status->describe();
    EXPECT_NE(s.output().find("voska-editor: " + bad.message + "\r\n"), std::string::npos) << s.output();
    EXPECT_EQ(strayControl(s.output()), "");
    EXPECT_FALSE(s.altScreen());
    const bool holdsControls =
        bad.term && std::any_of(bad.term->begin(), bad.term->end(), [](char c) { return c >= 0 && c < 0x20; });
    if (holdsControls) {
        EXPECT_EQ(s.output().find(*bad.term), std::string::npos) << "TERM reached the terminal as it is";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, TerminalType,
    ::testing::Values(BadType{"Unset", std::nullopt, "TERM is not set, so the terminal type is unknown"},
                      BadType{"Empty", "", "TERM is not set, so the terminal type is unknown"},
                      BadType{"Unknown", "no-such-terminal", "unknown terminal type \"no-such-terminal\" (TERM)"},
                      BadType{"HoldsAnEscapeSequence", "\x1b]2;owned\x07\x1b[31mvt100",
                              "unknown terminal type \"\\x1b]2;owned\\x07\\x1b[31mvt100\" (TERM)"},
                      BadType{"CannotPlaceTheCursor", "dumb", "the terminal type \"dumb\" cannot place the cursor"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voska::e2e
