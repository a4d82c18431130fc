/*
 * Plays scripted keys into the target editor on a patterned image file, then checks the screen
 * text, the cell colours and which file bytes changed. A test queues its keys and snapshots in
 * playing order on an EditorHarness. The run call plays that queue, so snapshots and changed bytes
 * are read after it, and the script has to end with the Esc that leaves the editor. Expected text
 * comes from the same image bytes, found through fixed name and record offsets. Navigation, name
 * storage and list pauses are tables of cases handed to shared checks with the Target descriptor.
 * The last two tests run on a missing file, the final one with the aircraft editor.
 */
#include <gtest/gtest.h>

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

// Target 1's name and record as the file holds them; target n is n - 1
// further on (times 10 for the name, times 19 for the record).
constexpr std::size_t Name1 = 37252;
// Target 92's record starts at 38649 + 91 * 19 = 40378, which is the last-target offset of field b
// in FieldCases.
constexpr std::size_t Record1 = 38649;
// The text shown for aircraft type v starts at AircraftName0 + 6 * v.
constexpr std::size_t AircraftName0 = 38252;

const std::string Pause = "Press (s) to select a Target, (q) to Quit or any other key to continue";

// Targets count from 1, so target 3's name starts at 37252 + 20 = 37272.
std::string targetName(const Bytes& bytes, int n) { return nameAt(bytes, Name1 + 10 * static_cast<std::size_t>(n - 1), 10); }
// Aircraft types count from 0, unlike targets: type 24 starts at 38252 + 144 = 38396. Type 0 has a
// name of its own.
std::string aircraftName(const Bytes& bytes, int v) { return nameAt(bytes, AircraftName0 + 6 * static_cast<std::size_t>(v), 6); }
// The target counts from 1 but the byte within its 19-byte record from 0, so recordByte(1, 15) is
// 38664, the Heavy FLAK byte.
std::size_t recordByte(int n, int b) { return Record1 + 19 * static_cast<std::size_t>(n - 1) + static_cast<std::size_t>(b); }

// There are 92 targets: the shared checks and the cases below rely on that as the number where
// selection stops and forward movement wraps.
const RecordScreen Target{"TARGET", TARGET, 92, 25, "VOSKA Target Editor"};

int shownTarget(const Snapshot& s) { return Target.shownRecord(s); }

// The case tables mix plain and extended keys, which the harness queues through two different
// calls, so the key's own flag picks the call.
void press(EditorHarness& h, PcKey key) { key.extended ? h.pressExtended(key.code) : h.press(key.code); }

}  // namespace

