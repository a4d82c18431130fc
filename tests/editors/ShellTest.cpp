#include <gtest/gtest.h>
TEST(ShellSmoke, Builds) {}
