#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "console/CellWriter.h"
#include "console/posix/TerminfoExpansion.h"
#include "support/FixedTerminals.h"
#include "unit/WriterCheck.h"

using namespace voska;
using voska::test::FixedTerminal;
using voska::test::fixedTerminals;
using voska::test::WriterTerminal;

namespace {

struct Text {
    int row;
    int column;
    std::string text;
    std::uint8_t attr;
};

Screen withTexts(Screen screen, std::initializer_list<Text> texts) {
    for (const Text& t : texts) {
        for (std::size_t i = 0; i < t.text.size(); ++i) {
            screen.at(t.row, t.column + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(t.text[i]), t.attr};
        }
    }
    return screen;
}

Screen blankScreen(std::uint8_t attr = 7) {
    Screen screen;
    screen.fill(Cell{' ', attr});
    return screen;
}

// Shaped like the program's screens: a title, labelled values, commands.
Screen menuScreen() {
    return withTexts(blankScreen(), {{0, 0, "VOSKA Editor", 15},
                                     {1, 0, "Select Editing Option", 11},
                                     {3, 0, "(a)  Aircraft", 14},
                                     {4, 0, "(b)  Luftwaffe Units", 14},
                                     {5, 0, "(c)  VOSKA Units", 14},
                                     {10, 0, "(h)  Dates and Weather", 14},
                                     {19, 0, "(q)  Quit", 14},
                                     {22, 0, "?", 7}});
}

Screen editorScreen() {
    return withTexts(blankScreen(), {{0, 0, "VOSKA Aircraft Editor", 15},
                                     {2, 0, "Aircraft Number:", 11},
                                     {2, 20, "     1", 15},
                                     {2, 27, "B-17F", 15},
                                     {4, 0, "(a)  Cannon:", 11},
                                     {4, 20, "    12", 15},
                                     {5, 0, "(b)  Machine Guns:", 11},
                                     {5, 20, "     8", 15},
                                     {17, 0, "(Left/Right)  Previous/Next", 14},
                                     {24, 0, "Esc  Leave", 13}});
}

// Every cell a letter, in colours that change along the rows.
Screen denseScreen(char first, std::uint8_t attrBase) {
    Screen screen;
    for (int r = 0; r < Screen::Rows; ++r) {
        for (int c = 0; c < Screen::Columns; ++c) {
            const auto letter = static_cast<std::uint8_t>(first + (r * 7 + c) % 26);
            const auto attr = static_cast<std::uint8_t>((attrBase + (c / 9) + r) % 16 | ((r % 3 == 0) ? 0x10 : 0));
            screen.at(r, c) = Cell{letter, attr};
        }
    }
    return screen;
}

Screen everyGlyph() {
    Screen screen = blankScreen();
    for (int b = 0; b < 256; ++b) screen.at(b / 64, b % 64) = Cell{static_cast<std::uint8_t>(b), 7};
    return screen;
}

Screen scrolled(Screen screen) {
    screen.scrollUp(7);
    return screen;
}

// A terminal under test: the writer and a libvterm screen showing all it
// wrote, checked after each step for the screen, the cursor and the pen.
class Session {
public:
    explicit Session(const TerminalCaps& caps) : writer(caps, terminfoExpansion), terminal(caps) {}

    ::testing::AssertionResult start(const Screen& screen, int row, int column) {
        const auto bytes = writer.repaint(screen, row, column, pen);
        if (!bytes) return ::testing::AssertionFailure() << "no repaint";
        return check(*bytes, screen, row, column);
    }

    ::testing::AssertionResult go(const Screen& screen, int row, int column) {
        const bool knewPen = pen.has_value();
        const auto bytes = writer.update(shown, screen, shownRow, shownColumn, row, column, pen);
        if (!bytes) return ::testing::AssertionFailure() << "no update";
        // A pen not known stays so until the writer sets one.
        return check(*bytes, screen, row, column, knewPen || pen);
    }

