#include <gtest/gtest.h>

#include "console/PrintableText.h"

using namespace voska;

TEST(PrintableText, ControlAndHighBytesAreEscapedPlainTextStays) {
    const std::pair<std::string, std::string> cases[] = {
        {"xterm-256color", "xterm-256color"},
        {"", ""},
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"a\nb\tc\r", "a\\x0ab\\x09c\\x0d"},
        {std::string("nul\0in", 6), "nul\\x00in"},
        {"\x7f\x9b\xc3\xa9", "\\x7f\\x9b\\xc3\\xa9"},
        {"back\\slash", "back\\\\slash"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(printableText(text), shown) << shown;
}