// Takes its only snapshot before any key is played, so it holds the screen as first drawn.
TEST(TargetEditor, MainScreenShowsTargetOneFromTheFile) {
    Bytes image = patternedImage();
    putText(image, Name1, "SCHWEINFUR");  // ten characters: target 2's name follows without a NUL
    putText(image, Name1 + 10, "BERLIN");
    image[Name1 + 16] = 0;
    putText(image, AircraftName0, std::string("ZERO\0", 5));
    putText(image, AircraftName0 + 18, "FW190A");
    const std::size_t r = Record1;
    image[r + 0] = 255;  // outside the written range: shown as it is
    image[r + 12] = 3;
    image[r + 13] = 0;
    image[r + 14] = 40;  // past the aircraft table: whatever text lies there
    EditorHarness h(image);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(TARGET));
    const Snapshot& s = h.snap(0);

    // The index is the screen row, and the loop below reads one entry for each of the 25 rows, so
    // blank rows need their empty strings. V-Weapon comes from byte 11 but stands after the slots,
    // which come from bytes 12 to 14.
    const std::vector<std::string> expected = {
        "VOSKA Target Editor",
        "",
        placed({{0, "Unit Number:"}, {25, fmt(1)}}),
        placed({{0, "(a)  Name:"}, {25, "SCHWEINFUR"}}),
        placed({{0, "(b)  Rail/Overlord:"}, {25, fmt(255)}}),
        placed({{0, "(c)  Ball Bearings:"}, {25, fmt(image[r + 1])}}),
        placed({{0, "(d)  Chemicals:"}, {25, fmt(image[r + 2])}}),
        placed({{0, "(e)  Oil:"}, {25, fmt(image[r + 3])}}),
        placed({{0, "(f)  AVGAS:"}, {25, fmt(image[r + 4])}}),
        placed({{0, "(g)  Electric:"}, {25, fmt(image[r + 5])}}),
        placed({{0, "(h)  Steel:"}, {25, fmt(image[r + 6])}}),
        placed({{0, "(i)  Rubber:"}, {25, fmt(image[r + 7])}}),
        placed({{0, "(j)  Uboat:"}, {25, fmt(image[r + 8])}}),
        placed({{0, "(k)  Armament:"}, {25, fmt(image[r + 9])}}),
        placed({{0, "(l)  Aircraft:"}, {25, fmt(image[r + 10])}}),
        placed({{0, "(m)  A/C Slot 1:"}, {25, fmt(3)}, {40, "FW190A"}}),
        placed({{0, "(n)  A/C Slot 2:"}, {25, fmt(0)}, {40, "ZERO"}}),
        placed({{0, "(o)  A/C Slot 3:"}, {25, fmt(40)}, {40, aircraftName(image, 40)}}),
        placed({{0, "(p)  V-Weapon:"}, {25, fmt(image[r + 11])}}),
        placed({{0, "(q)  Heavy FLAK:"}, {25, fmt(image[r + 15])}}),
        placed({{0, "(r)  Light FLAK:"}, {25, fmt(image[r + 16])}}),
        "(s) Select Target   (v)  View Target List",
        "Use cursors to select Unit    ESC to quit",
        "",
        "",  // no save problem to report
    };
    for (int i = 0; i < Screen::Rows; ++i) EXPECT_EQ(row(s, i), expected[static_cast<std::size_t>(i)]) << "row " << i;

    EXPECT_EQ(s.screen.at(0, 0).attr, 15);
    for (int i = 2; i <= 20; ++i) EXPECT_EQ(s.screen.at(i, 0).attr, 11) << "label row " << i;
    for (int i = 21; i <= 22; ++i) EXPECT_EQ(s.screen.at(i, 0).attr, 14) << "command row " << i;
    // The number takes six cells, columns 25 to 30, so its last digit is white at column 30 and
    // column 31 is still grey. The rows below it add a blank that runs on to column 75.
    EXPECT_EQ(s.screen.at(2, 30).attr, 15);
    EXPECT_EQ(s.screen.at(2, 31).attr, 7) << "the number is printed without the blank";
    for (int i = 3; i <= 20; ++i) {
        EXPECT_EQ(s.screen.at(i, 75).attr, 15) << "the blank reaches column 75, row " << i;
        EXPECT_EQ(s.screen.at(i, 76).attr, 7) << "and stops there, row " << i;
    }
    EXPECT_EQ(h.console().color(), 15) << "the colour stays white for the prompts";

    // Showing a record writes nothing back: the out-of-range 255 and 40 stay in the file and are
    // not clamped on display.
    EXPECT_TRUE(h.changed().empty());
    EXPECT_EQ(trimmedRow(h.console().screen(), 0), "VOSKA Target Editor") << "leaving does not clear the screen";
}

namespace {

// Every number field: its row, its prompt and where its byte lies for the
// first and the last target. The slots come before V-Weapon on the screen,
// not in the record.
const std::vector<RecordField> FieldCases = {
    {'b', 4, 38649, 40378, "Enter Rail", 23},
    {'c', 5, 38650, 40379, "Enter Bearing", 23},
    {'d', 6, 38651, 40380, "Enter Chemical", 23},
    {'e', 7, 38652, 40381, "Enter Oil", 23},
    {'f', 8, 38653, 40382, "Enter AVGAS", 23},
    {'g', 9, 38654, 40383, "Enter Electric", 23},
    {'h', 10, 38655, 40384, "Enter Steel", 23},
    {'i', 11, 38656, 40385, "Enter Rubber", 23},
    {'j', 12, 38657, 40386, "Enter Uboat", 23},
    {'k', 13, 38658, 40387, "Enter Armament", 23},
    {'l', 14, 38659, 40388, "Enter Aircraft", 23},
    {'m', 15, 38661, 40390, "Enter Slot 1 Aircraft Type", 23},
    {'n', 16, 38662, 40391, "Enter Slot 2 Aircraft Type", 23},
    {'o', 17, 38663, 40392, "Enter Slot 3 Aircraft Type", 23},
    {'p', 18, 38660, 40389, "Enter V-Weapon", 23},
    {'q', 19, 38664, 40393, "Enter HFLAK", 23},
    {'r', 20, 38665, 40394, "Enter LFLAK", 23},
};

}  // namespace

