#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <filesystem>
#include <vector>

#include "console/ScriptedTerminal.h"
#include "image/ImageFile.h"
#include "shell/Shell.h"
#include "support/SystemReasons.h"
#include "support/TempImage.h"

using namespace voska;
using voska::test::noSuchFileReason;
using voska::test::TempImage;
using voska::test::trimmedRow;

namespace {

// What the fake editors were called with, in order.
std::vector<std::pair<char, std::string>> calls;

template <char Key>
void fakeEditor(Console& console, std::string fileName, EntryHistory&) {
    calls.emplace_back(Key, fileName);
    console.locate(12, 40);
    console.printText("editor leftovers");
}

template <char Key>
constexpr EditorScreen FakeScreen{fakeEditor<Key>, nullptr, {}};

constexpr std::array<MenuEntry, 8> FakeEntries = {{
    {'a', 3, "(a)  Aircraft", &FakeScreen<'a'>},
    {'b', 4, "(b)  Luftwaffe Units", &FakeScreen<'b'>},
    {'c', 5, "(c)  VOSKA Units", &FakeScreen<'c'>},
    {'d', 6, "(d)  Targets", &FakeScreen<'d'>},
    {'e', 7, "(e)  Factory Defense", &FakeScreen<'e'>},
    {'f', 8, "(f)  Factory Optimum Levels", &FakeScreen<'f'>},
    {'g', 9, "(g)  Factory Rebuild Rates", &FakeScreen<'g'>},
    {'h', 10, "(h)  Dates and Weather", &FakeScreen<'h'>},
}};

const std::string Closing = std::string("Thanks for using VOSKA Hex Editor!   ") + std::string(ContactLine);

// Each test runs in a fresh empty folder of its own, so that names typed at
// the prompt (Q, " q", the empty name) never meet a stray file.
class FreshFolder {
public:
    FreshFolder() : previous_(std::filesystem::current_path()), path_(voska::test::makeTempFolder("voska-shell-")) {
        std::filesystem::current_path(path_);
    }
    ~FreshFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

struct ShellFixture : ::testing::Test {
    ShellFixture() { calls.clear(); }
    FreshFolder folder;

    // Runs the shell over the script; the result is its exit status, or -1
    // when the script ran out with the shell still waiting.
    int run() {
        try {
            return runShell(console, FakeEntries);
        } catch (const ScriptExhausted&) {
            return -1;
        }
    }
    std::string row(int r) const { return trimmedRow(console.screen(), r); }
    bool showsMenu() const { return row(0) == "VOSKA Editor" && row(19) == "(q)  Quit"; }

