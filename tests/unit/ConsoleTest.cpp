/*
 * Checks number formatting and parsing on their own, then drives a Console through a
 * ScriptedTerminal and reads the results back from its screen cells, cursor and colour. The screen
 * has 25 rows of 80 columns, both counted from 0, so (24, 79) is the last cell. Input tests queue
 * their keys first, Enter included, and then make the call that consumes them. Typed keys pass
 * through echo and editing before a line is returned or parsed as a number.
 */
#include <gtest/gtest.h>

#include "console/Console.h"
#include "console/ScriptedTerminal.h"
#include "support/TempImage.h"

using namespace voska;
using voska::test::trimmedRow;

namespace {

// GoogleTest builds a new fixture for each test, so cursor, colour and queued keys never carry
// over. The terminal has to be declared before the console, because members are initialised in
// that order and the console is constructed from it.
struct ConsoleFixture : ::testing::Test {
    ScriptedTerminal terminal;
    Console console{terminal};
};

}  // namespace

// Six columns are just enough for the longest value, -32768; shorter ones are padded on the left,
// so 42 gets four spaces.
TEST(FormatInteger, RightAlignsInSixColumns) {
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, "     0"}, {42, "    42"}, {-3, "    -3"}, {-1, "    -1"}, {255, "   255"},
        {1943, "  1943"}, {32767, " 32767"}, {-32768, "-32768"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Console::formatInteger(n), text) << n;
}

// An optional minus, then at most five digits, leading zeros counted: "00012" is 12 but "000000"
// is refused. The magnitude stops at 32767 on both sides, so -32768 is refused although the type
// can hold it. A lone minus is 0, while an empty string is no number.
TEST(ParseNumbers, IntegerRules) {
    const std::pair<const char*, std::optional<std::int16_t>> cases[] = {
        {"32767", 32767}, {"-32767", -32767}, {"00012", 12}, {"-00012", -12}, {"-", 0}, {"0", 0},
        {"32768", std::nullopt}, {"-32768", std::nullopt}, {"123456", std::nullopt}, {"+5", std::nullopt},
        {" 5", std::nullopt}, {"5 ", std::nullopt}, {"1.5", std::nullopt}, {"12:4", std::nullopt},
        {"1a", std::nullopt}, {"", std::nullopt}, {"5-", std::nullopt}, {"--1", std::nullopt},
        {"000000", std::nullopt}, {"-00000", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseInteger(text), value) << '"' << text << '"';
}

// The same rules with ten digits and a magnitude of at most 2147483647. "2147483648" has an
// allowed length but is one too large; "00000000001" is small enough but has eleven digits.
TEST(ParseNumbers, LongRules) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"2147483647", 2147483647}, {"-2147483647", -2147483647}, {"0000000001", 1}, {"-0000000001", -1},
        {"-", 0}, {"99", 99},
        {"2147483648", std::nullopt}, {"-2147483648", std::nullopt}, {"00000000001", std::nullopt},
        {"-00000000001", std::nullopt}, {"99999999999", std::nullopt}, {"", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseLong(text), value) << '"' << text << '"';
}

TEST_F(ConsoleFixture, PrintWrapsAndScrollsWhenTheLastCellIsWritten) {
    console.locate(0, 0);
    console.printText("top");
    console.locate(24, 79);
    console.printText("ab");
    // "a" went into the last cell, which scrolled the screen at once.
    EXPECT_EQ(console.screen().at(23, 79).ch, 'a');
    EXPECT_EQ(console.screen().at(24, 0).ch, 'b');
    EXPECT_EQ(trimmedRow(console.screen(), 0), "");
    EXPECT_EQ(console.row(), 24);
    EXPECT_EQ(console.column(), 1);

    // A single character is enough to scroll: the move happens when the last cell is filled, not
    // when the next character needs room. The earlier 'a' is now on row 22.
    console.locate(24, 79);
    console.printText("z");
    EXPECT_EQ(console.screen().at(23, 79).ch, 'z');
    EXPECT_EQ(console.row(), 24);
    EXPECT_EQ(console.column(), 0);
}