// The offsets in FieldCases are written out rather than computed, so they test the layout on their
// own. Slot 1 is 38649 + 12 = 38661 and V-Weapon 38649 + 11 = 38660, although V-Weapon is lower on
// the screen.
TEST(TargetEditor, EveryFieldLetterWritesExactlyItsByteForTargetsOneAndNinetyTwo) {
    // Bytes 17 and 18 of every record, and all else, stay as they were.
    expectEachLetterWritesItsByte(Target, FieldCases, 7);
}

namespace {

// One entry on target 1: the field's letter, the line typed after it, the byte's place within the
// record and the value expected there. The typed text may hold an Enter of its own, which makes it
// two answers to the same prompt.
struct ClampCase {
    char letter;
    std::string typed;
    int byte;
    int stored;
};

}  // namespace

// Plain fields are held to 0 to 250 and aircraft slots to 0 to 24. Clamping has to come before the
// value is cut to a byte: 300 would otherwise be stored as 300 - 256 = 44 instead of 250.
TEST(TargetEditor, NumbersAreClampedIntoTheFieldsRange) {
    const std::vector<ClampCase> cases = {
        {'b', "300", 0, 250},   {'b', "-5", 0, 0},       {'b', "0", 0, 0},        {'q', "251", 15, 250},
        {'r', "250", 16, 250},  {'d', "32767", 2, 250},  {'p', "-32767", 11, 0},  {'m', "25", 12, 24},
        {'n', "25", 13, 24},    {'o', "-1", 14, 0},      {'m', "24", 12, 24},     {'n', "0", 13, 0},
        {'e', "12x\r40", 3, 40},  // an invalid number is asked for again
    };
    for (const ClampCase& c : cases) {
        const std::size_t offset = recordByte(1, c.byte);
        Bytes image = patternedImage();
        // No case stores 123, so each write alters the byte. If the old and new values were equal,
        // changed() would not list the offset and the check would fail.
        image[offset] = 123;
        EditorHarness h(image);
        // The Enter added here ends the last answer. For "12x\r40" the first Enter hands in the
        // invalid 12x, and this one hands in 40.
        h.type(std::string(1, c.letter) + c.typed + "\r" + Esc);
        const std::string where = std::string(1, c.letter) + " " + c.typed;
        ASSERT_TRUE(h.run(TARGET)) << where;
        EXPECT_EQ(h.changed(), std::vector<std::size_t>{offset}) << where;
        EXPECT_EQ(h.after()[offset], c.stored) << where;
    }
}

TEST(TargetEditor, SlotsShowTheNameOfTheAircraftTypeTheyHold) {
    Bytes image = patternedImage();
    putText(image, AircraftName0, std::string("NONE\0", 5));
    // MUSTAN fills all six bytes and has no NUL, so the name has to end at the field's width.
    putText(image, AircraftName0 + 6 * 24, "MUSTAN");
    putText(image, AircraftName0 + 6 * 3, std::string("B17\0", 4));
    EditorHarness h(image);
    // 25 is clamped to 24, so the name shown must be looked up from the stored value, not from the
    // typed one.
    h.type("n25\r");
    h.snapshot();
    h.type("n0\r");
    h.snapshot();
    h.type("o3\r");
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(TARGET));

    EXPECT_EQ(row(h.snap(0), 16), placed({{0, "(n)  A/C Slot 2:"}, {25, fmt(24)}, {40, "MUSTAN"}}));
    // The whole row is compared, so the last letters of MUSTAN must be gone once the shorter NONE
    // is drawn in its place.
    EXPECT_EQ(row(h.snap(1), 16), placed({{0, "(n)  A/C Slot 2:"}, {25, fmt(0)}, {40, "NONE"}}));
    EXPECT_EQ(row(h.snap(2), 17), placed({{0, "(o)  A/C Slot 3:"}, {25, fmt(3)}, {40, "B17"}}));
    EXPECT_EQ(h.snap(2).screen.at(17, 40).attr, 15);
}

TEST(TargetEditor, NamesAreStoredByTheFixedWidthRules) {
    // The field holds HAMBURGXYZ before each entry, so untouched bytes can be told apart. DRESDEN
    // and its NUL cover bytes 0 to 7 and leave YZ; an empty line writes just one NUL over the H.
    // In the last case the literal is split after \x81 because the b and e that follow are hex
    // digits and would be read as part of the escape.
    expectNamesStored(Target, {Name1, 10, 3, "(a)  Name:", 25, "Enter new Unit name", 23}, "HAMBURGXYZ", {
        {"ABCDEFGHIJK", "ABCDEFGHIJ", "ABCDEFGHIJ"},                // no NUL; the next name is not touched
        {"SCHWEINFUR", "SCHWEINFUR", "SCHWEINFUR"},
        {"DRESDEN", std::string("DRESDEN\0YZ", 10), "DRESDEN"},     // old bytes 8 and 9 stay
        {"WILHELMSH", std::string("WILHELMSH\0", 10), "WILHELMSH"},  // fills the field with its NUL
        {"", std::string("\0AMBURGXYZ", 10), ""},
        {"\x81" "berlingen", "\x81" "berlinge" "n", "\x81" "berlingen"},
    });
}