    TempImage image{voska::test::patternedImage()};
    ScriptedTerminal terminal;
    Console console{terminal};
};

}  // namespace

TEST_F(ShellFixture, TitleAndPromptThenQuitWithTheClosingLine) {
    terminal.type("q");
    ASSERT_EQ(run(), -1);
    const Screen& shown = terminal.shown();
    EXPECT_EQ(trimmedRow(shown, 3), "ZAT VOSKA SCENARIO EDITOR");
    EXPECT_EQ(trimmedRow(shown, 4), "Version 1.0");
    EXPECT_EQ(trimmedRow(shown, 5), CreditLine);
    EXPECT_EQ(trimmedRow(shown, 7), ContactLine);
    EXPECT_EQ(trimmedRow(shown, 10), "Make sure CAPS LOCK is OFF");
    EXPECT_EQ(trimmedRow(shown, 21), "Enter complete file name to edit (ex: VOSKA.IMG) or enter 'q' to quit:");
    EXPECT_EQ(trimmedRow(shown, 22), "?q");
    EXPECT_EQ(shown.at(3, 0).attr, 14);
    EXPECT_EQ(shown.at(10, 0).attr, 13);
    EXPECT_EQ(shown.at(21, 0).attr, 15);
    EXPECT_EQ(shown.at(22, 0).attr, 7);  // the "?" keeps the cell's colour

    terminal.type("\r");
    ScriptedTerminal fresh;
    Console again(fresh);
    fresh.type("q\r");
    EXPECT_EQ(runShell(again, FakeEntries), 0);
    EXPECT_EQ(trimmedRow(again.screen(), 0), Closing);
    EXPECT_EQ(again.screen().at(0, 0).attr, 15);
    for (int r = 1; r < Screen::Rows; ++r) EXPECT_EQ(trimmedRow(again.screen(), r), "") << r;
}

TEST_F(ShellFixture, OnlyALowerCaseQQuitsAtThePrompt) {
    for (const std::string name : {"Q", " q", "q ", "QUIT"}) {
        ScriptedTerminal t;
        Console c(t);
        t.type(name + "\r");
        EXPECT_THROW(runShell(c, FakeEntries), ScriptExhausted) << name;
        EXPECT_EQ(trimmedRow(c.screen(), 0), "VOSKA Editor") << name;
        // No such file here: the menu says so, and goes on working.
        EXPECT_EQ(trimmedRow(c.screen(), 23), "Cannot open \"" + name + "\": " + noSuchFileReason()) << name;
        EXPECT_EQ(c.screen().at(23, 0).attr, 12);
    }
}

TEST_F(ShellFixture, MenuOfAGoodFileAndTheEditorsByKey) {
    terminal.type(image.path() + "\r");
    terminal.type("a");
    terminal.pressExtended(keys::f(8));   // "B"
    terminal.type("C");
    terminal.pressExtended(keys::Home);   // "G"
    terminal.pressExtended(keys::Up);     // "H"
    terminal.type("defgh");
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(showsMenu());
    const char* lines[] = {"(a)  Aircraft", "(b)  Luftwaffe Units", "(c)  VOSKA Units", "(d)  Targets",
                           "(e)  Factory Defense", "(f)  Factory Optimum Levels", "(g)  Factory Rebuild Rates",
                           "(h)  Dates and Weather"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row(3 + i), lines[i]);
    EXPECT_EQ(row(2), "Select Editing Option");
    EXPECT_EQ(row(18), "(o)  Choose another image file");
    EXPECT_EQ(console.screen().at(0, 0).attr, 15);
    // The editor's leftovers are gone: the menu was drawn afresh, with no
    // problem line for a full image.
    EXPECT_EQ(row(12), "");
    EXPECT_EQ(row(23), "");
    std::string keysCalled;
    for (const auto& [key, name] : calls) {
        keysCalled.push_back(key);
        EXPECT_EQ(name, image.path());
    }
    EXPECT_EQ(keysCalled, "abcghdefgh");
}

TEST_F(ShellFixture, IgnoredKeysDoNothing) {
    terminal.type(image.path() + "\r");
    terminal.type("jklmnprstuvwxyz0123456789 \r\x1b\x82\xff{|}`[");
    for (auto key : {keys::Left, keys::Right, keys::Down, keys::Ins, keys::Del, keys::f(1), keys::f(6)}) {
        terminal.pressExtended(key);
    }
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(showsMenu());
}

// The letters no editor may take: the menu's own, and those a key alone
// reaches by its scan code, less the first editors' (F7 is "a", Home "g").
TEST(MenuLetters, TheMenuKeepsItsOwnAndThoseKeysReach) {
    std::string reserved;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (menu::isReserved(letter)) reserved.push_back(letter);
    }
    EXPECT_EQ(reserved, "ikmopqrs");
    for (const MenuEntry& entry : MenuEntries) EXPECT_FALSE(menu::isReserved(entry.key)) << entry.key;
}

