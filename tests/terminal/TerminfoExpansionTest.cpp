// Terminfo strings expanded by the terminfo library for the cell writer: the
// parameters reach it in their order, no terminal description need be
// loaded, and a string that would read a number as text is not expanded.
#include <gtest/gtest.h>

#include <string>

#include "console/posix/TerminfoExpansion.h"

using namespace voska;

namespace {

struct Case {
    std::string form;
    int first;
    int second;
    std::string expected;
};

}  // namespace

TEST(TerminfoExpansion, TheTerminalsStrings) {
    const Case cases[] = {
        {"\x1b[%i%p1%d;%p2%dH", 0, 0, "\x1b[1;1H"},  // xterm's cup, rows and columns from 1
        {"\x1b[%i%p1%d;%p2%dH", 24, 79, "\x1b[25;80H"},
        {"\x1b[%i%p1%dG", 9, 0, "\x1b[10G"},
        {"\x1b[%p1%dX", 55, 0, "\x1b[55X"},
        {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", 7, 0, "\x1b[37m"},
        {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", 15, 0, "\x1b[97m"},
        {"\x1b[4%p1%dm", 4, 0, "\x1b[44m"},  // linux's setab
        {"\x1b=%p1%' '%+%c%p2%' '%+%c", 2, 65, "\x1b=\"a"},  // adm3a's cup, a byte each
        {"\x1b[%p1%d@", 1, 0, "\x1b[1@"},
        {"", 3, 4, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(terminfoExpansion(c.form, c.first, c.second), c.expected) << c.form;
}

TEST(TerminfoExpansion, AStringThatTakesAParameterAsTextIsNotExpanded) {
    for (const std::string form : {"\x1b[%p1%s;%p2%dH", "%p1%l%d", "%p2%:-5s", "%p1%5.2s"}) {
        EXPECT_EQ(terminfoExpansion(form, 5, 7), "") << form;
    }
    // A percent sign, a quoted letter and a subtraction are no text.
    EXPECT_EQ(terminfoExpansion("%p1%d%%s", 5, 0), "5%s");
    EXPECT_EQ(terminfoExpansion("%'s'%c%p1%p2%-%d", 5, 7), "s-2");
}