// The steps form one walk, each starting from the target the step before it reached, so inserting
// or removing one shifts the expected numbers after it. Right and Up go forward, Left and Down go
// back. Selecting a number outside 1 to 92 stops at the nearer end and does not wrap: 500 gives 92
// and -3 gives 1.
TEST(TargetEditor, NavigationWrapsForwardAndStopsAtTheFirst) {
    expectNavigation(Target, {
        {{{keys::Right, true}}, 2},
        {{{keys::Up, true}}, 3},
        {{{keys::Left, true}}, 2},
        {{{keys::Down, true}}, 1},
        {{{keys::Left, true}}, 1},  // no wrap backwards
        {{{keys::Down, true}}, 1},
        {selecting("5"), 5},
        {{{'M', false}}, 6},  // capitals act as the cursor keys, not as m
        {{{'H', false}}, 7},
        {{{'K', false}}, 6},
        {{{'P', false}}, 5},
        {selecting("92"), 92},
        {{{keys::Right, true}}, 1},  // past the last, back to the first
        {selecting("500"), 92},
        {{{'M', false}}, 1},
        {selecting("0"), 1},
        {selecting("40"), 40},
        {selecting("-3"), 1},
        {selecting("2147483647"), 92},
        {selecting("-2147483647"), 1},
    });
}

// An extended key is taken by its scan code read as a character, and a capital as its small
// letter. Home is 0x47, which is G, so it opens field g, Electric; F7 is 0x41, A, and opens the
// name. H, K, M and P are left out because they are the cursor keys' codes.
TEST(TargetEditor, ExtendedKeysAndCapitalsActAsTheLetterOfTheirCode) {
    const std::vector<std::pair<PcKey, std::string>> cases = {
        {{keys::Home, true}, "Enter Electric"},
        {{keys::Del, true}, "Enter Target Number"},
        {{keys::End, true}, "Enter Slot 3 Aircraft Type"},
        {{keys::PgDn, true}, "Enter HFLAK"},
        {{keys::PgUp, true}, "Enter Rubber"},
        {{keys::Ins, true}, "Enter LFLAK"},
        {{keys::f(7), true}, "Enter new Unit name"},
        {{keys::f(10), true}, "Enter Chemical"},
        {{'Q', false}, "Enter HFLAK"},
        {{'A', false}, "Enter new Unit name"},
        {{'S', false}, "Enter Target Number"},
    };
    EditorHarness h;
    for (const auto& [key, prompt] : cases) {
        press(h, key);
        h.snapshot();
        // Answers the open prompt so that the next case's key reaches the main screen. The answer
        // 1 suits all three kinds of prompt, and as a target number it stays on target 1.
        h.type("1\r");
    }
    h.type(Esc);
    ASSERT_TRUE(h.run(TARGET));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(row(h.snap(i), 23), cases[i].second) << "case " << i;
        EXPECT_EQ(row(h.snap(i), 24), "?") << "case " << i;
    }
}

TEST(TargetEditor, IgnoredKeysChangeNothing) {
    EditorHarness h;
    // From target 5 a stray step in either direction, or a jump to the first target, would show.
    // On target 1 a step back would go unnoticed.
    h.type("s5\r");
    h.snapshot();
    // Letters without a field, keys below "a" (codes 128-255 among them), and
    // extended keys that stand for such characters.
    h.type("tuwxyz{|}~\x7f" "1! \r\b\x81\xe0\xff");
    h.pressExtended(keys::f(1));       // ";"
    h.pressExtended(keys::shiftF(1));  // "T"
    h.pressExtended(keys::F12);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(TARGET)) << "a key that opened a prompt would still be waiting";
    EXPECT_EQ(h.snap(1).screen, h.snap(0).screen);
    EXPECT_TRUE(h.changed().empty());
}

