/*
 * Checks the code page 437 conversions: byte to glyph, typed character back to byte or refusal,
 * and a whole string turned into terminal text as UTF-8 or as plain ASCII.
 */
#include <gtest/gtest.h>

#include "text/Cp437.h"

using namespace voska;

TEST(Cp437, GlyphsOfTheWholeTable) {
    const std::pair<std::uint8_t, char32_t> cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x0D, U'♪'}, {0x1B, U'←'}, {0x41, U'A'},
        {0x7F, U'⌂'}, {0x81, U'ü'}, {0x82, U'é'}, {0x9B, U'¢'}, {0xB0, U'░'}, {0xC9, U'╔'},
        {0xDB, U'█'}, {0xE1, U'ß'}, {0xFF, U'\u00A0'},
    };
    for (const auto& [byte, glyph] : cases) EXPECT_EQ(cp437ToUnicode(byte), glyph) << int(byte);
}

TEST(Cp437, TypedCharactersMapBackOrAreRefused) {
    EXPECT_EQ(unicodeToCp437(U'é'), 0x82);
    EXPECT_EQ(unicodeToCp437(U'ü'), 0x81);
    EXPECT_EQ(unicodeToCp437(U'A'), 0x41);
    // A typed carriage return keeps its number, 0x0D, although that byte is shown as the glyph ♪.
    EXPECT_EQ(unicodeToCp437(U'\r'), 0x0D);
    EXPECT_EQ(unicodeToCp437(U'☺'), 0x01);
    EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
    EXPECT_EQ(unicodeToCp437(U'ő'), std::nullopt);
    EXPECT_EQ(unicodeToCp437(U'\u200B'), std::nullopt);
    // Byte 0 is left out because it is shown as a space, and a space can map back to one byte
    // only.
    for (int b = 1; b < 256; ++b) {
        if (b < 0x20) continue;  // typed control codes stay control codes
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << b;
    }
}

TEST(Cp437, TerminalTextHoldsNoControlByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    for (bool utf8 : {true, false}) {
        const std::string text = cp437ToTerminalText(all, utf8);
        // Read as unsigned, since a signed char from 0x80 up would be negative and pass for a
        // control code.
        for (unsigned char c : text) {
            EXPECT_FALSE(c < 0x20 || c == 0x7F) << "byte " << int(c) << " utf8=" << utf8;
            if (!utf8) {
                EXPECT_LT(c, 0x80);
            }
        }
    }
    EXPECT_EQ(cp437ToTerminalText("\x1b\x82", true), "←é");
    EXPECT_EQ(cp437ToTerminalText("\x82\xC9\xB0", false), "e+#");
}
