/*
 * Checks how PC colour numbers and attribute bytes become terminal colours and styles at each
 * colour depth.
 */
#include <gtest/gtest.h>

#include "console/TerminalColors.h"

using namespace voska;

// The two orders swap the blue and red bits and keep the others: 6 (brown) becomes 3, and 9
// becomes 12.
TEST(TerminalColors, PcColoursInAnsiOrder) {
    // Black, blue, green, cyan, red, magenta, brown, grey, then bright.
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ansiColor(pc), ansi[pc]) << pc;
}

TEST(TerminalColors, StyleForEachDepth) {
    struct Case {
        std::uint8_t attr;
        ColorDepth depth;
        CellStyle style;
    };
    // Styles read foreground, background, bold, reverse. With eight colours the bright bit turns
    // into bold: 14 is 8 + 6, so colour 3 in bold. Without colours both numbers are -1, and 0x70
    // survives as reverse.
    const Case cases[] = {
        {7, ColorDepth::Sixteen, {7, 0, false, false}},
        {14, ColorDepth::Sixteen, {11, 0, false, false}},   // yellow
        {13, ColorDepth::Sixteen, {13, 0, false, false}},   // light magenta
        {12, ColorDepth::Sixteen, {9, 0, false, false}},    // light red
        {0x1F, ColorDepth::Sixteen, {15, 4, false, false}},  // white on blue
        {7, ColorDepth::Eight, {7, 0, false, false}},
        {14, ColorDepth::Eight, {3, 0, true, false}},
        {11, ColorDepth::Eight, {6, 0, true, false}},
        {0x41, ColorDepth::Eight, {4, 1, false, false}},     // blue on red
        {7, ColorDepth::None, {-1, -1, false, false}},
        {15, ColorDepth::None, {-1, -1, true, false}},
        {0x70, ColorDepth::None, {-1, -1, false, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(cellStyle(c.attr, c.depth), c.style) << int(c.attr);
}