TEST_F(ShellFixture, QuitKeysOfTheMenu) {
    struct Case {
        const char* what;
        PcKey key;
    };
    const Case cases[] = {{"q", {'q', false}}, {"Q", {'Q', false}}, {"i", {'i', false}}, {"I", {'I', false}},
                          {"PgUp", {keys::PgUp, true}}, {"PgDn", {keys::PgDn, true}}};
    for (const Case& c : cases) {
        ScriptedTerminal t;
        Console con(t);
        t.type(image.path() + "\r");
        t.press(c.key);
        EXPECT_EQ(runShell(con, FakeEntries), 0) << c.what;
        EXPECT_EQ(trimmedRow(con.screen(), 0), Closing) << c.what;
    }
}

TEST_F(ShellFixture, AnotherFileFromTheMenu) {
    const TempImage second(voska::test::Bytes(100, 1));
    terminal.type(image.path() + "\r");
    terminal.type("o");
    EXPECT_EQ(run(), -1);
    // The prompt is drawn below the menu, which stays visible.
    EXPECT_TRUE(showsMenu());
    EXPECT_EQ(row(21), "Enter complete file name to edit (ex: VOSKA.IMG) or enter 'q' to quit:");
    EXPECT_EQ(row(22), "?");

    ScriptedTerminal t;
    Console con(t);
    t.type(image.path() + "\r");
    t.pressExtended(keys::End);
    t.type(second.path() + "\ra");
    EXPECT_THROW(runShell(con, FakeEntries), ScriptExhausted);
    EXPECT_EQ(trimmedRow(con.screen(), 21), "");
    const std::string notice = second.path() + " holds 100 bytes; a scenario image holds at least 45121.";
    // Cut to the row, where the cut may leave a blank at the end.
    std::string cut = notice.substr(0, 79);
    cut.erase(cut.find_last_not_of(' ') + 1);
    EXPECT_EQ(trimmedRow(con.screen(), 23), cut);
    EXPECT_EQ(con.screen().at(23, 0).attr, 14);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, second.path());
}

TEST_F(ShellFixture, EmptyNameAndUnopenableFilesStillGiveTheMenu) {
    terminal.type("\rb");
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(showsMenu());
    EXPECT_EQ(row(23), "Cannot open \"\": " + noSuchFileReason());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, "");

    // A directory, and a name so long that the line is cut before it could scroll.
    const std::string longName = std::string(70, 'x');
    ScriptedTerminal t;
    Console con(t);
    Screen folderMenu;
    t.type("/tmp\r");
    t.then([&] { folderMenu = con.screen(); });
    t.type("o" + longName + "\r");
    EXPECT_THROW(runShell(con, FakeEntries), ScriptExhausted);
    // A folder is no image, not even one to read (Windows refuses opening
    // one in its own words).
#ifdef _WIN32
    EXPECT_EQ(trimmedRow(folderMenu, 23).rfind("Cannot open \"/tmp\": ", 0), 0u) << trimmedRow(folderMenu, 23);
#else
    EXPECT_EQ(trimmedRow(folderMenu, 23), "Cannot open \"/tmp\": " + ImageFile::systemReason(EISDIR));
#endif
    EXPECT_EQ(folderMenu.at(23, 0).attr, colors::Error);
    const std::string line = trimmedRow(con.screen(), 23);
    EXPECT_EQ(line.size(), 79u);
    EXPECT_EQ(line.rfind("Cannot open \"xxx", 0), 0u);
    EXPECT_EQ(trimmedRow(con.screen(), 0), "VOSKA Editor");
}

TEST_F(ShellFixture, TheEditorIsHandedACopyOfTheName) {
    terminal.type(image.path() + "\rao");
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, image.path());
}

// The name goes to the editor exactly as typed, bytes for bytes, while the
// menu shows a letter that code page 437 lacks as a stand-in.
TEST_F(ShellFixture, TheNameIsHandedOnExactlyAsTyped) {
    terminal.typeUtf8("\u65e5\u672c\u263a.img\r");
    terminal.type("a");
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, "\u65e5\u672c\u263a.img");
    EXPECT_EQ(row(23), "Cannot open \"\xfe\xfe\x01.img\": " + noSuchFileReason());
}