TEST_F(ConsoleFixture, PrintWrapsAtColumn80WithoutScrollingAboveTheLastRow) {
    console.locate(3, 78);
    // 'x' and 'y' take columns 78 and 79, and 'z' starts row 4.
    console.printText("xyz");
    EXPECT_EQ(console.screen().at(3, 79).ch, 'y');
    EXPECT_EQ(console.screen().at(4, 0).ch, 'z');
    EXPECT_EQ(console.row(), 4);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleFixture, ControlBytesAreCellsNotCommands) {
    console.locate(2, 5);
    // The explicit length is needed because the text ends in a zero byte, which a plain C string
    // would lose. Six bytes from column 5 fill columns 5 to 10 and leave the cursor at 11.
    console.printText(std::string("\x1b\r\n\x07\x9b\0", 6));
    EXPECT_EQ(console.screen().at(2, 5).ch, 0x1b);
    EXPECT_EQ(console.screen().at(2, 10).ch, 0);
    EXPECT_EQ(console.column(), 11);
    console.printText("");
    EXPECT_EQ(console.column(), 11);
}

TEST_F(ConsoleFixture, NewLineScrollsOnlyOnTheLastRow) {
    console.locate(0, 0);
    console.printText("first");
    console.locate(23, 10);
    console.newLine();
    EXPECT_EQ(console.row(), 24);
    EXPECT_EQ(console.column(), 0);
    EXPECT_EQ(trimmedRow(console.screen(), 0), "first");
    console.newLine();
    EXPECT_EQ(console.row(), 24);
    EXPECT_EQ(trimmedRow(console.screen(), 0), "");
}

TEST_F(ConsoleFixture, ClearScreenLeavesGreyCellsAndKeepsTheColour) {
    console.setColor(14, 0);
    console.printText("old");
    console.clearScreen();
    // Cleared cells get attribute 7, not the current colour 14, which shows up again only with the
    // next text printed.
    EXPECT_EQ(console.screen().at(0, 0), (Cell{' ', 7}));
    EXPECT_EQ(console.screen().at(24, 79), (Cell{' ', 7}));
    EXPECT_EQ(console.row(), 0);
    EXPECT_EQ(console.column(), 0);
    console.printText("new");
    EXPECT_EQ(console.screen().at(0, 0), (Cell{'n', 14}));

    console.setColor(11, 1);
    // The background sits in the high four bits: 1 * 16 + 11 = 27, or 0x1b.
    EXPECT_EQ(console.color(), 0x1b);
    console.resetTextMode();
    EXPECT_EQ(console.screen().at(0, 0), (Cell{' ', 7}));
    EXPECT_EQ(console.color(), 0x1b);
}

TEST_F(ConsoleFixture, PollKeyNeverWaitsAndReportsScanCodesAsCharacters) {
    EXPECT_TRUE(console.pollKey().empty());
    EXPECT_EQ(terminal.showCount(), 1);
    terminal.pressExtended(keys::Up);
    terminal.type("H");
    const Key up = console.pollKey();
    const Key h = console.pollKey();
    // The Up key carries the same text as a typed "H"; only the extended flag tells them apart, so
    // callers must test it.
    EXPECT_EQ(up.text, "H");
    EXPECT_TRUE(up.extended);
    EXPECT_EQ(h.text, "H");
    EXPECT_FALSE(h.extended);
    // An extended key with code 0 reads as no key.
    terminal.press(PcKey{0, true});
    EXPECT_TRUE(console.pollKey().empty());
}

TEST_F(ConsoleFixture, KeyTypedBeforeAPollLoopIsReturned) {
    // Waiting for a key accepts what was typed ahead, whereas inputText drops it.
    terminal.typeAhead("x");
    EXPECT_EQ(console.waitKey().text, "x");
}

