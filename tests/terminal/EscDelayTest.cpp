// $ESCDELAY as the terminal backend reads it: a number of milliseconds up
// to a cap; anything else is the default.
#include <gtest/gtest.h>

#include "console/posix/PosixInput.h"

using namespace std::chrono_literals;

namespace {

TEST(EscDelay, TheEnvironmentsTextAsADelay) {
    const struct {
        const char* text;
        std::chrono::milliseconds delay;
    } cases[] = {
        {nullptr, 50ms},  // unset: the default
        {"", 50ms},
        {"25", 25ms},
        {"0", 0ms},
        {"10000", 10000ms},
        // Over the cap, however far: the cap, never an overflow into no delay.
        {"10001", 10000ms},
        {"10000000000000", 10000ms},
        {"99999999999999999999999999", 10000ms},
        // Negative or no number: the default.
        {"-1", 50ms},
        {"-99999999999999999999999999", 50ms},
        {"fast", 50ms},
        {"25ms", 50ms},
        {"2.5", 50ms},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(voska::escDelayFrom(c.text), c.delay) << (c.text != nullptr ? c.text : "(unset)");
    }
}

}  // namespace