    CellWriter writer;
    WriterTerminal terminal;
    CellWriter::Pen pen;
    Screen shown;
    int shownRow = 0;
    int shownColumn = 0;
    std::string last;

private:
    ::testing::AssertionResult check(const std::string& bytes, const Screen& screen, int row, int column,
                                     bool penKnown = true) {
        last = bytes;
        terminal.feed(bytes);
        shown = screen;
        shownRow = row;
        shownColumn = column;
        std::string difference = terminal.differenceFrom(screen, row, column);
        if (difference.empty() && penKnown) difference = terminal.penDifference(pen);
        if (difference.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << difference << " after " << bytes.size() << " bytes";
    }
};

// ansi's bottom-right cell written the other ways that such terminals offer,
// and by one that offers none.
std::vector<FixedTerminal> lastCellVariants() {
    std::vector<FixedTerminal> out;
    TerminalCaps caps = test::ansiCaps();
    caps[Cap("ich")] = "";
    out.push_back({"ansi, no way to write its last cell (pcansi-25)", caps});
    caps[Cap("rmam")] = "\x1b[?7l";
    caps[Cap("smam")] = "\x1b[?7h";
    out.push_back({"ansi, margins off and on (ansi.sys)", caps});
    caps[Cap("rmam")] = caps[Cap("smam")] = "";
    caps[Cap("ich1")] = "\x1b[@";
    out.push_back({"ansi, ich1 (sun-color)", caps});
    caps[Cap("ich1")] = "";
    caps[Cap("smir")] = "\x1b[4h";
    caps[Cap("rmir")] = "\x1b[4l";
    out.push_back({"ansi, insert mode (aixterm)", caps});
    return out;
}

// Every fixed terminal and those, with the line feed returning the carriage
// and not.
std::vector<FixedTerminal> terminalVariants() {
    std::vector<FixedTerminal> all = fixedTerminals();
    for (FixedTerminal& t : lastCellVariants()) all.push_back(std::move(t));
    TerminalCaps noEl = test::xterm256Caps();
    noEl[Cap("el")] = "";
    all.push_back({"xterm-256color without el", noEl});
    std::vector<FixedTerminal> out;
    for (FixedTerminal t : all) {
        t.caps.lineFeedReturns = false;
        out.push_back(t);
        t.name += " (ONLCR)";
        t.caps.lineFeedReturns = true;
        out.push_back(t);
    }
    return out;
}

struct Change {
    const char* name;
    Screen from;
    Screen to;
    int row;
    int column;
};

std::vector<Change> changes() {
    const Screen menu = menuScreen();
    Screen oneCell = menu;
    oneCell.at(12, 40) = Cell{'x', 14};
    Screen bright = blankScreen();
    for (int c = 0; c < 60; ++c) {
        const std::uint8_t attrs[] = {15, 7, 14, 6, 11, 3, 13, 5};
        bright.at(6, c) = Cell{static_cast<std::uint8_t>('A' + c % 26), attrs[c % 8]};
    }
    Screen backgrounds = menu;
    for (int r = 10; r < 13; ++r) {
        for (int c = 20; c < 60; ++c) backgrounds.at(r, c) = Cell{' ', static_cast<std::uint8_t>(c < 40 ? 0x17 : 0x4E)};
    }
    Screen fieldRow = withTexts(blankScreen(), {{7, 0, "NAME: " + std::string(35, 'X') + " VALUE", 11}});
    Screen fieldCleared = withTexts(blankScreen(), {{7, 0, "NAME:", 11}, {7, 42, "VALUE", 11}});
    const Screen shorter = withTexts(blankScreen(), {{0, 0, "VOSKA", 15}, {3, 0, "(a)", 14}, {4, 0, "(b)", 14}});
    return {
        {"full page, dense to dense", denseScreen('a', 1), denseScreen('k', 6), 23, 1},
        {"full page, menu to editor", menu, editorScreen(), 24, 11},
        {"full page, editor to menu", editorScreen(), menu, 22, 1},
        {"one cell", menu, oneCell, 22, 1},
        {"last column", menu, withTexts(menu, {{5, 79, "Z", 13}}), 5, 10},
        {"row 24, column 79", menu, withTexts(menu, {{24, 79, "Q", 14}}), 0, 0},
        {"row 24, column 79 blanked", withTexts(menu, {{24, 70, "0123456789", 14}}), menu, 24, 79},
        {"blanks take backgrounds", menu, backgrounds, 11, 30},
        {"blanks lose backgrounds", backgrounds, menu, 22, 1},
        {"bright and normal alternate", menu, bright, 6, 60},
        {"reverse and coloured backgrounds", menu, withTexts(menu, {{8, 4, "REVERSED", 0x70}, {8, 20, "WHITE ON BLUE", 0x1F}}),
         8, 0},
        {"every glyph", menu, everyGlyph(), 4, 0},
        {"rows get shorter", menu, shorter, 0, 0},
        {"blank run inside a row", fieldRow, fieldCleared, 7, 5},
        {"scrolled up", denseScreen('a', 2), scrolled(denseScreen('a', 2)), 24, 0},
        {"only the cursor moves", menu, menu, 24, 79},
    };
}

}  // namespace

TEST(CellWriter, UpdatesShowTheNewScreen) {
    for (const FixedTerminal& t : terminalVariants()) {
        for (const Change& change : changes()) {
            SCOPED_TRACE(t.name + ": " + change.name);
            Session session(t.caps);
            ASSERT_TRUE(session.start(change.from, 22, 1));
            EXPECT_TRUE(session.go(change.to, change.row, change.column));
            // And back, from the pen and cursor the update left.
            EXPECT_TRUE(session.go(change.from, 22, 1));
        }
    }
}

TEST(CellWriter, RepaintShowsTheScreen) {
    for (const FixedTerminal& t : terminalVariants()) {
        for (const Change& change : changes()) {
            SCOPED_TRACE(t.name + ": " + change.name);
            Session session(t.caps);
            ASSERT_TRUE(session.start(change.from, 3, 3));
            EXPECT_TRUE(session.start(change.to, change.row, change.column));
        }
    }
}

// What a blank shows is its background: a change of its foreground alone
// costs nothing, and writing one needs no colour of its own.
TEST(CellWriter, BlanksAreComparedByWhatTheyShow) {
    for (const FixedTerminal& t : fixedTerminals()) {
        SCOPED_TRACE(t.name);
        Session session(t.caps);
        ASSERT_TRUE(session.start(menuScreen(), 22, 1));
        Screen recoloured = menuScreen();
        for (int r = 11; r < 25; ++r) {
            for (int c = 0; c < Screen::Columns; ++c) {
                if (recoloured.at(r, c).ch == ' ') recoloured.at(r, c).attr = 14;
            }
        }
        recoloured.at(24, 79).ch = 0xFF;
        recoloured.at(23, 0).ch = 0x00;
        ASSERT_TRUE(session.go(recoloured, 22, 1));
        EXPECT_EQ(session.last, "");

        // A name over a row that was blank: the blanks after it stay.
        ASSERT_TRUE(session.go(withTexts(recoloured, {{15, 0, std::string("AIR01") + std::string(55, ' '), 15}}), 15, 5));
        EXPECT_EQ(session.last.find(' '), std::string::npos) << session.last;
    }
}

TEST(CellWriter, SpaceBetweenValuesKeepsThePen) {
    const TerminalCaps caps = test::xterm256Caps();
    Session session(caps);
    ASSERT_TRUE(session.start(blankScreen(), 0, 0));
    Screen values = blankScreen();
    values.at(0, 0) = Cell{'1', 15};
    values.at(0, 1) = Cell{'2', 15};
    values.at(0, 2) = Cell{' ', 7};
    values.at(0, 3) = Cell{'3', 15};
    values.at(0, 4) = Cell{'4', 15};
    ASSERT_TRUE(session.go(values, 0, 5));
    EXPECT_EQ(session.last, "\x1b[97m12 34");
}

// el for a row's trailing blanks where erasing keeps their background, ech
// for a long blank run inside a row; neither where erasing would not.
TEST(CellWriter, ErasesWhereErasingShowsTheBlanks) {
    struct Case {
        const char* what;
        TerminalCaps caps;
        bool eraseLine;
        bool eraseCharacters;
        std::uint8_t blank = 7;          // the blanks' attribute
        bool eraseTailCharacters = false;  // the row's tail by ech
    };
    TerminalCaps wide = test::xterm256Caps();
    wide.width = 100;
    TerminalCaps noEl = test::xterm256Caps();
    noEl[Cap("el")] = "";
    TerminalCaps plainWithEch = test::vt100Caps();
    plainWithEch[Cap("ech")] = "\x1b[%p1%dX";
    const Case cases[] = {
        {"xterm-256color", test::xterm256Caps(), true, true},
        {"linux", test::linuxCaps(), true, true},
        {"no bce: an erase would not be black", test::screen256Caps(), false, false},
        {"no colour: an erase is what a blank shows", test::vt100Caps(), true, false},
        {"el would reach past the screen", wide, false, true, 7, true},
        {"ech without el: the row's tail too", noEl, false, true, 7, true},
        {"no colour, with ech", plainWithEch, true, true},
        {"no colour, blanks in reverse video, which no erase gives", plainWithEch, false, false, 0x70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 35 cells inside the row become blank, and 12 at the end of another.
        const Screen fieldRow = withTexts(blankScreen(c.blank), {{7, 0, "NAME: " + std::string(35, 'X') + " VALUE", 11},
                                                                 {9, 0, "LONG" + std::string(12, '-'), 11}});
        const Screen fieldCleared =
            withTexts(blankScreen(c.blank), {{7, 0, "NAME:", 11}, {7, 42, "VALUE", 11}, {9, 0, "LONG", 11}});
        Session session(c.caps);
        ASSERT_TRUE(session.start(fieldRow, 0, 0));
        ASSERT_TRUE(session.go(fieldCleared, 0, 0));
        EXPECT_EQ(session.last.find("\x1b[K") != std::string::npos, c.eraseLine) << session.last;
        EXPECT_EQ(session.last.find("\x1b[35X") != std::string::npos, c.eraseCharacters) << session.last;
        EXPECT_EQ(session.last.find("\x1b[12X") != std::string::npos, c.eraseTailCharacters) << session.last;
    }
}

// A terminal that scrolls when its last cell is written (am without xenl)
// takes a glyph there between rmam and smam, or one cell to the left pushed
// into place by inserting the cell before it. One that can do neither shows
// every other cell, and that one as the clear or an erase left it. Nothing
// ever scrolls (the sessions compare every other cell).
TEST(CellWriter, BottomRightCellOfAScrollingTerminal) {
    struct Case {
        FixedTerminal terminal;
        std::string way;  // the bytes that write the glyph there; empty: it is left
    };
    const std::string heart = "\u2665";
    std::vector<Case> cases = {{{"ansi", test::ansiCaps()}, heart + "\x1b[D\x1b[1@i"}};
    const std::string ways[] = {"", "\x1b[?7l" + heart + "\x1b[?7h", heart + "\x1b[D\x1b[@i",
                                heart + "\x1b[D\x1b[4hi\x1b[4l"};
    const std::vector<FixedTerminal> variants = lastCellVariants();
    for (std::size_t i = 0; i < variants.size(); ++i) cases.push_back({variants[i], ways[i]});
    TerminalCaps noXenl = test::xterm256Caps();
    noXenl.eatNewlineGlitch = false;
    cases.push_back({{"xterm-256color without xenl", noXenl}, ""});

    const Screen menu = menuScreen();
    // Yellow on blue, which no erase gives on these terminals, and a heart
    // (U+2665) in the last cell.
    const Screen glyphs = withTexts(menu, {{24, 70, "abcdefghi\x03", 0x1E}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal.name);
        Session session(c.terminal.caps);
        ASSERT_TRUE(session.start(glyphs, 0, 0));
        if (c.way.empty()) {
            // A blank as the clear made it: in the terminal's own colours,
            // or with bce in those of the screen's blanks.
            const pty::Cell last = session.terminal.vt().cell(24, 79).value_or(pty::Cell{});
            EXPECT_TRUE(last.text.empty() || last.text == U" ") << pty::toUtf8(last.text);
            EXPECT_EQ(last.pen.bg, c.terminal.caps.backColorErase ? 0 : pty::DefaultColour);
            EXPECT_EQ(session.last.find(heart), std::string::npos) << session.last;
        } else {
            EXPECT_NE(session.last.find(c.way), std::string::npos) << ::testing::PrintToString(session.last);
        }
        // The blanks of the menu, erased where erasing shows them; the
        // glyphs again, as an update from a pen and a cursor elsewhere.
        ASSERT_TRUE(session.go(menu, 22, 1));
        ASSERT_TRUE(session.go(glyphs, 24, 79));
        EXPECT_EQ(session.last.find(heart) != std::string::npos, !c.way.empty()) << session.last;
        ASSERT_TRUE(session.go(withTexts(glyphs, {{24, 79, "Q", 0x1E}}), 3, 3));
    }

    // The menu's blanks where erasing gives them (bce): one el for the row.
    Session bce(noXenl);
    ASSERT_TRUE(bce.start(glyphs, 0, 0));
    ASSERT_TRUE(bce.go(menu, 0, 0));
    EXPECT_NE(bce.last.find("\x1b[K"), std::string::npos) << bce.last;
}

TEST(CellWriter, NothingOnATerminalSmallerThanTheScreen) {
    for (const auto& [width, height] : {std::pair{79, 25}, std::pair{80, 24}}) {
        TerminalCaps caps = test::xterm256Caps();
        caps.width = width;
        caps.height = height;
        const CellWriter writer(caps, terminfoExpansion);
        CellWriter::Pen pen = 7;
        EXPECT_FALSE(writer.update(menuScreen(), editorScreen(), 0, 0, 0, 0, pen));
        EXPECT_FALSE(writer.repaint(editorScreen(), 0, 0, pen));
    }
}

TEST(CellWriter, LargerTerminalKeepsTheRestBlank) {
    for (FixedTerminal t : fixedTerminals()) {
        SCOPED_TRACE(t.name);
        t.caps.width = 100;
        t.caps.height = 30;
        Session session(t.caps);
        ASSERT_TRUE(session.start(denseScreen('a', 3), 0, 0));
        EXPECT_TRUE(session.go(menuScreen(), 22, 1));
        EXPECT_TRUE(session.go(denseScreen('c', 5), 24, 79));
    }
}

// Without UTF-8 every glyph goes as its one-byte ASCII stand-in.
TEST(CellWriter, AsciiStandIns) {
    for (FixedTerminal t : fixedTerminals()) {
        SCOPED_TRACE(t.name);
        t.caps.utf8 = false;
        Session session(t.caps);
        ASSERT_TRUE(session.start(menuScreen(), 0, 0));
        ASSERT_TRUE(session.go(everyGlyph(), 4, 0));
        for (char c : session.last) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << session.last;
    }
}

TEST(CellWriter, NoticeAloneInTheNormalColours) {
    for (const FixedTerminal& t : fixedTerminals()) {
        SCOPED_TRACE(t.name);
        Session session(t.caps);
        ASSERT_TRUE(session.start(denseScreen('a', 1), 0, 0));
        session.terminal.feed(session.writer.notice("Please make the terminal larger.", session.pen));
        EXPECT_EQ(session.pen, -1);
        EXPECT_EQ(session.terminal.vt().rowText(0), "Please make the terminal larger.");
        for (int r = 1; r < Screen::Rows; ++r) EXPECT_EQ(session.terminal.vt().rowText(r), "") << r;
        EXPECT_EQ(session.terminal.penDifference(session.pen), "");
        // The next drawing starts from there.
        EXPECT_TRUE(session.start(menuScreen(), 22, 1));
    }
}

// A repaint clears in the colour of the screen's blanks where the clear
// takes the pen's background, so those blanks cost nothing.
TEST(CellWriter, RepaintClearsInTheBlanksColour) {
    Session session(test::xterm256Caps());
    ASSERT_TRUE(session.start(blankScreen(), 0, 0));
    EXPECT_EQ(session.last, "\x1b(B\x1b[m\x1b[37m\x1b[40m\x1b[H\x1b[2J");
}

namespace {

// Random screens shaped like the program's: texts at places in a few
// colours over blank rows, and changes of every kind between them.
class RandomScreens {
public:
    explicit RandomScreens(unsigned seed) : rng_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::uint8_t attr() {
        static constexpr std::uint8_t Attrs[] = {7, 7, 11, 13, 14, 15, 0x0F, 0x1F, 0x70, 0x4E, 0x06, 0x87, 0x30};
        return Attrs[below(static_cast<int>(std::size(Attrs)))];
    }

    std::uint8_t glyph() {
        const int kind = below(20);
        if (kind < 14) return static_cast<std::uint8_t>(0x21 + below(0x5E));
        if (kind < 17) {
            static constexpr std::uint8_t Blanks[] = {0x20, 0x00, 0xFF};
            return Blanks[below(3)];
        }
        return static_cast<std::uint8_t>(below(256));
    }

    void row(Screen& screen, int r) {
        const std::uint8_t blank = below(5) == 0 ? attr() : 7;
        for (int c = 0; c < Screen::Columns; ++c) screen.at(r, c) = Cell{' ', blank};
        if (below(4) == 0) return;
        for (int texts = 1 + below(4); texts > 0; --texts) {
            const int start = below(Screen::Columns);
            const int length = std::min(1 + below(30), Screen::Columns - start);
            const std::uint8_t a = attr();
            for (int c = start; c < start + length; ++c) screen.at(r, c) = Cell{glyph(), a};
        }
    }

    Screen screen() {
        Screen s;
        for (int r = 0; r < Screen::Rows; ++r) row(s, r);
        return s;
    }

    Screen changed(Screen s) {
        switch (below(7)) {
        case 0:
            for (int n = 1 + below(8); n > 0; --n) s.at(below(Screen::Rows), below(Screen::Columns)) = Cell{glyph(), attr()};
            break;
        case 1:
            for (int n = 1 + below(3); n > 0; --n) row(s, below(Screen::Rows));
            break;
        case 2: {
            // Blanks recoloured: some keep their background, some do not.
            const std::uint8_t a = attr();
            const int top = below(Screen::Rows);
            for (int r = top; r < std::min(Screen::Rows, top + 1 + below(6)); ++r) {
                for (int c = 0; c < Screen::Columns; ++c) {
                    if (s.at(r, c).ch == ' ') s.at(r, c).attr = a;
                }
            }
            break;
        }
        case 3: s.scrollUp(7); break;
        case 4: s = screen(); break;
        case 5:
            for (int r = below(Screen::Rows); r < Screen::Rows; r += 1 + below(4)) {
                for (int c = 0; c < Screen::Columns; ++c) s.at(r, c) = Cell{' ', 7};
            }
            break;
        default: break;
        }
        return s;
    }

    std::pair<int, int> cursor() {
        switch (below(10)) {
        case 0: return {Screen::Rows - 1, Screen::Columns - 1};
        case 1: return {0, 0};
        default: return {below(Screen::Rows), below(Screen::Columns)};
        }
    }

private:
    std::mt19937 rng_;
};

std::string glyphText(std::uint8_t ch, bool utf8) {
    const std::string text = cp437ToTerminalText(std::string(1, static_cast<char>(ch)), utf8);
    return text == "\u00A0" ? " " : text;
}

// The least any writer sends: the glyphs of the changed cells that are not
// blank (a blank might be erased).
std::size_t glyphBound(const TerminalCaps& caps, const Screen& from, const Screen& to) {
    std::size_t bytes = 0;
    for (int r = 0; r < Screen::Rows; ++r) {
        for (int c = 0; c < Screen::Columns; ++c) {
            const Cell& cell = to.at(r, c);
            if (showsSame(from.at(r, c), cell, caps.depth)) continue;
            if (isBlankGlyph(caps.utf8 ? cp437ToUnicode(cell.ch) : static_cast<char32_t>(cp437ToAscii(cell.ch)))) continue;
            bytes += glyphText(cell.ch, caps.utf8).size();
        }
    }
    return bytes;
}

// What a plain writer sends: each run of changed cells after an absolute
// move, every change of style as a full reset and the colours set again. On
// a terminal that scrolls when its bottom-right cell is written, that cell
// goes between rmam and smam, or one cell to the left with the cell before
// it inserted after an absolute move back.
std::size_t plainWriterBytes(const TerminalCaps& caps, const Screen& from, const Screen& to, int row, int column,
                             CellWriter::Pen pen) {
    auto cup = [&](int r, int c) { return terminfoExpansion(caps[Cap("cup")], r, c).size(); };
    std::optional<CellStyle> current;
    if (pen) current = *pen < 0 ? CellStyle{} : cellStyle(static_cast<std::uint8_t>(*pen), caps.depth);
    auto write = [&](const Cell& cell) {
        std::size_t bytes = 0;
        const CellStyle style = cellStyle(cell.attr, caps.depth);
        if (current != style) {
            bytes += caps[Cap("sgr0")].size();
            if (style.foreground >= 0) bytes += terminfoExpansion(caps[Cap("setaf")], style.foreground, 0).size();
            if (style.background >= 0) bytes += terminfoExpansion(caps[Cap("setab")], style.background, 0).size();
            if (style.bold) bytes += caps[Cap("bold")].size();
            if (style.reverse) bytes += caps[Cap("rev")].size();
            current = style;
        }
        return bytes + glyphText(cell.ch, caps.utf8).size();
    };
    const bool scrolls = caps.autoMargins && !caps.eatNewlineGlitch;
    const std::string insert = !caps[Cap("ich1")].empty() ? caps[Cap("ich1")]
                               : !caps[Cap("ich")].empty() ? terminfoExpansion(caps[Cap("ich")], 1, 0)
                                                         : caps[Cap("smir")] + caps[Cap("rmir")];
    std::size_t bytes = 0;
    for (int r = 0; r < Screen::Rows; ++r) {
        bool inRun = false;
        for (int c = 0; c < Screen::Columns; ++c) {
            const Cell& cell = to.at(r, c);
            if (showsSame(from.at(r, c), cell, caps.depth)) {
                inRun = false;
                continue;
            }
            if (!inRun) bytes += cup(r, c);
            inRun = true;
            if (scrolls && r == Screen::Rows - 1 && c == Screen::Columns - 1) {
                if (!caps[Cap("rmam")].empty()) {
                    bytes += caps[Cap("rmam")].size() + write(cell) + caps[Cap("smam")].size();
                } else if (!insert.empty()) {
                    bytes += 2 * cup(r, c - 1) + write(cell) + insert.size() + write(to.at(r, c - 1));
                }
                continue;
            }
            bytes += write(cell);
        }
    }
    return bytes + cup(row, column);
}

}  // namespace

// Random chains of screens: each update shows its screen, leaves the cursor
// and the pen where it says (from a pen known or not), and sends no less
// than the changed glyphs and no more than a plain writer would.
TEST(CellWriter, RandomScreenPairs) {
    constexpr int Pairs = 150;
    unsigned seed = 1;
    for (const FixedTerminal& t : terminalVariants()) {
        SCOPED_TRACE(t.name);
        RandomScreens random(seed++);
        Session session(t.caps);
        Screen screen = random.screen();
        ASSERT_TRUE(session.start(screen, 0, 0));
        for (int i = 0; i < Pairs; ++i) {
            SCOPED_TRACE(i);
            const Screen next = random.changed(screen);
            const auto [row, column] = random.cursor();
            // Now and then the caller no longer knows the pen.
            if (i % 10 == 9) session.pen.reset();
            const std::size_t least = glyphBound(t.caps, screen, next);
            const std::size_t plain = plainWriterBytes(t.caps, screen, next, row, column, session.pen);
            ASSERT_TRUE(session.go(next, row, column));
            EXPECT_GE(session.last.size(), least);
            EXPECT_LE(session.last.size(), plain) << ::testing::PrintToString(session.last);
            screen = next;
        }
    }
}