TEST_F(ConsoleFixture, InputTextEchoesKeepingTheCellColourAndEditsWithBackspace) {
    console.setColor(14, 0);
    console.locate(5, 0);
    console.printText("     ");  // yellow cells under the prompt
    console.locate(5, 0);
    // Backspace removes the 'c' and 'd' takes its cell, so "?abd" fills columns 0 to 3.
    terminal.type("abc\bd\r");
    EXPECT_EQ(console.inputText().text, "abd");
    EXPECT_EQ(trimmedRow(console.screen(), 5), "?abd");
    EXPECT_EQ(console.screen().at(5, 0).attr, 14);
    EXPECT_EQ(console.screen().at(5, 4).attr, 14);
    // Column 5 lies just past the five yellow spaces and was never written.
    EXPECT_EQ(console.screen().at(5, 5).attr, 7);
    EXPECT_EQ(console.row(), 6);
    EXPECT_EQ(console.column(), 0);
    // The screen reached the terminal before each key, with the cursor after the echo.
    EXPECT_EQ(terminal.shownRow(), 5);
    EXPECT_EQ(terminal.shownColumn(), 4);
}

TEST_F(ConsoleFixture, InputTextTakesTheLineAsTypedAndDiscardsTypeAhead) {
    terminal.typeAhead("zz");
    // Unlike the typed-ahead "zz", these keys answer the prompt itself, and the spaces around the
    // text survive.
    terminal.type(" Q x \r");
    EXPECT_EQ(console.inputText().text, " Q x ");
    terminal.type("\b\b\r");  // Backspace on an empty line does nothing
    EXPECT_EQ(console.inputText().text, "");
    EXPECT_EQ(trimmedRow(console.screen(), 1), "?");
}

TEST_F(ConsoleFixture, InputTextRefusesMoreThan79CharactersAndWraps) {
    console.locate(10, 0);
    // The last six of the 85 characters are refused, and Enter still ends the line.
    terminal.type(std::string(85, 'x') + "\r");
    EXPECT_EQ(console.inputText().text, std::string(79, 'x'));
    // "?" and 79 characters fill row 10 exactly; the cursor is on the row below.
    EXPECT_EQ(console.screen().at(10, 79).ch, 'x');
    EXPECT_EQ(trimmedRow(console.screen(), 11), "");
    // Filling column 79 had already moved the cursor down, so Enter does not skip a further row.
    EXPECT_EQ(console.row(), 11);
    EXPECT_EQ(console.column(), 0);
}

TEST_F(ConsoleFixture, InputOnTheLastRowScrolls) {
    console.locate(0, 0);
    console.printText("top");
    console.locate(24, 0);
    terminal.type("7\r");
    EXPECT_EQ(console.inputInteger(), 7);
    // Enter on row 24 scrolls the finished line up to row 23 and pushes "top" off the screen.
    EXPECT_EQ(trimmedRow(console.screen(), 23), "?7");
    EXPECT_EQ(trimmedRow(console.screen(), 0), "");
    EXPECT_EQ(console.row(), 24);
}

TEST_F(ConsoleFixture, BackspaceAcrossAWrappedLine) {
    console.locate(3, 77);
    // The prompt is at column 77, 'a' and 'b' fill the row and 'c' wraps to row 4. The two
    // Backspaces blank 'c' and then step back to row 3, where 'Z' replaces 'b'.
    terminal.type("abc\b\bZ\r");
    EXPECT_EQ(console.inputText().text, "aZ");
    EXPECT_EQ(console.screen().at(3, 78).ch, 'a');
    EXPECT_EQ(console.screen().at(3, 79).ch, 'Z');
    EXPECT_EQ(console.screen().at(4, 0).ch, ' ');
    EXPECT_EQ(console.row(), 4);
    EXPECT_EQ(console.column(), 0);
}

