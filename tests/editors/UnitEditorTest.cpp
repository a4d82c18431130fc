/*
 * Drives two record editors, USAG and LWAG, through scripted key sessions and compares the drawn
 * screens and the file bytes with hand-worked expectations. Each session builds a file image,
 * queues keys and snapshot marks in the harness, then runs the editor. Snapshots and changed
 * offsets can be read only after that run, and the queue has to end in Esc so that the editor
 * returns. Both editors work on 12-byte records addressed by unit number and byte, but they assign
 * some bytes and screen rows differently. Two constant cases hold those differences, so most tests
 * loop over both.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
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

// What the tests need to know of each editor: where its table lies, how
// many units it holds, and which of its letters stand for which byte.
struct UnitEditorCase {
    const char* name;
    EditorFunction editor;
    // File offset of unit 1's record; unit k starts 12 x (k - 1) bytes further on.
    std::size_t start;
    int count;
    // The letter that asks for the type. Its prompt has a screen of its own, and its row shows a
    // name instead of a number, so tests treat it apart from the other letters.
    char typeLetter;
    // Screen row on which the type's name stands, from column 29 in both editors.
    int typeRow;
    char nonOpLetter;
    std::string nonOpPrompt;
    std::string title;
    std::string heading;
    // The last unit on each list page, in order. Pages hold 22 units, so 107 units leave 19 for
    // the fifth page, and 115 leave 5 for the sixth. The final entry has to equal count.
    std::vector<int> pageEnds;

    // Packs the case for the shared record checks, which know nothing of UnitEditorCase.
    RecordScreen screen() const { return {name, editor, count, 25, title}; }
};

// 107 records of 12 bytes from 42085: the last one starts at 42085 + 12 x 106 = 43357, the offset
// UsFields gives for its letter a.
const UnitEditorCase Us{
    "USAG", USAG, 42085, 107, 'a', 3, 'g', "Enter Non-Op Aircraft", "VOSKA US Air Unit Editor",
    "    No.  Grp  Type   Ex    Mo    Op  Non-Op  Base  Plane   Arr", {22, 44, 66, 88, 107},
};
// 115 records of 12 bytes from 40561: the last one starts at 40561 + 12 x 114 = 41929. The type
// has letter b here, because the Gruppe comes first on this screen.
const UnitEditorCase Lw{
    "LWAG", LWAG, 40561, 115, 'b', 4, 'g', "Enter Non-Operational Aircraft", "VOSKA Luftwaffe Unit Editor",
    "    No.  Grp  Type  Gesch  Ex    Mo    Op  Non-Op   A/C     Arr  Pilots", {22, 44, 66, 88, 110, 115},
};
// Holds pointers because helpers and tests tell the editors apart by address (e == &Us). Copies of
// the cases would all be taken for the Luftwaffe editor.
const std::vector<const UnitEditorCase*> BothEditors = {&Us, &Lw};

// Type 3, for example, has its name at 38252 + 18 = 38270. Both editors read names from this one
// table.
constexpr std::size_t AircraftNames = 38252;  // the name of aircraft type v lies 6 x v further on
const std::string Pause = "Press (s) to select a Unit, (q) to Quit or any other key to continue";

// Units count from 1 and bytes from 0. Byte 9 of US unit 5 lies at 42085 + 12 x 4 + 9 = 42142.
// Unit 0 would wrap in the unsigned arithmetic, so callers must pass 1 or more.
std::size_t at(const UnitEditorCase& e, int unit, int byte) {
    return e.start + 12 * static_cast<std::size_t>(unit - 1) + static_cast<std::size_t>(byte);
}

// The name the file holds for aircraft type v: up to its NUL, at most 6 bytes.
std::string aircraftName(const Bytes& bytes, int type) {
    return nameAt(bytes, AircraftNames + 6 * static_cast<std::size_t>(type), 6);
}

// The text both editors show for a type byte: nothing for 0, a name for 1 to 17, and the bare
// number from 18 up, so 255 gives "255". The code must not be negative, since it indexes the table
// directly.
std::string typeText(int code) {
    static const std::vector<std::string> names = {"",   "BG",  "FG",  "JG",  "JGr", "SG",  "SKG", "KGJ", "EJG",
                                                   "ZG", "KG",  "JV",  "NJG", "EKG", "IJG", "RJG", "HJG", "BJG"};
    return code < 18 ? names[static_cast<std::size_t>(code)] : std::to_string(code);
}

// Reads the six-column number beside the edit number label. std::stoi skips the padding on the
// left and throws when the field holds no number, which fails the test.
int shownUnit(const Snapshot& s) { return std::stoi(textAt(s.screen, 2, 25, 6)); }


// A list row as each editor draws it from the file.
std::string usListRow(const Bytes& image, int k) {
    // Widens each byte to int, so that it is formatted as a number and the tens can be multiplied
    // without wrapping at 256.
    auto b = [&](int byte) { return static_cast<int>(image[at(Us, k, byte)]); };
    // The column order is not the byte order: experience (byte 5) comes before operational
    // aircraft (byte 3). The name takes columns 51 to 56 while the six-wide arrival number starts
    // at 56, so it overwrites a sixth letter of the name.
    return placed({{0, fmt(k)}, {6, fmt(10 * b(1) + b(2))}, {14, typeText(b(0))}, {17, fmt(b(5))}, {23, fmt(b(6))},
                   {29, fmt(b(3))}, {35, fmt(b(9))}, {41, fmt(b(4))}, {51, aircraftName(image, b(7))},
                   {56, fmt(b(8))}});
}

std::string lwListRow(const Bytes& image, int k) {
    auto b = [&](int byte) { return static_cast<int>(image[at(Lw, k, byte)]); };
    // Here the group is a single byte, byte 2, and byte 1 is the Geschwader. The arrival number
    // starts at column 57, one further right than in the US list, so a six-letter name stays
    // whole. Byte 4 holds pilots, where the US record has the base.
    return placed({{0, fmt(k)}, {6, fmt(b(2))}, {14, typeText(b(0))}, {17, fmt(b(1))}, {23, fmt(b(5))},
                   {29, fmt(b(6))}, {35, fmt(b(3))}, {42, fmt(b(9))}, {51, aircraftName(image, b(7))},
                   {57, fmt(b(8))}, {63, fmt(b(4))}});
}

// Chooses by address, so e must be Us or Lw itself and not a copy.
std::string listRow(const UnitEditorCase& e, const Bytes& image, int k) {
    return &e == &Us ? usListRow(image, k) : lwListRow(image, k);
}

}  // namespace

// Pins the whole US record screen, text and colours, for one prepared record. Bytes not set here
// keep their pattern, and the expected rows read them back from the image.
TEST(UnitEditor, UsRecordScreenShowsUnitOneFromTheFile) {
    Bytes image = patternedImage();
    const auto u = [](int byte) { return at(Us, 1, byte); };
    image[u(0)] = 1;  // BG
    image[u(1)] = 9;
    image[u(2)] = 1;  // group 91
    image[u(4)] = 4;
    image[u(7)] = 3;
    // 201 is January 1943, so 213, twelve months later, is January 1944.
    image[u(8)] = 213;
    putText(image, AircraftNames + 18, "SPITFI");  // six characters: whole on this screen
    EditorHarness h(image);
    // A snapshot is queued between keys: this one is taken once the editor has drawn and waits for
    // the next key, before Esc reaches it.
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(USAG));
    const Snapshot& s = h.snap(0);

    // One entry for each screen row, top to bottom, blank rows included, because the loop below
    // indexes it by row number.
    const std::vector<std::string> expected = {
        "VOSKA US Air Unit Editor",
        "",
        placed({{0, " Edit Number:"}, {25, fmt(1)}}),
        placed({{0, "(a)  Type:"}, {22, fmt(91)}, {29, "BG"}}),
        placed({{0, "(b)  Tens:"}, {25, fmt(9)}}),
        placed({{0, "(c)  Ones:"}, {25, fmt(1)}}),
        placed({{0, "(d)  Experience:"}, {25, fmt(image[u(5)])}}),
        placed({{0, "(e)  Morale:"}, {25, fmt(image[u(6)])}}),
        placed({{0, "(f)  Operational:"}, {25, fmt(image[u(3)])}}),
        placed({{0, "(g)  Non-Operational:"}, {25, fmt(image[u(9)])}}),
        placed({{0, "(h)  Aircraft Type:"}, {25, fmt(3)}, {35, "SPITFI"}}),
        placed({{0, "(i)  Arrival Month:"}, {25, fmt(213)}, {35, "Jan"}, {40, fmt(1944)}}),
        placed({{0, "(j)  Base:"}, {25, fmt(4)}, {35, "Libya"}}),
        "",
        "",
        "",
        "(s)  Select Unit by Edit Number",
        "(v)  View Unit List",
        "",
        "Use cursors to select Unit",
        "Esc to quit",
        "",
        "",
        "",
        "",  // no save problem to report
    };
    for (int r = 0; r < Screen::Rows; ++r) EXPECT_EQ(row(s, r), expected[static_cast<std::size_t>(r)]) << "row " << r;

    // The group number is six wide from column 22, so 91 ends in column 27. Column 28 stays blank
    // before the type at 29. These checks fix the cells without relying on the helper that built
    // the expected rows.
    EXPECT_EQ(textAt(s.screen, 3, 26, 2), "91");
    EXPECT_EQ(textAt(s.screen, 3, 28, 3), " BG");
    EXPECT_EQ(textAt(s.screen, 11, 42, 4), "1944");
    EXPECT_EQ(s.screen.at(0, 0).attr, 15);
    for (int r = 2; r <= 12; ++r) EXPECT_EQ(s.screen.at(r, 0).attr, 11) << "label row " << r;
    for (const int r : {16, 17, 19, 20}) EXPECT_EQ(s.screen.at(r, 0).attr, 14) << "command row " << r;
    // The text on these rows ends well before column 75, so the colour of the empty cells is what
    // tells how far the row was blanked before drawing.
    for (int r = 3; r <= 12; ++r) {
        EXPECT_EQ(s.screen.at(r, 75).attr, 15) << "the blank reaches column 75, row " << r;
        EXPECT_EQ(s.screen.at(r, 76).attr, 7) << "and stops there, row " << r;
    }
    EXPECT_EQ(s.screen.at(2, 30).attr, 15);

    // Looking at a record and leaving must not write to the file.
    EXPECT_TRUE(h.changed().empty());
    EXPECT_EQ(trimmedRow(h.console().screen(), 0), "VOSKA US Air Unit Editor") << "leaving does not clear";
}

// The same check for the Luftwaffe screen, which has the Gruppe and the type on separate rows,
// shows pilots on the last row and gives the arrival month as a number.
TEST(UnitEditor, LwRecordScreenShowsUnitOneFromTheFile) {
    Bytes image = patternedImage();
    const auto u = [](int byte) { return at(Lw, 1, byte); };
    image[u(0)] = 4;  // JGr
    // Type 0 is a valid aircraft here, and its name is the first entry of the table, at
    // AircraftNames itself.
    image[u(7)] = 0;
    image[u(8)] = 213;
    putText(image, AircraftNames, "ZERO");
    // Ends the four-letter name. Without this zero the patterned bytes behind it would be read as
    // letters five and six.
    image[AircraftNames + 4] = 0;
    EditorHarness h(image);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(LWAG));
    const Snapshot& s = h.snap(0);

    const std::vector<std::string> expected = {
        "VOSKA Luftwaffe Unit Editor",
        "",
        placed({{0, "Edit Number:"}, {25, fmt(1)}}),
        placed({{0, "(a)  Gruppe:"}, {25, fmt(image[u(2)])}}),
        placed({{0, "(b)  Type:"}, {29, "JGr"}}),
        placed({{0, "(c)  Geschwader:"}, {25, fmt(image[u(1)])}}),
        placed({{0, "(d)  Experience:"}, {25, fmt(image[u(5)])}}),
        placed({{0, "(e)  Morale:"}, {25, fmt(image[u(6)])}}),
        placed({{0, "(f)  Operational:"}, {25, fmt(image[u(3)])}}),
        placed({{0, "(g)  Non-Operation:"}, {25, fmt(image[u(9)])}}),
        placed({{0, "(h)  Aircraft Type:"}, {25, fmt(0)}, {35, "ZERO"}}),
        placed({{0, "(i)  Arrival Month:"}, {25, fmt(213)}, {35, fmt(1)}, {42, fmt(1944)}}),
        placed({{0, "(j)  Pilots:"}, {25, fmt(image[u(4)])}}),
        "",
        "",
        "",
        "(s)  Select Unit by Number",
        "(v)  View Unit List",
        "",
        "Use cursors to select Unit",
        "Esc to quit",
        "",
        "",
        "",
        "",
    };
    for (int r = 0; r < Screen::Rows; ++r) EXPECT_EQ(row(s, r), expected[static_cast<std::size_t>(r)]) << "row " << r;
    // The month is six wide from column 35 and ends at 40; the year is six wide from 42, so its
    // four digits fill columns 44 to 47.
    EXPECT_EQ(textAt(s.screen, 11, 40, 1), "1");
    EXPECT_EQ(textAt(s.screen, 11, 44, 4), "1944");
    EXPECT_EQ(s.screen.at(0, 0).attr, 15);
    for (int r = 2; r <= 12; ++r) EXPECT_EQ(s.screen.at(r, 0).attr, 11) << "label row " << r;
    for (const int r : {16, 17, 19, 20}) EXPECT_EQ(s.screen.at(r, 0).attr, 14) << "command row " << r;
    EXPECT_TRUE(h.changed().empty());
    EXPECT_EQ(trimmedRow(h.console().screen(), 0), "VOSKA Luftwaffe Unit Editor") << "leaving does not clear";
}

namespace {

const std::string ArrivalPrompt = "Enter Arrival Month  0-Game Start  201=Jan 43  213=Jan 44  225=Jan 45";

// Every letter of both screens: its row, its byte for the first and last
// unit, and its prompt; the type's prompt follows its table of codes, on a
// screen of its own, and the row shows the type typed (3 is JG).
const std::vector<RecordField> UsFields = {
    {'a', 3, 42085, 43357, "Enter Type", 10, true, "JG ", 29},
    {'b', 4, 42086, 43358, "Enter tens", 22},
    {'c', 5, 42087, 43359, "Enter Ones", 22},
    {'d', 6, 42090, 43362, "Enter Experience", 22},
    {'e', 7, 42091, 43363, "Enter Morale.", 22},
    {'f', 8, 42088, 43360, "Enter Operational Aircraft", 22},
    {'g', 9, 42094, 43366, "Enter Non-Op Aircraft", 22},
    {'h', 10, 42092, 43364, "Enter Aircraft Type", 22},
    {'i', 11, 42093, 43365, ArrivalPrompt, 22},
    {'j', 12, 42089, 43361, "Enter Base: 1-England  2-Italy  3-Tunisia  4-Libya", 22},
};
// Letters follow the screen and not the record: a is byte 2, b is byte 0 and j is byte 4. The two
// offsets of a row differ by 12 x 114 = 1368. Prompts stand on row 22, but the type's is on row 10
// under its table.
const std::vector<RecordField> LwFields = {
    {'a', 3, 40563, 41931, "Enter new Gruppe", 22},
    {'b', 4, 40561, 41929, "Enter Type", 10, true, "JG ", 29},
    {'c', 5, 40562, 41930, "Enter Geschwader", 22},
    {'d', 6, 40566, 41934, "Enter Experience", 22},
    {'e', 7, 40567, 41935, "Enter Morale", 22},
    {'f', 8, 40564, 41932, "Enter Operational Aircraft", 22},
    {'g', 9, 40570, 41938, "Enter Non-Operational Aircraft", 22},
    {'h', 10, 40568, 41936, "Enter Aircraft Type", 22},
    {'i', 11, 40569, 41937, ArrivalPrompt, 22},
    {'j', 12, 40565, 41933, "Enter Pilots", 22},
};

// Pairs a case with its letters; like listRow it goes by address.
const std::vector<RecordField>& fieldsOf(const UnitEditorCase& e) { return &e == &Us ? UsFields : LwFields; }

}  // namespace

TEST(UnitEditor, EveryFieldLetterWritesExactlyItsByteForTheFirstAndLastUnit) {
    // 3 lies within the range of every field in both editors, so it is stored as typed and no
    // clamping hides a wrong byte.
    for (const UnitEditorCase* e : BothEditors) expectEachLetterWritesItsByte(e->screen(), fieldsOf(*e), 3);
}

// Fills the whole table in one session and compares the entire file, so a write that strays into a
// neighbouring record, the padding or another table shows up.
TEST(UnitEditor, WritingEveryFieldOfEveryUnitLeavesAllOtherBytesAsTheyWere) {
    for (const UnitEditorCase* e : BothEditors) {
        const Bytes image = patternedImage();
        Bytes expected = image;
        EditorHarness h(image);
        for (int k = 1; k <= e->count; ++k) {
            // The value depends on both unit and letter, so neighbours differ and a swapped byte
            // is noticed. For unit 1, letter a (97) gives 1 + 98 % 4 = 3 and letter b gives 1 + 99
            // % 4 = 4.
            for (const RecordField& field : fieldsOf(*e)) {
                // 1 to 4 lie in every field's range.
                const int value = 1 + (k + field.letter) % 4;
                h.type(std::string(1, field.letter) + std::to_string(value) + "\r");
                expected[field.first + 12 * static_cast<std::size_t>(k - 1)] = static_cast<std::uint8_t>(value);
            }
            // Pressed once after each unit, the last included, so the session ends with the wrap
            // back to unit 1 that the snapshot confirms.
            h.pressExtended(keys::Right);
        }
        h.snapshot();
        h.type(Esc);
        ASSERT_TRUE(h.run(e->editor)) << e->name;
        EXPECT_EQ(shownUnit(h.snap(0)), 1) << e->name << ": past the last unit, back to the first";
        EXPECT_TRUE(h.after() == expected) << e->name << ": changed " << h.changed().size() << " bytes";
        for (const std::size_t offset : h.changed()) {
            // Bytes 0 to 9 of a record are fields; 10 and 11 belong to no letter and must stay
            // untouched. An offset below start would wrap in this subtraction, so the assertion
            // tests the range as well as the remainder.
            const std::size_t inRecord = (offset - e->start) % 12;
            ASSERT_TRUE(offset >= e->start && offset < e->start + 12u * e->count && inRecord < 10)
                << e->name << ": byte " << offset << " is no field";
        }
    }
}

namespace {

// One number typed into one field of unit 1, with the byte it must store and the row that must
// show it.
struct ClampCase {
    const UnitEditorCase* editor;
    char letter;
    std::string typed;
    // Index within the 12-byte record, not a file offset.
    int byte;
    int stored;
    int row;
    std::optional<std::pair<int, std::string>> shown;  // beyond the number at column 25
};

}  // namespace

TEST(UnitEditor, NumbersAreClampedIntoEachFieldsRange) {
    // Values at and beyond the limits. The editors differ: US morale and aircraft type start at 1,
    // the Luftwaffe ones at 0. Clamping has to come before the number is cut to a byte: 300 cut
    // first would be 44 instead of 250, and -32767 would be 1 instead of 0.
    const std::vector<ClampCase> cases = {
        {&Us, 'j', "5", 4, 4, 12, {{35, "Libya"}}},
        {&Us, 'j', "4", 4, 4, 12, {{35, "Libya"}}},
        {&Us, 'j', "0", 4, 1, 12, {{35, "England"}}},
        {&Us, 'j', "-3", 4, 1, 12, {{35, "England"}}},
        {&Us, 'j', "32767", 4, 4, 12, {}},
        {&Us, 'b', "-5", 1, 0, 4, {}},
        {&Us, 'b', "150", 1, 99, 4, {}},
        {&Us, 'c', "12", 2, 9, 5, {}},
        {&Us, 'd', "0", 5, 0, 6, {}},
        {&Us, 'd', "251", 5, 250, 6, {}},
        {&Us, 'e', "0", 6, 1, 7, {}},
        {&Us, 'g', "-32767", 9, 0, 9, {}},
        {&Us, 'h', "0", 7, 1, 10, {}},
        {&Us, 'h', "30", 7, 24, 10, {}},
        {&Us, 'a', "0", 0, 1, 3, {{29, "BG"}}},
        {&Us, 'a', "18", 0, 17, 3, {{29, "BJG"}}},
        {&Us, 'i', "251", 8, 250, 11, {}},
        {&Us, 'i', "-1", 8, 0, 11, {{35, "Scenario Start"}}},
        {&Lw, 'e', "0", 6, 0, 7, {}},
        {&Lw, 'c', "0", 1, 1, 5, {}},
        {&Lw, 'c', "101", 1, 100, 5, {}},
        {&Lw, 'a', "0", 2, 0, 3, {}},
        {&Lw, 'a', "300", 2, 250, 3, {}},
        {&Lw, 'h', "0", 7, 0, 10, {{35, "ZERO"}}},
        {&Lw, 'h', "25", 7, 24, 10, {}},
        {&Lw, 'b', "0", 0, 1, 4, {{29, "BG"}}},
        {&Lw, 'b', "18", 0, 17, 4, {{29, "BJG"}}},
        {&Lw, 'i', "251", 8, 250, 11, {}},
        {&Lw, 'i', "-1", 8, 0, 11, {{35, "Scenario Start"}}},
        {&Lw, 'j', "300", 4, 250, 12, {}},
    };
    for (const ClampCase& c : cases) {
        Bytes image = patternedImage();
        const std::size_t offset = at(*c.editor, 1, c.byte);
        // 123 is not the stored result of any case, so the byte is sure to count as changed
        // whatever the pattern held there.
        image[offset] = 123;
        // The explicit length keeps the trailing zero, which a plain conversion from the literal
        // would drop. That zero ends the name of type 0 before the patterned bytes.
        putText(image, AircraftNames, std::string("ZERO\0", 5));
        EditorHarness h(image);
        h.type(std::string(1, c.letter) + c.typed + "\r");
        h.snapshot();
        h.type(Esc);
        const std::string where = std::string(c.editor->name) + " " + c.letter + " " + c.typed;
        ASSERT_TRUE(h.run(c.editor->editor)) << where;
        EXPECT_EQ(h.changed(), std::vector<std::size_t>{offset}) << where;
        EXPECT_EQ(h.after()[offset], c.stored) << where;
        const Snapshot& s = h.snap(0);
        // The type row shows a name and no number from column 25, so it is checked through the
        // shown text instead.
        if (c.letter != c.editor->typeLetter) {
            EXPECT_EQ(textAt(s.screen, c.row, 25, 6), fmt(c.stored)) << where;
        }
        if (c.shown) {
            const auto& [column, text] = *c.shown;
            // Reads one column more than the text and expects a blank there, so that "BG" is not
            // satisfied by a longer name that begins the same way.
            EXPECT_EQ(textAt(s.screen, c.row, column, static_cast<int>(text.size()) + 1), text + " ") << where;
        }
    }
}

// The rejected entry stays visible on row 23 and a new question mark appears below it. Nothing of
// 12x may be stored; the second answer, 40, goes to the operational aircraft in byte 3.
TEST(UnitEditor, AnInvalidNumberIsAskedForAgainThenWritten) {
    EditorHarness h;
    h.type("f12x\r");
    h.snapshot();
    h.type("40\r" + Esc);
    ASSERT_TRUE(h.run(USAG));
    EXPECT_EQ(row(h.snap(0), 23), "?12x");
    EXPECT_EQ(row(h.snap(0), 24), "?");
    EXPECT_EQ(h.changed(), std::vector<std::size_t>{at(Us, 1, 3)});
    EXPECT_EQ(h.after()[at(Us, 1, 3)], 40);
}

// The type prompt replaces the record screen with a list of codes. The test picks unit 5 first, so
// a write that ignored the selected unit would land on the wrong record.
TEST(UnitEditor, TheTypeIsAskedForBelowTheTableOfCodes) {
    // Codes 1 to 9 stand on the left and 10 to 17 on the right, so the ninth row has no right
    // half. The table spells code 4 as JGR, while the record and the list show JGr.
    const std::vector<std::string> table = {
        "1 - BG           10 - KG",  "2 - FG           11 - JV",  "3 - JG           12 - NJG",
        "4 - JGR          13 - EKG", "5 - SG           14 - IJG", "6 - SKG          15 - RJG",
        "7 - KGJ          16 - HJG", "8 - EJG          17 - BJG", "9 - ZG",
        "",                          "Enter Type",                "?",
    };
    for (const UnitEditorCase* e : BothEditors) {
        EditorHarness h;
        h.type("s5\r" + std::string(1, static_cast<char>(e->typeLetter - 'a' + 'A')));  // a capital asks as well
        h.snapshot();
        h.type("12\r");
        h.snapshot();
        h.type(Esc);
        ASSERT_TRUE(h.run(e->editor)) << e->name;
        const Snapshot& s = h.snap(0);
        for (std::size_t r = 0; r < table.size(); ++r) EXPECT_EQ(row(s, static_cast<int>(r)), table[r]) << e->name;
        // The rest of the screen is blank, so nothing of the record screen remains below the
        // prompt.
        for (int r = 12; r < Screen::Rows; ++r) EXPECT_EQ(row(s, r), "") << e->name << " row " << r;
        EXPECT_EQ(textAt(s.screen, 3, 17, 2), "13") << e->name;
        EXPECT_EQ(s.screen.at(0, 0).attr, 15) << e->name;
        EXPECT_EQ(s.screen.at(10, 0).attr, 15) << e->name;
        // The cursor waits directly behind the question mark on row 11.
        EXPECT_EQ(s.row, 11) << e->name;
        EXPECT_EQ(s.column, 1) << e->name;
        EXPECT_EQ(h.changed(), std::vector<std::size_t>{at(*e, 5, 0)}) << e->name;
        // The fourth column must be blank, which shows that 12 was turned into exactly NJG.
        EXPECT_EQ(textAt(h.snap(1).screen, e->typeRow, 29, 4), "NJG ") << e->name;
        EXPECT_EQ(shownUnit(h.snap(1)), 5) << e->name;
    }
}

// The US group number is stored as two bytes, tens and ones, and shown as 10 x tens + ones: 45 and
// 7 give 457. Record and list must agree on it.
TEST(UnitEditor, GroupNumberStandsJustBeforeTheTypeOnTheRecordAndUnderGrpInTheList) {
    struct GroupCase {
        // Raw byte values. The tens may exceed 9, and 255 with 255 gives 2550 + 255 = 2805, since
        // nothing is clamped on display.
        int tens, ones;
        std::string shown;  // columns 22-31 of row 3
    };
    const std::vector<GroupCase> cases = {
        {9, 1, "    91 BG "},
        {0, 7, "     7 BG "},
        {45, 7, "   457 BG "},
        {255, 255, "  2805 BG "},  // written elsewhere, shown as it comes out
    };
    for (const GroupCase& c : cases) {
        Bytes image = patternedImage();
        image[at(Us, 1, 0)] = 1;
        image[at(Us, 1, 1)] = static_cast<std::uint8_t>(c.tens);
        image[at(Us, 1, 2)] = static_cast<std::uint8_t>(c.ones);
        EditorHarness h(image);
        h.snapshot();
        h.type("v");
        h.snapshot();
        h.type("q" + Esc);
        ASSERT_TRUE(h.run(USAG)) << c.shown;
        EXPECT_EQ(textAt(h.snap(0).screen, 3, 22, 10), c.shown);
        // The first six characters of the expected text are the number alone, which the list puts
        // at column 6.
        EXPECT_EQ(textAt(h.snap(1).screen, 1, 6, 6), c.shown.substr(0, 6)) << "list, under \"Grp\"";
    }
}

// Gives units 1 to 3 bytes outside the named codes: no type name exists for 0 or from 18 up, and
// no base name outside 1 to 4. The editor has to show them without failing or altering them.
TEST(UnitEditor, TypeAndBaseBytesWithoutANameShowTheirNumberOrNothing) {
    struct ForeignCase {
        int code;
        std::string type;  // at column 29 and in the list's Type column
        int base;
    };
    const std::vector<ForeignCase> cases = {{0, "", 0}, {18, "18", 5}, {255, "255", 255}};
    for (const UnitEditorCase* e : BothEditors) {
        Bytes image = patternedImage();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            image[at(*e, k, 0)] = static_cast<std::uint8_t>(cases[i].code);
            // Byte 4 is the base in the US record but the pilots in the Luftwaffe one, which is
            // why only the US row is checked for a missing base name below.
            image[at(*e, k, 4)] = static_cast<std::uint8_t>(cases[i].base);
        }
        EditorHarness h(image);
        // Snapshots 0 to 2 show units 1 to 3. The list opened afterwards is therefore the snapshot
        // with index cases.size().
        for (std::size_t i = 0; i < cases.size(); ++i) {
            h.snapshot();
            h.pressExtended(keys::Right);
        }
        h.type("v");
        h.snapshot();
        h.type("q" + Esc);
        ASSERT_TRUE(h.run(e->editor)) << e->name;
        const Snapshot& list = h.snap(cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const ForeignCase& c = cases[i];
            const Snapshot& s = h.snap(i);
            const std::string where = std::string(e->name) + " code " + std::to_string(c.code);
            // Pads the expected text with blanks, so an empty name demands empty cells. The list
            // allows three columns only, because the next number starts at 17.
            EXPECT_EQ(textAt(s.screen, e->typeRow, 29, 4), (c.type + "    ").substr(0, 4)) << where;
            EXPECT_EQ(textAt(list.screen, static_cast<int>(i) + 1, 14, 3), (c.type + "   ").substr(0, 3)) << where;
            if (e == &Us) {
                EXPECT_EQ(row(s, 12), placed({{0, "(j)  Base:"}, {25, fmt(c.base)}})) << where << ": no base name";
            }
        }
    }
}

// From 201 on, months run in twelves from January 1943: 212 is December 1943 and 237 is January
// 1946. From 249 the month is still named but no year is shown, and 150 and 200 show a year
// without a month.
TEST(UnitEditor, UsArrivalRowShowsMonthNameAndYearAndNeverCarriesOne) {
    struct ArrivalCase {
        std::string typed;
        std::string shown;  // row 11 from column 25
    };
    // In this order, so that a row without a month or year follows one with.
    const std::vector<ArrivalCase> cases = {
        {"213", placed({{0, fmt(213)}, {10, "Jan"}, {15, fmt(1944)}})},
        {"249", placed({{0, fmt(249)}, {10, "Jan"}})},
        {"212", placed({{0, fmt(212)}, {10, "Dec"}, {15, fmt(1943)}})},
        {"150", placed({{0, fmt(150)}, {15, fmt(1942)}})},
        {"237", placed({{0, fmt(237)}, {10, "Jan"}, {15, fmt(1946)}})},
        {"0", placed({{0, fmt(0)}, {10, "Scenario Start"}})},
        {"250", placed({{0, fmt(250)}, {10, "Feb"}})},
        {"200", placed({{0, fmt(200)}, {15, fmt(1943)}})},
    };
    Bytes image = patternedImage();
    // Typed numbers stop at 250, so 255 has to be placed in the file. It lies 54 months after 201,
    // and 54 % 12 = 6 makes it July.
    image[at(Us, 2, 8)] = 255;  // only from outside the editor
    EditorHarness h(image);
    // Each entry overwrites the same byte of unit 1, and the row is redrawn over the previous one,
    // so leftovers of an earlier month or year would show.
    for (const ArrivalCase& c : cases) {
        h.type("i" + c.typed + "\r");
        h.snapshot();
    }
    h.pressExtended(keys::Right);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(USAG));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(row(h.snap(i), 11).substr(25), cases[i].shown) << "code " << cases[i].typed;
    }
    EXPECT_EQ(row(h.snap(cases.size()), 11).substr(25), placed({{0, fmt(255)}, {10, "Jul"}}));
    EXPECT_EQ(textAt(h.snap(0).screen, 11, 35, 11), "Jan    1944");
}

// The Luftwaffe row gives the month as a number, and codes 150 and 200 show month 0 where the US
// row leaves a gap. From 249 the year is absent here too.
TEST(UnitEditor, LwArrivalRowShowsMonthNumberAndYearAndNeverCarriesOne) {
    struct ArrivalCase {
        std::string typed;
        std::string shown;  // row 11 from column 25
    };
    const std::vector<ArrivalCase> cases = {
        {"213", placed({{0, fmt(213)}, {10, fmt(1)}, {17, fmt(1944)}})},
        {"249", placed({{0, fmt(249)}, {10, fmt(1)}})},
        {"225", placed({{0, fmt(225)}, {10, fmt(1)}, {17, fmt(1945)}})},
        {"250", placed({{0, fmt(250)}, {10, fmt(2)}})},
        {"212", placed({{0, fmt(212)}, {10, fmt(12)}, {17, fmt(1943)}})},
        {"0", placed({{0, fmt(0)}, {10, "Scenario Start"}})},
        {"200", placed({{0, fmt(200)}, {10, fmt(0)}, {17, fmt(1943)}})},
        {"150", placed({{0, fmt(150)}, {10, fmt(0)}, {17, fmt(1942)}})},
    };
    EditorHarness h;
    for (const ArrivalCase& c : cases) {
        h.type("i" + c.typed + "\r");
        h.snapshot();
    }
    h.type(Esc);
    ASSERT_TRUE(h.run(LWAG));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(row(h.snap(i), 11).substr(25), cases[i].shown) << "code " << cases[i].typed;
    }
    // Eight entries went to one unit, so a single offset may differ at the end.
    EXPECT_EQ(h.changed(), std::vector<std::size_t>{at(Lw, 1, 8)});
}

// Right and Up go forward, Left and Down go back. The steps form one session, so each starts from
// the unit the previous step left.
TEST(UnitEditor, NavigationWrapsForwardAndStaysAtTheFirst) {
    for (const UnitEditorCase* e : BothEditors) {
        // The keys that select the last unit by its number, used again before each forward wrap
        // because the wrap leaves unit 1 selected.
        const std::vector<PcKey> selectLast = selecting(std::to_string(e->count));
        expectNavigation(e->screen(), {
            {{{keys::Left, true}}, 1},  // no wrap backwards
            {{{keys::Down, true}}, 1},
            {{{keys::Right, true}}, 2},
            {{{keys::Up, true}}, 3},
            {{{keys::Left, true}}, 2},
            {{{keys::Down, true}}, 1},
            {{{'M', false}}, 2},  // capitals act as the cursor keys
            {{{'H', false}}, 3},
            {{{'K', false}}, 2},
            {{{'P', false}}, 1},
            {selectLast, e->count},
            {{{keys::Right, true}}, 1},  // past the last, back to the first
            {selectLast, e->count},
            {{{keys::Up, true}}, 1},
            {selectLast, e->count},
            {{{'H', false}}, 1},
            {{{keys::Del, true}, {'5', false}, {'\r', false}}, 5},  // Del is "S"
        });
    }
}

// An extended key arrives as a scan code, and the editor treats that code as a character: Del is
// 0x53, the letter S, and Home is 0x47, the letter G. Both therefore open prompts as the letters
// would.
TEST(UnitEditor, ExtendedKeysStandForTheLetterOfTheirCode) {
    for (const UnitEditorCase* e : BothEditors) {
        EditorHarness h;
        h.pressExtended(keys::Del);  // "S"
        h.type("5\r");
        h.pressExtended(keys::Home);  // "G": the non-operational aircraft
        h.snapshot();
        h.type("7\r" + Esc);
        ASSERT_TRUE(h.run(e->editor)) << e->name;
        EXPECT_EQ(row(h.snap(0), 22), e->nonOpPrompt) << e->name;
        EXPECT_EQ(h.changed(), std::vector<std::size_t>{at(*e, 5, 9)}) << e->name;
        EXPECT_EQ(h.after()[at(*e, 5, 9)], 7) << e->name;
    }
}

// Compares the whole screen before and after a run of keys that must do nothing, so even a stray
// character or a moved row would be noticed.
TEST(UnitEditor, QAndKeysWithoutAnActionAreIgnored) {
    for (const UnitEditorCase* e : BothEditors) {
        EditorHarness h;
        h.snapshot();
        // q leaves only the list; letters after j other than s and v, keys
        // after "z", keys below "a" (codes 128-255 among them), and extended
        // keys that stand for such characters.
        h.type("qQklnoprtuwxyz{|}~\x7f" "1! \r\b\x81\xe0\xff");
        // The literal above is split after \x7f because a following 1 would otherwise be read as
        // part of the hex escape.
        h.pressExtended(keys::End);        // "O"
        h.pressExtended(keys::PgDn);       // "Q"
        h.pressExtended(keys::f(1));       // ";"
        h.pressExtended(keys::Ins);        // "R"
        h.pressExtended(keys::shiftF(1));  // "T"
        h.snapshot();
        h.type(Esc);
        ASSERT_TRUE(h.run(e->editor)) << e->name << ": a key that opened a prompt would still be waiting";
        EXPECT_EQ(h.snap(1).screen, h.snap(0).screen) << e->name;
        EXPECT_TRUE(h.changed().empty()) << e->name;
    }
}

TEST(UnitEditor, SelectByNumberClampsIntoTheTable) {
    for (const UnitEditorCase* e : BothEditors) {
        // Covers both ends and numbers of different widths: 200 fits an unsigned byte but would be
        // -56 in a signed one and end up at unit 1, and 70000 does not fit in 16 bits.
        const std::vector<std::pair<std::string, int>> cases = {
            {"0", 1}, {"-3", 1}, {"500", e->count}, {"70000", e->count}, {"200", e->count}, {"40", 40},
        };
        for (const auto& [typed, expected] : cases) {
            EditorHarness h;
            // The second s leaves the prompt open, so the first snapshot catches the question and
            // the second the answer's effect.
            h.type("s5\rs");  // start away from unit 1
            h.snapshot();
            h.type(typed + "\r");
            h.snapshot();
            h.type(Esc);
            const std::string where = std::string(e->name) + " " + typed;
            ASSERT_TRUE(h.run(e->editor)) << where;
            const Snapshot& asked = h.snap(0);
            EXPECT_EQ(row(asked, 23), "Enter Edit Number") << where;
            EXPECT_EQ(asked.screen.at(23, 0).attr, 15) << where;
            EXPECT_EQ(row(asked, 24), "?") << where;
            EXPECT_EQ(row(asked, 0), e->title) << where;
            const Snapshot& s = h.snap(1);
            EXPECT_EQ(shownUnit(s), expected) << where;
            EXPECT_EQ(row(s, 0), e->title) << where << ": the scrolled screen is drawn anew";
            EXPECT_EQ(row(s, 23), "") << where;
            // The non-operational number comes from the selected unit's own record, which shows
            // that the data moved along with the unit number.
            EXPECT_EQ(textAt(s.screen, 9, 25, 6), fmt(h.before()[at(*e, expected, 9)])) << where;
        }
    }
}

// Walks through every page with an ordinary key and checks each row, its colour and the pause
// line, then the record screen that follows the last page.
TEST(UnitEditor, ListPagesHoldTwentyTwoUnitsUnderTheHeadingUntilTheLast) {
    for (const UnitEditorCase* e : BothEditors) {
        Bytes image = patternedImage();
        putText(image, AircraftNames + 18, "SPITFI");
        image[at(*e, 1, 7)] = 3;
        EditorHarness h(image);
        // Starts from unit 9, so that unit 1 after the list is a real change of selection.
        h.type("s9\rv");
        for (std::size_t page = 0; page < e->pageEnds.size(); ++page) {
            // One snapshot for each page, then a key to go on. The key after the last page returns
            // to the record, which the extra snapshot below catches.
            h.snapshot();
            h.type("x");
        }
        h.snapshot();
        h.type(Esc);
        ASSERT_TRUE(h.run(e->editor)) << e->name;

        int first = 1;
        for (std::size_t page = 0; page < e->pageEnds.size(); ++page) {
            const Snapshot& s = h.snap(page);
            const int units = e->pageEnds[page] - first + 1;
            const std::string where = std::string(e->name) + " page " + std::to_string(page + 1);
            EXPECT_EQ(row(s, 0), e->heading) << where;
            EXPECT_EQ(s.screen.at(0, 4).attr, 14) << where;
            for (int r = 1; r <= units; ++r) {
                const int k = first + r - 1;
                EXPECT_EQ(row(s, r), listRow(*e, image, k)) << where << " unit " << k;
                // Rows alternate in colour by unit number, odd units in 15 and even ones in 11.
                // Column 5 holds the last digit of the number.
                EXPECT_EQ(s.screen.at(r, 5).attr, k % 2 == 1 ? 15 : 11) << where << " unit " << k;
            }
            EXPECT_EQ(row(s, units + 1), Pause) << where;
            EXPECT_EQ(s.screen.at(units + 1, 0).attr, 14) << where;
            // The cursor ends on the line below the pause text. On a page of 22 units the text is
            // on row 23 and the cursor on 24, the bottom row.
            EXPECT_EQ(s.row, units + 2) << where;
            for (int r = units + 2; r < Screen::Rows; ++r) EXPECT_EQ(row(s, r), "") << where << " row " << r;
            first = e->pageEnds[page] + 1;
        }
        EXPECT_EQ(first, e->count + 1) << e->name;
        // Last unit minus the end of the page before, plus one for the heading: 107 - 88 + 1 = 20
        // and 115 - 110 + 1 = 6.
        const int pauseRowOfLast = e->count - e->pageEnds[e->pageEnds.size() - 2] + 1;
        EXPECT_EQ(pauseRowOfLast, e == &Us ? 20 : 6) << e->name;

        // A six-character aircraft name: the US arrival code covers its last character.
        const std::string name = textAt(h.snap(0).screen, 1, 51, 6);
        EXPECT_EQ(name, e == &Us ? "SPITF " : "SPITFI") << e->name;

        const Snapshot& after = h.snap(e->pageEnds.size());
        EXPECT_EQ(row(after, 0), e->title) << e->name;
        EXPECT_EQ(shownUnit(after), 1) << e->name;
        EXPECT_TRUE(h.changed().empty()) << e->name;
    }
}

// Leaving the list by q or past its last page selects unit 1, not the unit chosen before it.
// Selecting at a pause goes to the number typed, clamped to the table.
TEST(UnitEditor, ListPausesReturnToUnitOneOrSelect) {
    for (const UnitEditorCase* e : BothEditors) {
        // One key fewer than there are pages, which brings the list to the pause of its last page.
        const std::string toLastPage(e->pageEnds.size() - 1, 'x');
        expectListPauses(e->screen(), "s9\rv", {
            {"q", 1},
            {"Q", 1},
            {"xq", 1},
            {Esc + "q", 1},  // Esc is any key here: it shows the next page
            {"Kq", 1},       // so is a cursor key's code
            {toLastPage + "q", 1},
            {toLastPage + Esc, 1},  // past the last page, and still in the editor
            {"s40\r", 40},
            {"xxS7\r", 7},
            {toLastPage + "s3\r", 3},
            {"s0\r", 1},
            {"s999\r", e->count},
        });
    }
}

// Selecting from the list keeps the page on screen, and its prompt has colour 14, where the prompt
// from the record screen has 15.
TEST(UnitEditor, SelectFromAListPauseBlanksTheLineBelowAndAsksInYellow) {
    for (const UnitEditorCase* e : BothEditors) {
        const Bytes image = patternedImage();
        const std::string toLastPage(e->pageEnds.size() - 1, 'x');
        EditorHarness h(image);
        h.type("vs");
        h.snapshot();
        // Answers the first prompt, opens the list again and asks from the last page, which is
        // short enough not to scroll.
        h.type("9\rv" + toLastPage + "s");
        h.snapshot();
        h.type("3\r" + Esc);
        ASSERT_TRUE(h.run(e->editor)) << e->name;

        // On a full page the blank falls on row 24 and scrolls the screen up one row.
        const Snapshot& full = h.snap(0);
        // After the scroll unit k stands on row k - 1: the heading is gone and unit 1 has taken
        // row 0.
        for (int k = 1; k <= 22; ++k) EXPECT_EQ(row(full, k - 1), listRow(*e, image, k)) << e->name << " unit " << k;
        EXPECT_EQ(row(full, 22), Pause) << e->name;
        EXPECT_EQ(row(full, 23), "Enter Edit Number") << e->name;
        EXPECT_EQ(full.screen.at(23, 0).attr, 14) << e->name;
        EXPECT_EQ(row(full, 24), "?") << e->name;

        const Snapshot& last = h.snap(1);
        const int firstOfLast = e->pageEnds[e->pageEnds.size() - 2] + 1;
        const int units = e->count - firstOfLast + 1;
        // On the last page the blanked line is row 21 or row 7, far above the bottom, so the
        // heading stays in place.
        EXPECT_EQ(row(last, 0), e->heading) << e->name;
        EXPECT_EQ(row(last, units), listRow(*e, image, e->count)) << e->name;
        EXPECT_EQ(row(last, units + 1), Pause) << e->name;
        for (int r = units + 2; r < 23; ++r) EXPECT_EQ(row(last, r), "") << e->name << " row " << r;
        EXPECT_EQ(row(last, 23), "Enter Edit Number") << e->name;
        EXPECT_EQ(last.screen.at(23, 0).attr, 14) << e->name;
        EXPECT_EQ(row(last, 24), "?") << e->name;
        EXPECT_TRUE(h.changed().empty()) << e->name;
    }
}

// Without a file the records read as zeros and the editor stays usable. The entry 5 is accepted at
// the prompt but lost, and the next drawing shows 0 again.
TEST(UnitEditor, AMissingFileShowsZerosAndSaysNothingIsSaved) {
    for (const UnitEditorCase* e : BothEditors) {
        EditorHarness h;
        h.snapshot();
        h.type("d5\r");
        h.snapshot();
        h.type("v");
        h.snapshot();
        h.type("q" + Esc);
        ASSERT_TRUE(h.runOnMissingFile(e->editor)) << e->name;

        const std::string notSaved = "Changes are not saved: " + noSuchFileReason();
        // Drawing 0 is from before the entry and drawing 1 from after it; the notice has to stand
        // on both.
        for (const std::size_t i : {0u, 1u}) {
            const Snapshot& s = h.snap(i);
            const std::string where = std::string(e->name) + " drawing " + std::to_string(i);
            EXPECT_EQ(row(s, 0), e->title) << where;
            EXPECT_EQ(row(s, 11), placed({{0, "(i)  Arrival Month:"}, {25, fmt(0)}, {35, "Scenario Start"}})) << where;
            EXPECT_EQ(row(s, 10), placed({{0, "(h)  Aircraft Type:"}, {25, fmt(0)}})) << where;
            // Rows 5 to 9 hold plain numbers at column 25 in both editors. Rows 3 and 4 are left
            // out because the type stands on one of them.
            for (int r = 5; r <= 9; ++r) EXPECT_EQ(textAt(s.screen, r, 25, 6), fmt(0)) << where << " row " << r;
            EXPECT_EQ(row(s, 24), notSaved) << where;
            EXPECT_EQ(s.screen.at(24, 0).attr, 12) << where;
            EXPECT_EQ(row(s, 23), "") << where << ": the line did not scroll the screen";
        }
        if (e == &Us) {
            EXPECT_EQ(textAt(h.snap(0).screen, 3, 22, 10), fmt(0) + "    ") << "group 0, no type";
        }
        // The list still numbers its units, while column 17, experience or Geschwader, shows the
        // zero that was read.
        EXPECT_EQ(textAt(h.snap(2).screen, 1, 0, 6), fmt(1)) << e->name;
        EXPECT_EQ(textAt(h.snap(2).screen, 1, 17, 6), fmt(0)) << e->name;
        EXPECT_FALSE(std::filesystem::exists(h.image().missingPath())) << e->name << ": the file is never created";
    }
}

// /dev/full opens and reads as zeros but refuses each write for lack of space, so opening succeeds
// and the failure first appears when a field is stored.
TEST(UnitEditor, AFailedWriteIsReportedOnLaterDrawings) {
    // Opened for reading and writing, to skip the test on systems without such a device.
    const int probe = ::open("/dev/full", O_RDWR);
    if (probe < 0) GTEST_SKIP() << "no /dev/full here";
    ::close(probe);

    for (const UnitEditorCase* e : BothEditors) {
        EditorHarness h;
        h.snapshot();
        h.type("d5\r");
        h.snapshot();
        h.pressExtended(keys::Right);
        h.snapshot();
        h.type(Esc);
        ASSERT_TRUE(h.runOn(e->editor, "/dev/full")) << e->name;
        EXPECT_EQ(row(h.snap(0), 24), "") << e->name << ": opened, nothing written yet";
        // Drawing 1 follows the failed write and drawing 2 the move to the next unit, so the
        // notice has to outlast the record it arose on.
        for (const std::size_t i : {1u, 2u}) {
            EXPECT_EQ(row(h.snap(i), 24), "Changes are not saved: " + diskFullReason()) << e->name << " " << i;
            EXPECT_EQ(h.snap(i).screen.at(24, 0).attr, 12) << e->name << " " << i;
        }
        // Row 6 is the experience in both editors. The 5 was never stored, so the row shows the
        // zero read from the device and not the number typed.
        EXPECT_EQ(textAt(h.snap(1).screen, 6, 25, 6), fmt(0)) << e->name << ": the screen shows what the file holds";
    }
}
