/*
 * Puts the three industry editors FD, FO and FR through the same scripted checks of screen,
 * prompts and stored bytes. They differ in table offset, title, prompt ending and menu key, all
 * held in Members, while the row labels and limits are common. A table is twelve consecutive
 * bytes, so row i belongs to offset first + i. The parameterised IndustryEditor tests cover all
 * three members; the tests of keys, empty lines and failing files each use one of them. An entered
 * value is written to the file and the screen is redrawn from there, so a failed write shows the
 * old value again.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/Editors.h"
#include "editors/SingleScreenHarness.h"
#include "support/SystemReasons.h"

namespace voska::test {
namespace {

// The member first is the offset of the byte for row (a). The promptEnding starts with a blank
// because it is appended directly to a word from PromptWords, as in "Enter Rail" and " Defense
// Value".
struct IndustryMember {
    const char* name;
    Editor editor;
    std::uint32_t first;
    std::string title;
    std::string promptEnding;
    char menuKey;
};

// The tables don't overlap: FO covers 38634 to 38645, FD 45081 to 45092 and FR 45095 to 45106. The
// short-file test depends on the FO table being the lowest.
const std::array<IndustryMember, 3> Members = {{
    {"FD", FD, 45081, "VOSKA Industry Defense Rating Editor", " Defense Value", 'e'},
    {"FO", FO, 38634, "VOSKA Industry Optimum Level Editor", " Optimum Level", 'f'},
    {"FR", FR, 45095, "VOSKA Industry Rebuild Rate Editor", " Rebuild Rate", 'g'},
}};

const std::array<std::string, 12> Labels = {
    "(a)  Rail/Overlord:", "(b)  Ball Bearings:", "(c)  Chemicals:", "(d)  Oil:",
    "(e)  AVGAS:",         "(f)  Electric:",      "(g)  Steel:",     "(h)  Rubber:",
    "(i)  Uboat:",         "(j)  Armament:",      "(k)  Aircraft:",  "(l)  V-Weapon:"};

// Kept apart from Labels because the wording differs: the label says "Ball Bearings", the prompt
// "Ball Bearing". Both lists are in row order, so one index fits both.
const std::array<std::string, 12> PromptWords = {"Rail",  "Ball Bearing", "Chemical", "Oil",
                                                 "AVGAS", "Electric",     "Steel",    "Rubber",
                                                 "Uboat", "Armament",     "Aircraft", "V-Weapon"};

std::array<int, 12> tableOf(const Bytes& image, std::uint32_t first) {
    std::array<int, 12> values{};
    // Bytes past the end of the image count as 0, so a short image gives a full set of twelve
    // values.
    for (std::size_t i = 0; i < 12; ++i) values[i] = first + i < image.size() ? image[first + i] : 0;
    return values;
}

// Each TEST_P on this fixture runs once per member, with the member's name at the end of the test
// name.
class IndustryEditor : public ::testing::TestWithParam<IndustryMember> {};

INSTANTIATE_TEST_SUITE_P(Members, IndustryEditor, ::testing::ValuesIn(Members),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(IndustryEditor, ShowsTheTableAndLeavesItsScreenOnEsc) {
    const IndustryMember& m = GetParam();
    const Bytes image = patternedImage();
    TempImage file(image);
    SingleScreenSession session;
    session.runToEsc(m.editor, file.path());

    expectValueScreen(session.screen(), m.title, Labels, tableOf(image, m.first));
    // The cursor is left at the start of the line below (l), which is on row 15.
    EXPECT_EQ(session.console.row(), 16);
    EXPECT_EQ(session.console.column(), 0);
    EXPECT_TRUE(session.terminal.exhausted());
    EXPECT_EQ(file.read(), image);
}

TEST_P(IndustryEditor, EachRowAsksWithItsOwnPrompt) {
    const IndustryMember& m = GetParam();
    TempImage file(patternedImage());
    for (std::size_t i = 0; i < 12; ++i) {
        SingleScreenSession session;
        session.terminal.type(std::string(1, static_cast<char>('a' + i)));
        // The script runs out while the number is awaited.
        EXPECT_THROW(m.editor(session.console, file.path(), session.history), ScriptExhausted);
        const Screen& shown = session.terminal.shown();
        const std::string prompt = "Enter " + PromptWords[i] + m.promptEnding;
        EXPECT_EQ(trimmedRow(shown, 23), prompt);
        expectColored(shown, 23, 0, prompt.size(), 15);
        EXPECT_EQ(trimmedRow(shown, 24), "?");
        // The cursor waits in column 1, directly after the "?".
        EXPECT_EQ(session.terminal.shownRow(), 24);
        EXPECT_EQ(session.terminal.shownColumn(), 1);
    }
}

// Each row gets a different entry, so that every byte and every clamp is
// exercised once per member.
struct Entry {
    const char* typed;
    int stored;
};
// Indexed by row, with (a) first. Values above 250 become 250 and negative ones 0, even at 32767,
// the largest signed 16-bit number, and at -32767. Leading zeros don't matter, so "00012" gives
// 12, and a lone minus gives 0.
const std::array<Entry, 12> Entries = {{{"300", 250},
                                        {"-5", 0},
                                        {"1", 1},
                                        {"250", 250},
                                        {"0", 0},
                                        {"251", 250},
                                        {"32767", 250},
                                        {"-32767", 0},
                                        {"00012", 12},
                                        {"249", 249},
                                        {"-", 0},
                                        {"7", 7}}};

TEST_P(IndustryEditor, AnEntryWritesExactlyItsRowsByteClamped) {
    const IndustryMember& m = GetParam();
    for (std::size_t i = 0; i < 12; ++i) {
        // All twelve rows run inside one test, so a failure message needs the row and the typed
        // text to tell them apart.
        SCOPED_TRACE("row " + std::string(1, static_cast<char>('a' + i)) + " typed " + Entries[i].typed);
        Bytes before = patternedImage();
        const std::uint32_t offset = m.first + static_cast<std::uint32_t>(i);
        // A different old value, so that the write shows as a change.
        before[offset] = static_cast<std::uint8_t>(Entries[i].stored + 1);
        TempImage file(before);
        SingleScreenSession session;
        session.entry(std::string(1, static_cast<char>('a' + i)), Entries[i].typed);
        session.runToEsc(m.editor, file.path());

        const Bytes after = file.read();
        EXPECT_EQ(changedOffsets(before, after), std::vector<std::size_t>{offset});
        EXPECT_EQ(after[offset], Entries[i].stored);
        // The redraw read every row back from the file.
        expectValueScreen(session.screen(), m.title, Labels, tableOf(after, m.first));
    }
}

TEST_P(IndustryEditor, AnOutOfRangeByteIsShownAndKeptUntilRetyped) {
    const IndustryMember& m = GetParam();
    Bytes before = patternedImage();
    // The bytes become 244 to 255, which puts (h) to (l) above 250, the largest value an entry
    // stores. Row (a) is then raised to 255 too, while (b) starts at 245 and is the one retyped.
    for (std::uint32_t i = 0; i < 12; ++i) before[m.first + i] = static_cast<std::uint8_t>(244 + i);
    before[m.first] = 255;
    TempImage file(before);
    SingleScreenSession session;
    session.entry("b", "9");
    session.runToEsc(m.editor, file.path());

    const Bytes after = file.read();
    // Only (b) may change; a save that wrote the whole table back clamped would also alter (a) and
    // (h) to (l).
    EXPECT_EQ(changedOffsets(before, after), std::vector<std::size_t>{m.first + 1});
    EXPECT_EQ(textAt(session.screen(), 4, 25, 6), "   255");
    EXPECT_EQ(textAt(session.screen(), 5, 25, 6), "     9");
    EXPECT_EQ(textAt(session.screen(), 15, 25, 6), "   255");
}

TEST_P(IndustryEditor, AShortFileShowsZerosAndIsNotTouched) {
    const IndustryMember& m = GetParam();
    const Bytes before = patternedImage(38634);  // ends before every industry table
    TempImage file(before);
    SingleScreenSession session;
    session.runToEsc(m.editor, file.path());

    // The empty braces make an array of twelve zeros.
    expectValueScreen(session.screen(), m.title, Labels, {});
    EXPECT_EQ(file.read(), before);
}

TEST_P(IndustryEditor, MenuKeyRunsTheEditorAndTheMenuIsDrawnAgain) {
    const IndustryMember& m = GetParam();
    const Bytes before = patternedImage();
    TempImage file(before);
    SingleScreenSession session;
    // The path answers the shell's first question and the menu key starts the editor. The entry
    // and Esc are then read by the editor, not by the menu.
    session.terminal.type(file.path() + "\r");
    session.terminal.type(std::string(1, m.menuKey));
    session.entry("a", "42");
    session.press(keys::Esc);
    // The script runs out at the menu, after it was drawn again.
    EXPECT_THROW(runShell(session.console), ScriptExhausted);

    // The changed offset also shows that the menu key started the right member, since each one has
    // its own table.
    EXPECT_EQ(changedOffsets(before, file.read()), std::vector<std::size_t>{m.first});
    EXPECT_EQ(file.read()[m.first], 42);
    EXPECT_EQ(trimmedRow(session.screen(), 0), "VOSKA Editor");
    EXPECT_EQ(trimmedRow(session.screen(), 2), "Select Editing Option");
}

// Keys that must not open a prompt: the script would otherwise run out
// while a number is awaited, or a byte would change.
TEST(IndustryEditorKeys, CursorKeysCapitalsHKMPAndOtherKeysDoNothing) {
    const Bytes before = patternedImage();
    TempImage file(before);
    SingleScreenSession session;
    // Up and Left have the scan codes 72 and 75, which are also the codes of 'H' and 'K'. If they
    // were lower-cased like other letters, they would open rows (h) and (k).
    for (std::uint8_t scan : {keys::Right, keys::Left, keys::Up, keys::Down, keys::End, keys::PgDn, keys::Ins,
                              keys::Del, keys::f(1), keys::F11, std::uint8_t{0}}) {
        session.pressExtended(scan);
    }
    // As plain characters these capitals carry the same codes as the four arrow keys and are
    // ignored with them, unlike lower-case h and k.
    session.terminal.type("HKMP");
    session.terminal.type("mnopqrstuvwxyzMNOQRSTUVWXYZ0123456789 !,.-");
    // Code 225 is 'a' with the high bit set, so a comparison that dropped this bit would open row
    // (a).
    for (std::uint8_t code : {keys::Enter, keys::Backspace, std::uint8_t{1}, std::uint8_t{128}, std::uint8_t{200},
                              std::uint8_t{225}, std::uint8_t{255}}) {
        session.press(code);
    }
    session.runToEsc(FD, file.path());

    EXPECT_TRUE(session.terminal.exhausted());
    EXPECT_EQ(file.read(), before);
    EXPECT_EQ(trimmedRow(session.screen(), 23), "");
}

// The flag in PcKey is true for an extended key, whose code is then a scan code and not a
// character.
struct SelectingKey {
    const char* name;
    PcKey key;
    int row;  // 0 for (a) .. 11 for (l)
};

class IndustryEditorSelectingKey : public ::testing::TestWithParam<SelectingKey> {};

// An extended key selects the row of the letter that has the same code. F7 is 65, 'A', so it opens
// (a) and not the seventh row; F10 is 68, 'D', and PgUp is 73, 'I'. Ctrl-F10 is 103 and Alt-F1 is
// 104, already the lower-case 'g' and 'h'.
INSTANTIATE_TEST_SUITE_P(
    Keys, IndustryEditorSelectingKey,
    ::testing::Values(SelectingKey{"CapitalA", {'A', false}, 0}, SelectingKey{"CapitalG", {'G', false}, 6},
                      SelectingKey{"CapitalL", {'L', false}, 11}, SelectingKey{"LowerH", {'h', false}, 7},
                      SelectingKey{"LowerK", {'k', false}, 10}, SelectingKey{"F7", {keys::f(7), true}, 0},
                      SelectingKey{"F8", {keys::f(8), true}, 1}, SelectingKey{"F10", {keys::f(10), true}, 3},
                      SelectingKey{"Home", {keys::Home, true}, 6}, SelectingKey{"PgUp", {keys::PgUp, true}, 8},
                      SelectingKey{"CtrlF10", {keys::ctrlF(10), true}, 6},
                      SelectingKey{"AltF1", {keys::altF(1), true}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(IndustryEditorSelectingKey, OpensItsRow) {
    const SelectingKey& k = GetParam();
    const Bytes before = patternedImage();
    TempImage file(before);
    SingleScreenSession session;
    session.terminal.press(k.key);
    session.terminal.type("249\r");
    session.runToEsc(FO, file.path());

    const std::size_t offset = 38634 + static_cast<std::size_t>(k.row);
    const Bytes after = file.read();
    // If another row was written, the test stops here, as the value check below would say nothing
    // more.
    ASSERT_EQ(changedOffsets(before, after), std::vector<std::size_t>{offset});
    EXPECT_EQ(after[offset], 249);
}

TEST(IndustryEditorEntry, AnEmptyLineOnlyAsksAgain) {
    const Bytes before = patternedImage();
    TempImage file(before);
    {
        SingleScreenSession session;
        session.terminal.type("a\r");
        EXPECT_THROW(FR(session.console, file.path(), session.history), ScriptExhausted);
        // The empty line scrolled the prompt up by one; a new "?" waits below it.
        const Screen& shown = session.terminal.shown();
        EXPECT_EQ(trimmedRow(shown, 22), "Enter Rail Rebuild Rate");
        EXPECT_EQ(trimmedRow(shown, 23), "?");
        EXPECT_EQ(trimmedRow(shown, 24), "?");
        EXPECT_EQ(file.read(), before);
    }
    SingleScreenSession session;
    // The empty line and "12a" both store nothing and lead to another "?", so 42 is the first
    // value accepted. Row (l) of FR is at 45095 + 11 = 45106.
    session.terminal.type("l\r12a\r42\r");
    session.runToEsc(FR, file.path());
    EXPECT_EQ(changedOffsets(before, file.read()), std::vector<std::size_t>{45106});
    EXPECT_EQ(file.read()[45106], 42);
    EXPECT_EQ(textAt(session.screen(), 15, 25, 6), "    42");
}

TEST(IndustryEditorFailure, AMissingFileShowsZerosAndSaysEntriesAreNotSaved) {
    // The small image only supplies missingPath(); neither session opens it.
    TempImage folder(patternedImage(16));
    const std::string missing = folder.missingPath();
    const std::string notSaved = "Changes are not saved: " + noSuchFileReason();
    {
        SingleScreenSession session;
        session.terminal.type("a");
        EXPECT_THROW(FD(session.console, missing, session.history), ScriptExhausted);
        // While a value is entered, row 24 is the input line alone.
        EXPECT_EQ(trimmedRow(session.terminal.shown(), 24), "?");
    }
    SingleScreenSession session;
    // The entry is accepted as usual, but nothing can be stored, so the redrawn rows still show 0
    // and the reason appears on row 24.
    session.entry("a", "5");
    session.runToEsc(FD, missing);

    const Screen& screen = session.screen();
    EXPECT_EQ(trimmedRow(screen, 2), "VOSKA Industry Defense Rating Editor");
    for (int row = 4; row <= 15; ++row) EXPECT_EQ(textAt(screen, row, 25, 6), "     0") << "row " << row;
    EXPECT_EQ(trimmedRow(screen, 24), notSaved);
    expectColored(screen, 24, 0, notSaved.size(), 12);
    EXPECT_EQ(session.console.row(), 16);
    // Neither showing the table nor trying to save may create the file.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(IndustryEditorFailure, AFailedWriteIsReportedOnRow24) {
    // Unlike a missing file, /dev/full exists and can be read, so here it is the write itself that
    // fails. This device is a Linux one.
    SingleScreenSession session;
    session.entry("c", "5");
    // Reads give zeros; every write fails for want of space.
    session.runToEsc(FR, "/dev/full");
    // Row 6 belongs to (c). It shows the 0 read back after the failed write, not the 5 that was
    // typed.
    EXPECT_EQ(textAt(session.screen(), 6, 25, 6), "     0");
    EXPECT_EQ(trimmedRow(session.screen(), 24), "Changes are not saved: " + diskFullReason());
}

}  // namespace
}  // namespace voska::test
