// The screen as the console's cells: glyphs in UTF-16, PC attributes as they are.
#include <gtest/gtest.h>

#include "console/win32/ConsoleCells.h"

using namespace voska;

TEST(ConsoleCells, EachByteIsItsGlyphAndEachAttributeTheConsoles) {
    struct Case {
        std::uint8_t byte;
        std::uint8_t attr;
        char16_t glyph;
    };
    // Bytes such as 0x0D and 0x1B must come out as pictures, not act as controls. 0x00 becomes a
    // plain space while 0xFF becomes a no-break space, so the two blanks stay distinct.
    const Case cases[] = {
        {0x00, 7, u' '},       {0x01, 14, u'\u263A'}, {0x0D, 15, u'\u266A'}, {0x1B, 11, u'\u2190'},
        {'A', 0x1F, u'A'},     {0x7F, 13, u'\u2302'}, {0x81, 12, u'\u00FC'}, {0xB0, 7, u'\u2591'},
        {0xDB, 0x70, u'\u2588'}, {0xFF, 10, u'\u00A0'},
    };
    Screen screen;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Spread over the screen, the last cell included.
        const int index = static_cast<int>(i) * 222;
        // Index 222 is row 2, column 62. The tenth case lands on 9 * 222 = 1998, one short of the
        // final cell, which is left for the Z below.
        screen.at(index / Screen::Columns, index % Screen::Columns) = Cell{cases[i].byte, cases[i].attr};
    }
    screen.at(24, 79) = Cell{'Z', 9};

    const ConsoleCellArray cells = consoleCells(screen);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The array runs row by row, so the flat index that placed the case finds it again.
        const CHAR_INFO& cell = cells[i * 222];
        EXPECT_EQ(cell.Char.UnicodeChar, cases[i].glyph) << "byte " << int(cases[i].byte);
        EXPECT_EQ(cell.Attributes, cases[i].attr) << "byte " << int(cases[i].byte);
    }
    EXPECT_EQ(cells.back().Char.UnicodeChar, u'Z');
    EXPECT_EQ(cells.back().Attributes, 9);
}
