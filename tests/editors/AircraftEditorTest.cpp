/*
 * Drives the aircraft editor with scripted keys and checks the screens it draws and the bytes it
 * changes in the image file. A typical test prepares an image, queues keys with snapshots between
 * them, runs the editor until its script leaves it, and only then looks at the snapshots and the
 * file. The order of the queue matters: a snapshot shows the screen at its place among the keys,
 * and a script has to end with a key that leaves the editor. Checks that take a RecordScreen or a
 * table of fields are handed to helpers, with the aircraft's own offsets and prompts as data.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editors/EditorHarness.h"
#include "editors/RecordEditorChecks.h"
#include "editors/Editors.h"
#include "support/SystemReasons.h"

using namespace voska;
using namespace voska::test;

namespace {

// Aircraft 1's fields as the file holds them; aircraft t is t - 1 further on
// (times 9 for the statistics, times 6 for the name).
constexpr std::size_t Name1 = 38258;
// Nine bytes for an aircraft, in the order of the letters b to j: cannon at +0, class at +8.
// Aircraft 24 starts at 43609 + 9 * 23 = 43816.
constexpr std::size_t Stats1 = 43609;
// The rate, the pool and the arrival month lie in tables of their own, one byte for an aircraft,
// so aircraft 24's rate is at 43551 + 23 = 43574.
constexpr std::size_t Rate1 = 43551;
constexpr std::size_t Pool1 = 43526;
constexpr std::size_t Arrival1 = 43576;

const RecordScreen Aircraft{"AC", AC, 24, 20, "VOSKA Aircraft Editor"};

// Takes the number from the drawn screen, so a test that moves between aircraft checks what the
// user sees and not the editor's inner state.
int shownAircraft(const Snapshot& s) { return Aircraft.shownRecord(s); }

bool blankScreen(const Screen& screen) {
    for (int r = 0; r < Screen::Rows; ++r) {
        for (int c = 0; c < Screen::Columns; ++c) {
            // The attribute counts as well as the character: a space left in another colour makes
            // the screen not blank.
            if (screen.at(r, c) != Cell{' ', 7}) return false;
        }
    }
    return true;
}

}  // namespace

TEST(AircraftEditor, MainScreenShowsAircraftOneFromTheFile) {
    Bytes image = patternedImage();
    putText(image, Name1, "SPITFI");  // six characters: no NUL, aircraft 2's name follows at once
    // Codes count months from January 1943 as 1, so 14 is one full year and two months: month 2 of
    // 1944, as row 15 expects below.
    image[Arrival1] = 14;
    EditorHarness h(image);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));
    const Snapshot& s = h.snap(0);

    const std::string half = "(this is 1/2 Documented Value)";
    const std::vector<std::string> expected = {
        "VOSKA Aircraft Editor",
        "",
        placed({{0, "Aircraft Number"}, {20, fmt(1)}}),
        placed({{0, "(a)  Aircraft Name:"}, {22, "SPITFI"}}),
        placed({{0, "(b)  Cannon:"}, {20, fmt(image[Stats1])}}),
        placed({{0, "(c)  Manuever:"}, {20, fmt(image[Stats1 + 1])}}),
        placed({{0, "(d)  Durability:"}, {20, fmt(image[Stats1 + 2])}}),
        placed({{0, "(e)  Load:"}, {20, fmt(image[Stats1 + 3])}}),
        placed({{0, "(f)  Speed:"}, {20, fmt(image[Stats1 + 4])}, {35, half}}),
        placed({{0, "(g)  Fuel:"}, {20, fmt(image[Stats1 + 5])}, {35, "(this is x2 Documented Value)"}}),
        placed({{0, "(h)  Ceiling:"}, {20, fmt(image[Stats1 + 6])}}),
        placed({{0, "(i)  Climb Rate:"}, {20, fmt(image[Stats1 + 7])}, {35, half}}),
        placed({{0, "(j)  Class:"}, {20, fmt(image[Stats1 + 8])}}),
        placed({{0, "(k)  Repl Rate:"}, {20, fmt(image[Rate1])}}),
        placed({{0, "(l)  Repl Pool:"}, {20, fmt(image[Pool1])}}),
        placed({{0, "(m)  Arrival Month:"}, {20, fmt(14)}, {35, fmt(2)}, {42, fmt(1944)}}),
        "",
        "(s)  Select Aircraft by Number",
        "(v)  View Aircraft List",
        "Use cursors to select aircraft",
        "Esc to quit",
        "",
        "",
        "",
        "",  // no save problem to report
    };
    // The expected list is indexed without a check, so it needs an entry for every screen row, the
    // empty ones included.
    for (int r = 0; r < Screen::Rows; ++r) EXPECT_EQ(row(s, r), expected[static_cast<std::size_t>(r)]) << "row " << r;

    EXPECT_EQ(s.screen.at(0, 0).attr, 15);
    for (int r = 2; r <= 15; ++r) EXPECT_EQ(s.screen.at(r, 0).attr, 11) << "label row " << r;
    for (int r = 17; r <= 20; ++r) EXPECT_EQ(s.screen.at(r, 0).attr, 14) << "command row " << r;
    for (int r = 3; r <= 15; ++r) EXPECT_EQ(s.screen.at(r, 78).attr, 15) << "the blank reaches column 78, row " << r;
    // The coloured blank stops one column short of the right edge, so the last cell keeps the
    // plain attribute.
    EXPECT_EQ(s.screen.at(3, 79).attr, 7);
    EXPECT_EQ(s.screen.at(8, 35).attr, 15);

    // Looking at a record and leaving must not write to the file.
    EXPECT_TRUE(h.changed().empty());
    EXPECT_TRUE(blankScreen(h.console().screen())) << "leaving clears the screen";
}

namespace {

// Every number field: its letter, row, where its byte lies for aircraft 1
// and 24, and its prompt on row 22.
const std::vector<RecordField> FieldCases = {
    {'b', 4, 43609, 43816, "Enter Cannon Rating:", 22},
    {'c', 5, 43610, 43817, "Enter Manuever rating:", 22},
    {'d', 6, 43611, 43818, "Enter Durability rating:", 22},
    {'e', 7, 43612, 43819, "Enter Rocket/Bomb load:", 22},
    {'f', 8, 43613, 43820, "Enter new Speed:", 22},
    {'g', 9, 43614, 43821, "Enter Fuel rating:", 22},
    {'h', 10, 43615, 43822, "Enter new Ceiling:", 22},
    {'i', 11, 43616, 43823, "Enter Climb rate:", 22},
    {'j', 12, 43617, 43824, "Enter Class:", 22},
    {'k', 13, 43551, 43574, "Enter Cost/Replacement Rate:", 22},
    {'l', 14, 43526, 43549, "Enter Replacement Pool Quantity:", 22},
    {'m', 15, 43576, 43599, "Enter Arrival Month  0-Game Start  1=Jan 43  13=Jan 44  25=Jan 45", 22},
};

}  // namespace

TEST(AircraftEditor, EveryFieldLetterWritesExactlyItsByteForAircraftOneAndTwentyFour) {
    // The table gives two offsets for a field because the distance differs: cannon moves by 9 * 23
    // = 207 between aircraft 1 and 24, the replacement rate by only 23. A wrong stride could pass
    // for aircraft 1 but not for 24.
    expectEachLetterWritesItsByte(Aircraft, FieldCases, 7);
}

TEST(AircraftEditor, FieldPromptsAreTheirOwn) {
    const std::vector<std::pair<char, std::string>> prompts = {
        {'a', "Enter new Aircraft name"},
        {'b', "Enter Cannon Rating:"},
        {'c', "Enter Manuever rating:"},
        {'d', "Enter Durability rating:"},
        {'e', "Enter Rocket/Bomb load:"},
        {'f', "Enter new Speed:"},
        {'g', "Enter Fuel rating:"},
        {'h', "Enter new Ceiling:"},
        {'i', "Enter Climb rate:"},
        {'j', "Enter Class:"},
        {'k', "Enter Cost/Replacement Rate:"},
        {'l', "Enter Replacement Pool Quantity:"},
        {'m', "Enter Arrival Month  0-Game Start  1=Jan 43  13=Jan 44  25=Jan 45"},
    };
    EditorHarness h;
    for (const auto& [letter, prompt] : prompts) {
        h.type(std::string(1, letter));
        // Taken while the prompt is still waiting. The answer typed after it closes the prompt, so
        // that the next letter is read as a command and not as input.
        h.snapshot();
        h.type(letter == 'a' ? "AB\r" : "1\r");
    }
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));
    for (std::size_t i = 0; i < prompts.size(); ++i) {
        // One snapshot was queued for each prompt, in table order, so the same index serves both
        // lists.
        EXPECT_EQ(row(h.snap(i), 22), prompts[i].second) << prompts[i].first;
    }
}

namespace {

struct ClampCase {
    char letter;
    const char* typed;
    std::size_t offset;
    int stored;
};

}  // namespace

TEST(AircraftEditor, NumbersAreClampedIntoTheFieldsRange) {
    // The lower limit is 0 throughout, while the upper one belongs to the field: class 9 becomes
    // 8, ceiling 500 becomes 100, durability 251 becomes 250, load 32767 becomes 249 and cannon
    // 300 becomes 255. Leading zeros do not matter: 00012 is stored as 12.
    const std::vector<ClampCase> cases = {
        {'j', "9", 43617, 8},     {'h', "500", 43615, 100}, {'b', "300", 43609, 255}, {'b', "-5", 43609, 0},
        {'m', "-5", 43576, 0},    {'l', "0", 43526, 0},     {'d', "251", 43611, 250}, {'e', "32767", 43612, 249},
        {'k', "-32767", 43551, 0}, {'g', "255", 43614, 255}, {'j', "8", 43617, 8},    {'c', "00012", 43610, 12},
    };
    for (const ClampCase& c : cases) {
        Bytes image = patternedImage();
        // None of the cases stores 123, so a write always alters the byte and changed() can list
        // it. Without this, storing 0 over a 0 would look like no write.
        image[c.offset] = 123;
        EditorHarness h(image);
        h.type(std::string(1, c.letter) + c.typed + "\r" + Esc);
        const std::string where = std::string(1, c.letter) + " " + c.typed;
        ASSERT_TRUE(h.run(AC)) << where;
        EXPECT_EQ(h.changed(), std::vector<std::size_t>{c.offset}) << where;
        EXPECT_EQ(h.after()[c.offset], c.stored) << where;
    }
}

TEST(AircraftEditor, AnInvalidNumberIsAskedForAgainThenWritten) {
    Bytes image = patternedImage();
    image[Stats1] = 123;
    EditorHarness h(image);
    // The x makes the whole entry invalid: the 12 before it is not taken. The prompt stays open,
    // so the 40 typed next needs no second b.
    h.type("b12x\r");
    h.snapshot();
    h.type("40\r" + Esc);
    ASSERT_TRUE(h.run(AC));
    EXPECT_EQ(row(h.snap(0), 23), "?12x");
    // The new question mark stands below the refused entry, which stays readable on row 23.
    EXPECT_EQ(row(h.snap(0), 24), "?");
    EXPECT_EQ(h.changed(), std::vector<std::size_t>{Stats1});
    EXPECT_EQ(h.after()[Stats1], 40);
}

TEST(AircraftEditor, NamesAreStoredByTheFixedWidthRules) {
    // Each case gives the typed name, the six bytes then stored over SPITFI, and the name shown.
    // Longer input is cut to six characters; shorter input is ended by a NUL and leaves the old
    // bytes behind it, so XY gives X, Y, NUL, T, F, I. An empty name overwrites just the first
    // byte.
    expectNamesStored(Aircraft, {Name1, 6, 3, "(a)  Aircraft Name:", 22, "Enter new Aircraft name", 22}, "SPITFI", {
        {"ABCDEFGH", "ABCDEF", "ABCDEF"},
        {"MOSQUI", "MOSQUI", "MOSQUI"},
        {"XY", std::string("XY\0TFI", 6), "XY"},
        {"", std::string("\0PITFI", 6), ""},
        {"\x81" "ber", std::string("\x81" "ber\0I", 6), "\x81" "ber"},
    });
}

TEST(AircraftEditor, NavigationWrapsForwardAndStopsAtTheFirst) {
    // The steps build on one another, each starting from the aircraft the one before reached.
    // Right and Up go forward, Left and Down back. The capitals work because a cursor key's code
    // equals a letter's: Right is 77, which is M, and Up is 72, which is H.
    expectNavigation(Aircraft, {
        {{{keys::Right, true}}, 2},
        {{{keys::Up, true}}, 3},
        {{{keys::Left, true}}, 2},
        {{{keys::Down, true}}, 1},
        {{{keys::Left, true}}, 1},  // no wrap backwards
        {{{keys::Down, true}}, 1},
        {{{'M', false}}, 2},  // capitals act as the cursor keys
        {{{'H', false}}, 3},
        {{{'K', false}}, 2},
        {{{'P', false}}, 1},
        {selecting("24"), 24},
        {{{keys::Right, true}}, 1},  // past the last, back to the first
        {selecting("24"), 24},
        {{{'H', false}}, 1},
    });
}

TEST(AircraftEditor, IgnoredKeysChangeNothing) {
    EditorHarness h;
    // The keys below leave out q, s, v and w, which are commands here although no field has them.
    // This snapshot is the screen that the one after the keys must equal.
    h.snapshot();
    // Letters without a field, keys after "w", keys below "a" (codes 128-255
    // among them), and extended keys that stand for such characters.
    h.type("nopprtuxyz{|}~\x7f" "1! \r\b\x81\xe0\xff");
    h.pressExtended(keys::End);      // "O"
    h.pressExtended(keys::f(1));     // ";"
    h.pressExtended(keys::Ins);      // "R"
    h.pressExtended(keys::shiftF(1));  // "T"
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(AC)) << "a key that opened a prompt would still be waiting";
    EXPECT_EQ(h.snap(1).screen, h.snap(0).screen);
    EXPECT_TRUE(h.changed().empty());
}

TEST(AircraftEditor, EscQAndPgDnLeaveAndClearTheScreen) {
    // PgDn has code 81, the letter Q, so it leaves as the typed capital does.
    const std::vector<PcKey> leaving = {{keys::Esc, false}, {'q', false}, {'Q', false}, {keys::PgDn, true}};
    for (const PcKey& key : leaving) {
        EditorHarness h;
        key.extended ? h.pressExtended(key.code) : h.press(key.code);
        ASSERT_TRUE(h.run(AC)) << "key " << int(key.code);
        // A key left in the queue would mean that the editor ended before reading it.
        EXPECT_TRUE(h.allKeysUsed());
        EXPECT_TRUE(h.changed().empty());
        EXPECT_TRUE(blankScreen(h.console().screen()));
    }
}

TEST(AircraftEditor, DelSelectsAndF7AndWEditTheName) {
    Bytes image = patternedImage();
    // Aircraft 7's name is six names of six bytes further on, aircraft 8's seven. Known old text
    // in both shows which bytes an edit leaves alone.
    putText(image, Name1 + 6 * 6, "SPITFI");
    putText(image, Name1 + 6 * 7, "SPITFI");
    EditorHarness h(image);
    h.pressExtended(keys::Del);
    h.snapshot();
    h.type("7\r");
    h.snapshot();
    // F7 has code 59 + 7 - 1 = 65, the letter A, so it opens the name prompt as a does; Del, code
    // 83, selects in the same way as S.
    h.pressExtended(keys::f(7));
    h.snapshot();
    h.type("AB\r");
    h.type("s8\rw");
    h.snapshot();
    h.type("CDEFGHI\r" + Esc);
    ASSERT_TRUE(h.run(AC));

    EXPECT_EQ(row(h.snap(0), 23), "Enter Aircraft Number");
    EXPECT_EQ(h.snap(0).screen.at(23, 0).attr, 15);
    EXPECT_EQ(row(h.snap(0), 24), "?");
    EXPECT_EQ(shownAircraft(h.snap(1)), 7);
    EXPECT_EQ(row(h.snap(2), 22), "Enter new Aircraft name");
    EXPECT_EQ(row(h.snap(3), 22), "Enter new Aircraft name");

    Bytes expected = image;
    putText(expected, Name1 + 6 * 6, std::string("AB\0TFI", 6));
    putText(expected, Name1 + 6 * 7, "CDEFGH");
    // Comparing the whole image also catches a write that runs past the six bytes into the next
    // aircraft's name.
    EXPECT_EQ(h.after(), expected);
}

TEST(AircraftEditor, SelectByNumberClampsIntoOneToTwentyFour) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"0", 1}, {"-3", 1}, {"-2147483647", 1}, {"99", 24}, {"2147483647", 24}, {"12", 12}, {"24", 24}, {"1", 1},
    };
    for (const auto& [typed, expected] : cases) {
        EditorHarness h;
        // From aircraft 5, a result of 1 proves that the entry was clamped and used, not that the
        // selection never moved.
        h.type("s5\r");  // start away from aircraft 1
        h.type("s" + typed + "\r");
        h.snapshot();
        h.type(Esc);
        ASSERT_TRUE(h.run(AC)) << typed;
        EXPECT_EQ(shownAircraft(h.snap(0)), expected) << typed;
        EXPECT_EQ(row(h.snap(0), 0), "VOSKA Aircraft Editor") << typed << ": the scrolled screen is drawn anew";
    }
}

namespace {

// Builds the row the list should show for aircraft k, counted from 1, out of the image's own
// bytes. For k = 21, t is 20: the name comes from 38258 + 120, the statistics from 43609 + 180,
// and rate and pool from 20 bytes into their tables.
std::string listRow(const Bytes& image, int k) {
    const std::size_t t = static_cast<std::size_t>(k - 1);
    const std::size_t stats = Stats1 + 9 * t;
    std::string number = std::to_string(k);
    // Pads a single digit to two columns, so that 5 lines up under the last digit of 15.
    if (number.size() < 2) number.insert(0, " ");
    return placed({
        {0, number},
        {3, nameAt(image, Name1 + 6 * t, 6)},
        {9, fmt(image[stats])},
        {15, fmt(image[stats + 1])},
        {21, fmt(image[stats + 2])},
        {27, fmt(image[stats + 3])},
        {33, fmt(image[stats + 4])},
        {39, fmt(image[stats + 5])},
        {45, fmt(image[stats + 6])},
        {51, fmt(image[stats + 7])},
        {57, fmt(image[stats + 8])},
        {63, fmt(image[Rate1 + t])},
        {69, fmt(image[Pool1 + t])},
    });
}

const std::string Heading = "#  Name      Cn    Mv    Dur   Ld    Sp    Fl   Alt    Cr    Cl    Rr  Pool";
const std::string Pause = "Press (s) to select a Plane, (q) to Quit or any other key to continue";

}  // namespace

TEST(AircraftEditor, ListShowsTwoPagesThenAircraftOne) {
    Bytes image = patternedImage();
    putText(image, Name1 + 6 * 2, "SPITFI");  // a six-character name shows whole
    EditorHarness h(image);
    // Starting the list from aircraft 5 makes the return to aircraft 1 visible at the end. Each x
    // below is just some other key, which first turns the page and then ends the list.
    h.type("s5\rv");
    h.snapshot();
    h.type("x");
    h.snapshot();
    h.type("x");
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));

    const Snapshot& first = h.snap(0);
    EXPECT_EQ(row(first, 0), Heading);
    EXPECT_EQ(first.screen.at(0, 0).attr, 14);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(row(first, k), listRow(image, k)) << "aircraft " << k;
        // Rows alternate in colour, odd aircraft in 15 and even ones in 11. Column 74 lies in the
        // pool's column, the last one, so the colour has to last the whole row.
        EXPECT_EQ(first.screen.at(k, 1).attr, k % 2 == 1 ? 15 : 11) << "aircraft " << k;
        EXPECT_EQ(first.screen.at(k, 74).attr, k % 2 == 1 ? 15 : 11) << "aircraft " << k;
    }
    EXPECT_EQ(textAt(first.screen, 3, 3, 6), "SPITFI");
    EXPECT_EQ(row(first, 21), Pause);
    EXPECT_EQ(first.screen.at(21, 0).attr, 14);
    EXPECT_EQ(row(first, 22), "");
    EXPECT_EQ(first.row, 22);

    const Snapshot& second = h.snap(1);
    EXPECT_EQ(row(second, 0), Heading);
    for (int r = 1; r <= 4; ++r) {
        // The second page goes on from aircraft 21 on row 1 to 24 on row 4.
        EXPECT_EQ(row(second, r), listRow(image, 20 + r)) << "aircraft " << 20 + r;
        EXPECT_EQ(second.screen.at(r, 0).attr, r % 2 == 1 ? 15 : 11) << "aircraft " << 20 + r;
    }
    EXPECT_EQ(row(second, 5), Pause);
    // Nothing of the longer first page may remain below the pause line.
    for (int r = 6; r < Screen::Rows; ++r) EXPECT_EQ(row(second, r), "") << "row " << r;

    EXPECT_EQ(row(h.snap(2), 0), "VOSKA Aircraft Editor");
    EXPECT_EQ(shownAircraft(h.snap(2)), 1);
    EXPECT_TRUE(h.changed().empty());
}

TEST(AircraftEditor, ListPausesReturnToAircraftOneOrSelect) {
    // The common start leaves aircraft 5 selected before the list opens, so a result of 1 is a
    // real reset. A number typed at a pause has the same limits as on the main screen: 0 gives 1
    // and 99 gives 24.
    expectListPauses(Aircraft, "s5\rv", {
        {"q", 1},            // at the first pause
        {"Q", 1},
        {"xq", 1},           // at the second
        {"x" + Esc, 1},      // any key at the second
        {Esc + "q", 1},      // Esc is any key here: it shows the next page
        {"Mq", 1},           // so is a cursor key's code
        {"s9\r", 9},         // select from the first pause
        {"xs3\r", 3},        // and from the second
        {"xS0\r", 1},
        {"s99\r", 24},
    });
}

TEST(AircraftEditor, SelectFromAListPauseAsksInYellowBelowTheBlankedLine) {
    EditorHarness h;
    // The first s comes at the pause of page one, the one in vxs further down at the pause of page
    // two.
    h.type("vs");
    h.snapshot();
    h.type("9\r");
    h.snapshot();
    h.type("vxs");
    h.snapshot();
    h.type("3\r" + Esc);
    ASSERT_TRUE(h.run(AC));

    const Snapshot& first = h.snap(0);
    EXPECT_EQ(row(first, 21), Pause);
    EXPECT_EQ(row(first, 22), "");
    EXPECT_EQ(row(first, 23), "Enter Aircraft Number");
    // The same question asked from the main screen has attribute 15.
    EXPECT_EQ(first.screen.at(23, 0).attr, 14);
    EXPECT_EQ(row(first, 24), "?");
    EXPECT_EQ(shownAircraft(h.snap(1)), 9);

    const Snapshot& second = h.snap(2);
    EXPECT_EQ(row(second, 5), Pause);
    // The question keeps its place at the bottom although the pause line of the short page is on
    // row 5.
    EXPECT_EQ(row(second, 23), "Enter Aircraft Number");
    EXPECT_EQ(second.screen.at(23, 0).attr, 14);
}

TEST(AircraftEditor, ArrivalMonthShowsMonthAndYear) {
    struct ArrivalCase {
        int code;
        std::string shown;  // row 15 from column 35
    };
    // From 1 to 48 the month is (code - 1) % 12 + 1 and the year 1943 + (code - 1) / 12: code 36
    // gives 35 % 12 + 1 = 12 and 1943 + 2 = 1945. Above 48 no year is shown, and the month can
    // exceed 12: 133 and 255 show what is left after taking off 120.
    const std::vector<ArrivalCase> cases = {
        {0, "Scenario Start"},
        {1, fmt(1) + " " + fmt(1943)},
        {12, fmt(12) + " " + fmt(1943)},
        {13, fmt(1) + " " + fmt(1944)},
        {14, fmt(2) + " " + fmt(1944)},
        {25, fmt(1) + " " + fmt(1945)},
        {36, fmt(12) + " " + fmt(1945)},
        {48, fmt(12) + " " + fmt(1946)},
        {49, fmt(1)},  // no year: the year column stays blank
        {133, fmt(13)},
        {255, fmt(135)},
    };
    for (const ArrivalCase& c : cases) {
        Bytes image = patternedImage();
        image[Arrival1] = static_cast<std::uint8_t>(c.code);
        EditorHarness h(image);
        h.snapshot();
        h.type(Esc);
        ASSERT_TRUE(h.run(AC)) << c.code;
        EXPECT_EQ(row(h.snap(0), 15), placed({{0, "(m)  Arrival Month:"}, {20, fmt(c.code)}, {35, c.shown}}))
            << "code " << c.code;
    }
}

TEST(AircraftEditor, AYearIsNeverCarriedOverToACodeWithoutOne) {
    Bytes image = patternedImage();
    image[Arrival1] = 14;
    // Aircraft 2 has no year to show but is drawn right after aircraft 1, whose 1944 would stay on
    // screen if the year's columns were not blanked.
    image[Arrival1 + 1] = 49;
    EditorHarness h(image);
    h.pressExtended(keys::Right);
    h.snapshot();
    h.type("m14\r");
    h.snapshot();
    h.type("m60\r");
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));
    // A number fills six columns, so these 13 hold the month, a gap and the year. Seven blanks
    // after the month mean that the year's place is empty.
    EXPECT_EQ(textAt(h.snap(0).screen, 15, 35, 13), fmt(1) + "       ");
    EXPECT_EQ(textAt(h.snap(1).screen, 15, 35, 13), fmt(2) + " " + fmt(1944));
    EXPECT_EQ(textAt(h.snap(2).screen, 15, 35, 13), fmt(12) + "       ");
}

TEST(AircraftEditor, AMissingFileShowsZerosAndSaysNothingIsSaved) {
    EditorHarness h;
    h.snapshot();
    h.type("b5\r");
    h.snapshot();
    h.type("aXY\r");
    h.snapshot();
    // The v opens the list and the x turns to its second page, which the fourth snapshot catches;
    // the x after it ends the list, so that Esc can leave the editor.
    h.type("vx");
    h.snapshot();
    h.type("x" + Esc);
    ASSERT_TRUE(h.runOnMissingFile(AC));

    const std::string notSaved = "Changes are not saved: " + noSuchFileReason();
    for (const std::size_t i : {0u, 1u, 2u}) {
        const Snapshot& s = h.snap(i);
        EXPECT_EQ(row(s, 3), "(a)  Aircraft Name:") << i;
        // Fifteen columns from 20 reach just short of the notes at column 35. The zeros also hold
        // after b5 was entered, since the value had no file to go to.
        for (int r = 4; r <= 14; ++r) EXPECT_EQ(textAt(s.screen, r, 20, 15), fmt(0) + "         ") << i << " row " << r;
        EXPECT_EQ(row(s, 15), placed({{0, "(m)  Arrival Month:"}, {20, fmt(0)}, {35, "Scenario Start"}})) << i;
        EXPECT_EQ(row(s, 24), notSaved) << i;
        EXPECT_EQ(s.screen.at(24, 0).attr, 12) << i;
        EXPECT_EQ(row(s, 23), "") << i << ": the line did not scroll the screen";
        EXPECT_EQ(row(s, 0), "VOSKA Aircraft Editor") << i;
    }
    // Aircraft 21 heads the second page; its name is empty, so column 3 stays blank.
    EXPECT_EQ(row(h.snap(3), 1), placed({{0, "21"}, {9, fmt(0)}, {15, fmt(0)}, {21, fmt(0)}, {27, fmt(0)},
                                         {33, fmt(0)}, {39, fmt(0)}, {45, fmt(0)}, {51, fmt(0)}, {57, fmt(0)},
                                         {63, fmt(0)}, {69, fmt(0)}}));
    EXPECT_FALSE(std::filesystem::exists(h.image().missingPath())) << "the file is never created";
    EXPECT_TRUE(h.changed().empty());
}

TEST(AircraftEditor, AFailedWriteIsReportedOnEveryLaterDrawing) {
    // Writes to /dev/full fail with a full disk although opening it succeeds, which separates a
    // failed write from a failed open. The probe asks for reading and writing and skips the test
    // where the device cannot be had.
    const int probe = ::open("/dev/full", O_RDWR);
    if (probe < 0) GTEST_SKIP() << "no /dev/full here";
    ::close(probe);

    EditorHarness h;
    h.snapshot();
    h.type("b5\r");
    h.snapshot();
    h.type("aXY\r");
    h.snapshot();
    h.pressExtended(keys::Right);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.runOn(AC, "/dev/full"));

    EXPECT_EQ(row(h.snap(0), 24), "") << "opened, nothing written yet";
    const std::string notSaved = "Changes are not saved: " + diskFullReason();
    // The last of these follows a move to the next aircraft with no new entry, so the notice has
    // to outlive the write that failed.
    for (const std::size_t i : {1u, 2u, 3u}) {
        EXPECT_EQ(row(h.snap(i), 24), notSaved) << i;
        EXPECT_EQ(h.snap(i).screen.at(24, 0).attr, 12) << i;
    }
    // Reading /dev/full gives zeros, so the cannon shows 0 again and not the 5 that was typed.
    EXPECT_EQ(textAt(h.snap(1).screen, 4, 20, 6), fmt(0)) << "the screen shows what the file holds";
}
