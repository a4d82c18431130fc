/*
 * Checks the program's own expansion of terminfo capability strings against fixed expected bytes.
 * Both tests are tables of a string, its parameters and the result, run through one helper. The
 * first takes its strings from the fixed terminal descriptions, and the second uses made-up
 * strings that exercise single operations and their edge cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/CapabilityExpansion.h"
#include "support/FixedTerminals.h"

using namespace voska;
using voska::test::fixedTerminals;

namespace {

struct Case {
    std::string capability;
    std::vector<int> parameters;
    std::string expected;
};

// A braced list has its length fixed at compile time, so each parameter count needs its own call.
// The default branch passes exactly three; a case with more would lose the rest without notice.
std::string expand(const Case& c) {
    switch (c.parameters.size()) {
    case 0: return expandCapability(c.capability, {});
    case 1: return expandCapability(c.capability, {c.parameters[0]});
    case 2: return expandCapability(c.capability, {c.parameters[0], c.parameters[1]});
    default: return expandCapability(c.capability, {c.parameters[0], c.parameters[1], c.parameters[2]});
    }
}

}  // namespace

// What the terminals' own parameterised strings give, as the terminfo
// library gives them.
TEST(CapabilityExpansion, TerminalsStrings) {
    const TerminalCaps xterm = test::xterm256Caps();
    const TerminalCaps linux = test::linuxCaps();
    const TerminalCaps screen = test::screenCaps();
    const TerminalCaps vt100 = test::vt100Caps();
    // Rows, columns and colours count from 0 here. Cup at {24, 79} gives 25;80 because %i adds one
    // to both. Setab has three forms: colour 4 gives 44, colour 12 gives 10 followed by 12 - 8 =
    // 4, so 104, and colour 100 takes the long form 48;5;100.
    const Case cases[] = {
        {xterm[Cap::Cup], {0, 0}, "\x1b[1;1H"},
        {xterm[Cap::Cup], {24, 79}, "\x1b[25;80H"},
        {xterm[Cap::Hpa], {9}, "\x1b[10G"},
        {xterm[Cap::Vpa], {0}, "\x1b[1d"},
        {xterm[Cap::Cuf], {12}, "\x1b[12C"},
        {xterm[Cap::Cub], {3}, "\x1b[3D"},
        {xterm[Cap::Cud], {1}, "\x1b[1B"},
        {xterm[Cap::Cuu], {24}, "\x1b[24A"},
        {xterm[Cap::Ech], {55}, "\x1b[55X"},
        {xterm[Cap::Setaf], {0}, "\x1b[30m"},
        {xterm[Cap::Setaf], {7}, "\x1b[37m"},
        {xterm[Cap::Setaf], {8}, "\x1b[90m"},
        {xterm[Cap::Setaf], {15}, "\x1b[97m"},
        {xterm[Cap::Setaf], {16}, "\x1b[38;5;16m"},
        {xterm[Cap::Setaf], {255}, "\x1b[38;5;255m"},
        {xterm[Cap::Setab], {4}, "\x1b[44m"},
        {xterm[Cap::Setab], {12}, "\x1b[104m"},
        {xterm[Cap::Setab], {100}, "\x1b[48;5;100m"},
        {linux[Cap::Cup], {11, 40}, "\x1b[12;41H"},
        {linux[Cap::Setaf], {6}, "\x1b[36m"},
        {linux[Cap::Setab], {0}, "\x1b[40m"},
        {linux[Cap::Ech], {2}, "\x1b[2X"},
        {screen[Cap::Hpa], {79}, "\x1b[80G"},
        {screen[Cap::Setaf], {3}, "\x1b[33m"},
        {vt100[Cap::Cup], {5, 0}, "\x1b[6;1H"},
        {vt100[Cap::Cuf], {70}, "\x1b[70C"},
    };
    for (const Case& c : cases) EXPECT_EQ(expand(c), c.expected) << c.capability;
}

// The rest of the language, each operation against what the terminfo
// library gives for the same string.
TEST(CapabilityExpansion, Language) {
    // Operands are taken in the order pushed, so 3 and 5 under %- give -2. Division and remainder
    // by zero give 0. %i raises only the first two parameters: {1, 2, 3} prints 2,3,3. In the
    // nested conditionals, a false outer test must skip the inner %e and %; as well, or {0, 1}
    // would not end at the outer A.
    const Case cases[] = {
        {"%p1%02d|%p1%3d|%p1%x|%p1%X|%p1%o|%p1%:-4d|", {10}, "10| 10|a|A|12|10  |"},
        {"%p1%02d|%p1%3d|%p1%x|%p1%X|%p1%o|%p1%:-4d|", {255}, "255|255|ff|FF|377|255 |"},
        {"%p1%c%p2%{32}%+%c", {65, 2}, "A\""},
        {"%'a'%p1%+%c", {3}, "d"},
        {"%p1%c", {0}, "\x80"},  // a NUL cannot be sent
        {"%p1%Pa%ga%ga%*%d", {7}, "49"},
        {"%p1%PZ%gZ%d", {3}, "3"},
        {"%p1%{10}%/%d,%p1%{10}%m%d,%p1%{0}%/%d,%p1%{0}%m%d", {47}, "4,7,0,0"},
        {"%p1%p2%-%d", {3, 5}, "-2"},
        {"%p1%p2%&%d %p1%p2%|%d %p1%p2%^%d", {12, 10}, "8 14 6"},
        {"%p1%p2%>%d%p1%p2%<%d%p1%p2%=%d", {3, 5}, "010"},
        {"%p1%p2%A%d%p1%p2%O%d%p1%!%d%p1%~%d", {0, 5}, "011-1"},
        {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%eother%;", {1}, "one"},
        {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%eother%;", {2}, "two"},
        {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%eother%;", {3}, "other"},
        {"%?%p1%t%?%p2%tab%eaB%;%eA%;", {1, 1}, "ab"},
        {"%?%p1%t%?%p2%tab%eaB%;%eA%;", {1, 0}, "aB"},
        {"%?%p1%t%?%p2%tab%eaB%;%eA%;", {0, 1}, "A"},
        {"%?%p1%t%'%'%;x", {0}, "x"},  // a quoted % is no operation while skipping
        {"%%%p1%d%%", {5}, "%5%"},
        {"%i%p1%d,%p2%d,%p3%d", {1, 2, 3}, "2,3,3"},
        {"%p1%s/%p1%l%d", {123}, "123/3"},
        {"%p9%d%d", {}, "00"},  // missing parameters and an empty stack are 0
    };
    // The capability is printed on failure because several rows share one string or differ only in
    // parameters.
    for (const Case& c : cases) EXPECT_EQ(expand(c), c.expected) << c.capability;
}