namespace {

// The number fills columns 0 to 5, right-aligned, and the name starts at column 8.
std::string listRow(const Bytes& image, int k) { return placed({{0, fmt(k)}, {8, targetName(image, k)}}); }

// Targets first to last on page rows 1 onwards, alternating white and light
// cyan from white, with the pause below them.
void expectPage(const Snapshot& page, const Bytes& image, int first, int last) {
    EXPECT_EQ(row(page, 0), "") << "no heading, page from " << first;
    int r = 1;
    for (int k = first; k <= last; ++k, ++r) {
        EXPECT_EQ(row(page, r), listRow(image, k)) << "target " << k;
        const int colour = r % 2 == 1 ? 15 : 11;
        // Column 5 holds the number's last digit and column 8 the name's first letter.
        EXPECT_EQ(page.screen.at(r, 5).attr, colour) << "target " << k;
        EXPECT_EQ(page.screen.at(r, 8).attr, colour) << "target " << k;
    }
    // The loop leaves r on the row below the last target: 23 after a full page of 22, 5 after the
    // last page of 4.
    EXPECT_EQ(row(page, r), Pause) << "page from " << first;
    EXPECT_EQ(page.screen.at(r, 0).attr, 14) << "page from " << first;
    for (int i = r + 1; i < Screen::Rows; ++i) EXPECT_EQ(row(page, i), "") << "page from " << first << ", row " << i;
    // The cursor waits on the row below the pause: row 24 after a full page, row 6 after the last
    // one.
    EXPECT_EQ(page.row, r + 1 < Screen::Rows ? r + 1 : Screen::Rows - 1) << "page from " << first;
}

}  // namespace

// Four pages of 22 cover targets 1 to 88 and the fifth holds 89 to 92. Starting from target 5
// makes the return to target 1 visible.
TEST(TargetEditor, ListShowsFivePagesThenTargetOne) {
    Bytes image = patternedImage();
    putText(image, Name1 + 10 * 2, "SCHWEINFUR");  // ten characters, no NUL: shown whole and no more
    putText(image, Name1 + 10 * 90, std::string("KIEL\0", 5));
    EditorHarness h(image);
    h.type("s5\rv");
    h.snapshot();
    h.type("x");
    h.snapshot();
    h.type(Esc);  // any other key, Esc included, goes on
    h.snapshot();
    // An extended key counts as one key here: the next snapshot is one page on, not two, and the
    // target does not move.
    h.pressExtended(keys::Right);
    h.snapshot();
    h.type(" ");
    h.snapshot();
    h.type("x");
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(TARGET));

    expectPage(h.snap(0), image, 1, 22);
    // Eleven cells are read, one more than the name's width, so a letter run over from target 4's
    // name would show.
    EXPECT_EQ(textAt(h.snap(0).screen, 3, 8, 11), "SCHWEINFUR ");
    expectPage(h.snap(1), image, 23, 44);
    expectPage(h.snap(2), image, 45, 66);
    expectPage(h.snap(3), image, 67, 88);
    expectPage(h.snap(4), image, 89, 92);
    EXPECT_EQ(row(h.snap(4), 3), placed({{0, fmt(91)}, {8, "KIEL"}}));

    EXPECT_EQ(row(h.snap(5), 0), "VOSKA Target Editor");
    EXPECT_EQ(shownTarget(h.snap(5)), 1);
    EXPECT_TRUE(h.changed().empty());
}

// Each case starts with target 5 current and the list at its first pause. An x moves on one page,
// so four of them reach the fifth and last pause. Numbers given there are clamped as on the main
// screen: 0 gives 1 and 500 gives 92.
TEST(TargetEditor, ListPausesReturnToTargetOneOrSelect) {
    expectListPauses(Target, "s5\rv", {
        {"q", 1},  // q here leaves the list, whatever target was current
        {"Q", 1},
        {"xq", 1},
        {"xxxxq", 1},  // at the last pause
        {Esc + "q", 1},
        {"Mq", 1},  // a cursor key's code is any other key here
        {"s40\r", 40},
        {"xs3\r", 3},
        {"xxxxs77\r", 77},  // from the last pause
        {"S0\r", 1},
        {"s500\r", 92},
    });
}

