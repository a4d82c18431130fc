#include <gtest/gtest.h>

#include "console/Console.h"
#include "console/ScriptedTerminal.h"

using namespace voska;

TEST(Smoke, Builds) {
    ScriptedTerminal t;
    Console c(t);
    c.printText("x");
    EXPECT_EQ(c.screen().at(0, 0).ch, 'x');
}