TEST_F(ConsoleFixture, InvalidNumbersAskAgainOnTheNextRow) {
    console.locate(2, 0);
    // Four lines for one call: the first three are refused, the empty one among them, and each
    // brings a new "?" on the next row. The lone minus is then accepted as 0.
    terminal.type("12:4\r1a\r\r-\r");
    EXPECT_EQ(console.inputInteger(), 0);
    EXPECT_EQ(trimmedRow(console.screen(), 2), "?12:4");
    EXPECT_EQ(trimmedRow(console.screen(), 3), "?1a");
    EXPECT_EQ(trimmedRow(console.screen(), 4), "?");
    EXPECT_EQ(trimmedRow(console.screen(), 5), "?-");

    terminal.type("-32767\r");
    EXPECT_EQ(console.inputInteger(), -32767);
    // Eleven digits are refused and ten accepted, so a single call consumes both lines.
    terminal.type("00000000001\r0000000001\r");
    EXPECT_EQ(console.inputLong(), 1);
    terminal.type("-0000000001\r");
    EXPECT_EQ(console.inputLong(), -1);
}

TEST_F(ConsoleFixture, ExtendedAndControlKeysAreNotText) {
    // Left, Esc and Tab leave no trace in the line, while code 0x82 without the extended flag is
    // an ordinary character.
    terminal.pressExtended(keys::Left);
    terminal.type("\x1b\t1");
    terminal.press(PcKey{0x82, false});  // é
    terminal.type("\r");
    EXPECT_EQ(console.inputText().text, "1\x82");
}

// Every typed character is text, the glyphs of codes 1-31 included: only the
// Enter and Backspace keys edit, and control bytes (Ctrl+A, Tab) and Esc are
// refused.
TEST_F(ConsoleFixture, TypedGlyphsOfControlCodesAreText) {
    terminal.typeUtf8("A\u263a\u266a\u25d8B");  // the glyphs of codes 1, 13 and 8
    // Sent as keys this time: Ctrl+A, Tab and Esc are refused, Backspace deletes the 'B', and 'C'
    // follows the three glyphs.
    terminal.type("\x01\t\x1b\bC\r");
    // The literal is split because "\x08C" would be read as one longer hex escape.
    EXPECT_EQ(console.inputText().text, std::string("A\x01\x0d\x08" "C"));
    EXPECT_EQ(console.screen().rowText(0).substr(0, 6), std::string("?A\x01\x0d\x08" "C"));
}

// A line for a file name keeps the bytes as typed: letters that code page 437
// lacks are echoed as a stand-in, Backspace takes a whole character, and the
// 79-character limit counts characters, not bytes. Code page 437 text keeps
// such letters apart, echoed and counted as any other, so that they can be
// refused by name, and a number with one in it is no number.
TEST_F(ConsoleFixture, TypedTextIsKeptExactlyAsTyped) {
    terminal.typeUtf8("caf\u00e9\u65e5\u672c\b\r");
    EXPECT_EQ(console.inputTypedText(), "caf\u00e9\u65e5");
    // The final space is the cell of the second ideograph, blanked by Backspace; 0xfe stands for
    // the first.
    EXPECT_EQ(console.screen().rowText(0).substr(0, 7), "?caf\x82\xfe ");

    std::string eighty;
    for (int i = 0; i < 80; ++i) eighty += "\u00e9";
    terminal.typeUtf8(eighty + "\r");
    const std::string line = console.inputTypedText();
    // The eightieth letter is refused, and the 79 kept take two bytes each, 158 in all.
    EXPECT_EQ(line.size(), 2u * MaxInputLength);

    console.locate(10, 0);
    terminal.typeUtf8("a\u65e5b\u0141\u00e9\u0141\u0142\b\r");
    const Cp437Line typed = console.inputText();
    EXPECT_EQ(typed.text, "ab\x82");
    // Lacking letters are listed in typing order with repeats kept, and Backspace has taken the
    // last one off the list again.
    EXPECT_EQ(typed.lacking, (std::vector<char32_t>{0x65E5, 0x0141, 0x0141}));
    EXPECT_EQ(trimmedRow(console.screen(), 10), "?a\xfe" "b\xfe\x82\xfe");

    // The '1' alone would parse, but the lacking letter beside it spoils the line, so the prompt
    // returns and reads 7.
    terminal.typeUtf8("1\u0141\r7\r");
    EXPECT_EQ(console.inputInteger(), 7);
}
