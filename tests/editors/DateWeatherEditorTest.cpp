/*
 * Runs the MISC editor through scripted keys against temporary image files, then compares the
 * drawn screen and the bytes left in the file. The Fields table ties each selecting key to its
 * byte offset, label and prompt, and the expected screens are built from it. Keys are queued in
 * the session before the editor starts, because the editor reads its input from that script. A
 * script that ends while a key is still awaited raises ScriptExhausted, which lets a test look at
 * a prompt that is still open.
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

// The offset counts bytes from the start of the image, and prompt is the exact text expected on
// the prompt row, blanks included.
struct Field {
    char key;
    std::uint32_t offset;
    const char* label;
    const char* prompt;
};

// Entries stand in key order without gaps, which indexOf relies on, and in screen order, from (a)
// on row 4 to (l) on row 15. The offsets form two runs of six, 45075 to 45080 and 45115 to 45120,
// so they can't be counted up from the first one alone.
const std::array<Field, 12> Fields = {{
    {'a', 45075, "(a)  Year:", "Enter Year. Example:  Enter 43 for 1943, 44 for 1944, etc."},
    {'b', 45076, "(b)  Month:", "Enter Month. Example: Enter 7 for July, 12 for December."},
    {'c', 45077, "(c)  Day:", "Enter Day "},
    {'d', 45078, "(d)  Unknown 1:", "Enter Unknown1"},
    {'e', 45079, "(e)  Unknown 2:", "Enter Unknown2"},
    {'f', 45080, "(f)  Fuel Reserve:", "Enter Fuel Reserve"},
    {'g', 45115, "(g)  Weather 1:", "Enter Predicted Cloud Cover for Weather Zone 1"},
    {'h', 45116, "(h)  Weather 2:", "Enter Predicted Cloud Cover for Weather Zone 2"},
    {'i', 45117, "(i)  Weather 3:", "Enter Predicted Cloud Cover for Weather Zone 3"},
    {'j', 45118, "(j)  Weather 4:", "Enter Predicted Cloud Cover for Weather Zone 4"},
    {'k', 45119, "(k)  Weather 5:", "Enter Predicted Cloud Cover for Weather Zone 5"},
    {'l', 45120, "(l)  Weather 6:", "Enter Predicted Cloud Cover for Weather Zone 6"},
}};

const std::string Title = "VOSKA Date and Weather Editor";

std::array<std::string, 12> labels() {
    std::array<std::string, 12> result;
    for (std::size_t i = 0; i < 12; ++i) result[i] = Fields[i].label;
    return result;
}

std::array<int, 12> blockOf(const Bytes& image) {
    std::array<int, 12> values{};
    for (std::size_t i = 0; i < 12; ++i) {
        const std::size_t at = Fields[i].offset;
        // A byte past the end of the image counts as 0, as on the screen. With an image of 45115
        // bytes, offset 45080 is read but 45115 is not.
        values[i] = at < image.size() ? image[at] : 0;
    }
    return values;
}

// Valid for 'a' to 'l' only; 'h' gives 7, the entry for Weather 2. Another key would index outside
// Fields.
std::size_t indexOf(char key) { return static_cast<std::size_t>(key - 'a'); }

TEST(DateWeatherEditor, ShowsTheBlockAndLeavesItsScreenOnEsc) {
    const Bytes image = patternedImage();
    TempImage file(image);
    SingleScreenSession session;
    session.runToEsc(MISC, file.path());

    expectValueScreen(session.screen(), Title, labels(), blockOf(image));
    EXPECT_EQ(session.console.row(), 16);
    EXPECT_EQ(session.console.column(), 0);
    EXPECT_EQ(file.read(), image);
}

TEST(DateWeatherEditor, EachRowAsksWithItsOwnPrompt) {
    TempImage file(patternedImage());
    for (const Field& field : Fields) {
        // Each key needs a new session, since the previous script has run out. The file can be
        // shared because no number is ever entered.
        SingleScreenSession session;
        session.terminal.type(std::string(1, field.key));
        EXPECT_THROW(MISC(session.console, file.path(), session.history), ScriptExhausted);
        const Screen& shown = session.terminal.shown();
        const std::string prompt = field.prompt;
        // The day's prompt keeps its trailing blank.
        EXPECT_EQ(textAt(shown, 23, 0, static_cast<int>(prompt.size())), prompt) << field.key;
        // The length is compared without trailing blanks: "Enter Day " has 10 characters and must
        // give 9. This shows that nothing else follows the prompt on its row.
        EXPECT_EQ(trimmedRow(shown, 23).size(), prompt.find_last_not_of(' ') + 1) << field.key;
        expectColored(shown, 23, 0, prompt.size(), 15);
        EXPECT_EQ(trimmedRow(shown, 24), "?") << field.key;
    }
}

struct Entry {
    char key;
    const char* typed;
    int stored;
};

class DateWeatherEntry : public ::testing::TestWithParam<Entry> {};

// The cases pin a different range for different fields. The year stops at 50, so 1943 is stored as
// 50 and not as 43; the month runs from 1 to 12 and the day from 1 to 31. Weather 1 keeps 150,
// where Weather 2 turns it into 100. A lone minus counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Limits, DateWeatherEntry,
    ::testing::Values(Entry{'a', "43", 43}, Entry{'a', "1943", 50}, Entry{'a', "50", 50}, Entry{'a', "0", 0},
                      Entry{'a', "-1", 0}, Entry{'b', "13", 12}, Entry{'b', "0", 1}, Entry{'b', "-32767", 1},
                      Entry{'b', "7", 7}, Entry{'c', "32", 31}, Entry{'c', "0", 1}, Entry{'c', "31", 31},
                      Entry{'d', "251", 250}, Entry{'e', "-", 0}, Entry{'f', "300", 250}, Entry{'f', "-5", 0},
                      Entry{'g', "150", 150}, Entry{'g', "251", 250}, Entry{'h', "150", 100},
                      Entry{'h', "100", 100}, Entry{'i', "101", 100}, Entry{'j', "0", 0}, Entry{'k', "150", 100},
                      Entry{'l', "99", 99}, Entry{'l', "32767", 100}),
    [](const auto& info) {
        std::string name = std::string(1, info.param.key) + "_" + info.param.typed;
        // GoogleTest takes only letters, digits and underscores in these names, so "-5" for (f)
        // becomes f_m5.
        for (char& c : name) {
            if (c == '-') c = 'm';
        }
        return name;
    });

TEST_P(DateWeatherEntry, WritesExactlyItsFieldsByteClamped) {
    const Entry& e = GetParam();
    const Field& field = Fields[indexOf(e.key)];
    Bytes before = patternedImage();
    // Starts the byte one above the expected result, so that the write shows as a change even when
    // the result is 0. The largest result is 250, and 251 still fits a byte.
    before[field.offset] = static_cast<std::uint8_t>(e.stored + 1);
    TempImage file(before);
    SingleScreenSession session;
    session.entry(std::string(1, e.key), e.typed);
    session.runToEsc(MISC, file.path());

    // Only the field's byte: the industry tables between the two runs and
    // the bytes around them stay as they were.
    const Bytes after = file.read();
    EXPECT_EQ(changedOffsets(before, after), std::vector<std::size_t>{field.offset});
    EXPECT_EQ(after[field.offset], e.stored);
    expectValueScreen(session.screen(), Title, labels(), blockOf(after));
}

TEST(DateWeatherEditor, StoredValuesOutsideTheLimitsAreShownAndKept) {
    Bytes before = patternedImage();
    // The year, month and weather values lie outside what an entry could store. The day starts at
    // 13 so that entering 31 changes it.
    before[45075] = 255;  // year
    before[45076] = 0;    // month
    before[45077] = 13;   // day
    before[45116] = 200;  // weather 2
    TempImage file(before);
    SingleScreenSession session;
    session.entry("c", "31");
    session.runToEsc(MISC, file.path());

    const Bytes after = file.read();
    // Storing the day must not clamp or rewrite the other fields.
    EXPECT_EQ(changedOffsets(before, after), std::vector<std::size_t>{45077});
    const Screen& screen = session.screen();
    EXPECT_EQ(textAt(screen, 4, 25, 6), "   255");
    EXPECT_EQ(textAt(screen, 5, 25, 6), "     0");
    EXPECT_EQ(textAt(screen, 6, 25, 6), "    31");
    EXPECT_EQ(textAt(screen, 11, 25, 6), "   200");
}

TEST(DateWeatherEditor, AFileEndingBeforeTheCloudCoverShowsZerosThere) {
    // The last byte is at 45114, so the first six fields exist and the six weather bytes do not.
    const Bytes before = patternedImage(45115);
    TempImage file(before);
    SingleScreenSession session;
    session.runToEsc(MISC, file.path());

    std::array<int, 12> expected = blockOf(before);
    // Checks blockOf itself, so that the screen comparison below really asks for zeros.
    for (std::size_t i = 6; i < 12; ++i) EXPECT_EQ(expected[i], 0);
    expectValueScreen(session.screen(), Title, labels(), expected);
    EXPECT_EQ(file.read(), before);
}

TEST(DateWeatherEditor, KeysFollowTheRawCodeBeforeLowerCasing) {
    const Bytes before = patternedImage();
    TempImage file(before);
    SingleScreenSession session;
    // Nothing of these may open a prompt.
    for (std::uint8_t scan : {keys::Right, keys::Left, keys::Up, keys::Down}) session.pressExtended(scan);
    // Capital H, K, M and P have the same codes as the scan codes of Up, Left, Right and Down and
    // are ignored like them, though lower-case h and k select rows.
    session.terminal.type("HKMPmz5 ");
    session.press(keys::Enter);
    session.press(200);
    // These do: capital A the year, F7 the year, Home weather zone 1, PgUp zone 3.
    session.entry("A", "44");
    // The scan code of F7 is 65, the code of 'A'; Home is 71, 'G', and PgUp is 73, 'I'.
    // Lower-cased, they select (a), (g) and (i).
    session.pressExtended(keys::f(7));
    session.terminal.type("45\r");
    session.pressExtended(keys::Home);
    session.terminal.type("60\r");
    session.pressExtended(keys::PgUp);
    session.terminal.type("70\r");
    session.runToEsc(MISC, file.path());

    const Bytes after = file.read();
    EXPECT_EQ(changedOffsets(before, after), (std::vector<std::size_t>{45075, 45115, 45117}));
    // The year was entered twice, first 44 and then 45 through F7, so the later value stays.
    EXPECT_EQ(after[45075], 45);
    EXPECT_EQ(after[45115], 60);
    EXPECT_EQ(after[45117], 70);
    EXPECT_TRUE(session.terminal.exhausted());
}

TEST(DateWeatherEditor, AnEmptyLineOnlyAsksAgain) {
    const Bytes before = patternedImage();
    TempImage file(before);
    SingleScreenSession session;
    // Each empty line scrolls the screen up by one and puts a new "?" on row 24, so two of them
    // move the prompt from row 23 to row 21.
    session.terminal.type("b\r\r");
    EXPECT_THROW(MISC(session.console, file.path(), session.history), ScriptExhausted);
    const Screen& shown = session.terminal.shown();
    EXPECT_EQ(trimmedRow(shown, 21), Fields[1].prompt);
    EXPECT_EQ(trimmedRow(shown, 22), "?");
    EXPECT_EQ(trimmedRow(shown, 23), "?");
    EXPECT_EQ(trimmedRow(shown, 24), "?");
    EXPECT_EQ(file.read(), before);
}

TEST(DateWeatherEditor, AMissingFileShowsZerosAndSaysEntriesAreNotSaved) {
    // The 16-byte image only serves to provide missingPath(); the editor isn't run on it.
    TempImage folder(patternedImage(16));
    SingleScreenSession session;
    session.entry("a", "43");
    session.runToEsc(MISC, folder.missingPath());

    const Screen& screen = session.screen();
    EXPECT_EQ(trimmedRow(screen, 2), Title);
    for (int row = 4; row <= 15; ++row) EXPECT_EQ(textAt(screen, row, 25, 6), "     0") << "row " << row;
    EXPECT_EQ(trimmedRow(screen, 24), "Changes are not saved: " + noSuchFileReason());
    EXPECT_FALSE(std::filesystem::exists(folder.missingPath()));
}

TEST(DateWeatherEditor, MenuKeyHRunsItAndTheMenuIsDrawnAgain) {
    const Bytes before = patternedImage();
    TempImage file(before);
    SingleScreenSession session;
    // The shell takes the image path first and then h at its menu; the entry and Esc go to the
    // editor. The script runs out back at the menu.
    session.terminal.type(file.path() + "\r");
    session.terminal.type("h");
    session.entry("l", "42");
    session.press(keys::Esc);
    EXPECT_THROW(runShell(session.console), ScriptExhausted);

    EXPECT_EQ(changedOffsets(before, file.read()), std::vector<std::size_t>{45120});
    EXPECT_EQ(trimmedRow(session.screen(), 0), "VOSKA Editor");
}

}  // namespace
}  // namespace voska::test