TEST(TargetEditor, SelectFromAListPauseAsksInYellow) {
    EditorHarness h;
    h.type("vs");
    h.snapshot();
    h.type("9\r");
    h.snapshot();
    h.type("vxxxxs");
    h.snapshot();
    h.type("3\r" + Esc);
    ASSERT_TRUE(h.run(TARGET));

    // On a full page the blank below the pause scrolls the screen up a row.
    const Snapshot& full = h.snap(0);
    // Before the scroll target 1 stood on row 1 and the pause on row 23; both are now one row
    // higher, which frees row 23 for the prompt.
    EXPECT_EQ(row(full, 0), listRow(h.before(), 1));
    EXPECT_EQ(row(full, 22), Pause);
    EXPECT_EQ(row(full, 23), "Enter Target Number");
    EXPECT_EQ(full.screen.at(23, 0).attr, 14);
    EXPECT_EQ(row(full, 24), "?");
    EXPECT_EQ(shownTarget(h.snap(1)), 9);

    // The short last page ends at row 5, so nothing scrolls and target 92 stays on row 4, while
    // the prompt still goes to row 23.
    const Snapshot& last = h.snap(2);
    EXPECT_EQ(row(last, 4), listRow(h.before(), 92));
    EXPECT_EQ(row(last, 5), Pause);
    EXPECT_EQ(row(last, 23), "Enter Target Number");
    EXPECT_EQ(last.screen.at(23, 0).attr, 14);
}

TEST(TargetEditor, AMissingFileShowsZerosAndSaysNothingIsSaved) {
    EditorHarness h;
    h.snapshot();
    // Enter is held back so that the snapshot catches the prompt with its answer half typed.
    h.type("b5");
    h.snapshot();
    h.type("\r");
    h.snapshot();
    h.type("aXY\r");
    h.snapshot();
    h.type("v");
    h.snapshot();
    // Five keys pass the five list pauses and return to the main screen, where Esc then leaves the
    // editor.
    h.type("xxxxx" + Esc);
    ASSERT_TRUE(h.runOnMissingFile(TARGET));

    const std::string notSaved = "Changes are not saved: " + noSuchFileReason();
    // Snapshots 0, 2 and 3 show the main screen before any entry, after the 5 and after the name
    // XY. All three must match, since neither entry is kept.
    for (const std::size_t i : {0u, 2u, 3u}) {
        const Snapshot& s = h.snap(i);
        EXPECT_EQ(row(s, 0), "VOSKA Target Editor") << i;
        EXPECT_EQ(row(s, 3), "(a)  Name:") << i;
        // The 51 cells from column 25 to 75 hold a six-wide zero and 45 blanks, so the slots show
        // no aircraft name either.
        for (int r = 4; r <= 20; ++r) EXPECT_EQ(textAt(s.screen, r, 25, 51), fmt(0) + std::string(45, ' ')) << i << " row " << r;
        EXPECT_EQ(row(s, 23), "") << i;
        EXPECT_EQ(row(s, 24), notSaved) << i;
        EXPECT_EQ(s.screen.at(24, 0).attr, 12) << i;
    }
    // The entry on row 24 starts on a wiped row.
    EXPECT_EQ(row(h.snap(1), 23), "Enter Rail");
    EXPECT_EQ(row(h.snap(1), 24), "?5");
    for (int c = 0; c < Screen::Columns; ++c) EXPECT_EQ(h.snap(1).screen.at(24, c).attr, 7) << "column " << c;

    // With no file the list still numbers its targets, but the name beside each of these numbers
    // is empty.
    EXPECT_EQ(row(h.snap(4), 1), fmt(1));
    EXPECT_EQ(row(h.snap(4), 22), fmt(22));
    EXPECT_FALSE(std::filesystem::exists(h.image().missingPath())) << "the file is never created";
    EXPECT_TRUE(h.changed().empty());
}

// The frame's line input on row 24 starts on a wiped row: the echo keeps each
// cell's colour, and would otherwise show in red among the not-saved line's
// leftover letters.
TEST(RecordEditorStatusLine, LineInputOnRowTwentyFourStartsOnBlankGreyCells) {
    EditorHarness h;
    h.snapshot();
    // No Enter yet, so the snapshot shows the digits while they are being typed.
    h.type("s12");
    h.snapshot();
    h.type("\r" + Esc);
    ASSERT_TRUE(h.runOnMissingFile(AC));

    EXPECT_EQ(row(h.snap(0), 24), "Changes are not saved: " + noSuchFileReason());
    const Snapshot& typing = h.snap(1);
    EXPECT_EQ(row(typing, 23), "Enter Aircraft Number");
    EXPECT_EQ(row(typing, 24), "?12");
    // The whole row is checked, not just the typed cells, because the longer not-saved line had
    // coloured cells well past them.
    for (int c = 0; c < Screen::Columns; ++c) EXPECT_EQ(typing.screen.at(24, c).attr, 7) << "column " << c;
}
