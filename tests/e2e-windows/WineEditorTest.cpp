// The Windows build under wine, end to end, for what wine's console can
// show: the title, prompt and menu, each editor's screen, entries reaching
// the file, the list pages, keys by their scan codes, glyphs and colours,
// and the exit statuses. Two things are left to the Linux suite (tests/e2e):
// resizing, since wine's console in a terminal does not pass a new size on
// to the program as a console event; and the user's screen coming back
// after the program, since wine's console draws its own copy of the user's
// buffer, not what the terminal showed before.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e-windows/WineDriver.h"

namespace voska::e2e {
namespace {

struct WineEditor : ::testing::Test {
    Workspace workspace;
    SessionOptions options = wineOptions(workspace);
};

TEST_F(WineEditor, TitleAndPromptShowTheirTextsInTheirColours) {
    auto s = startWineAtPrompt(options);
    ASSERT_TRUE(s);
    ASSERT_TRUE(settleWith(*s, [&] { return showsFilePrompt(*s); }));
    expectTitleAndPrompt(*s);

    // Alt+X is a key of its own, no text; Backspace edits.
    s->send("ab\x1bxc\x7f" "d");
    ASSERT_TRUE(settleWith(*s, [&] { return s->row(22) == "?abd"; })) << s->screenText();
    EXPECT_EQ(s->cursorColumn(), 4);
}

TEST_F(WineEditor, EachEditorOpensFromTheMenuAndEscReturns) {
    auto s = startWineAtMenu(options);
    ASSERT_TRUE(s);
    EXPECT_TRUE(hasColour(*s, 0, 0, 12, 15));
    EXPECT_EQ(s->row(23), "");
    for (char key = 'a'; key <= 'h'; ++key) {
        SCOPED_TRACE(std::string("editor ") + key);
        s->send(std::string(1, key));
        ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, key); })) << s->screenText();
        const EditorTitle title = editorTitle(key);
        EXPECT_TRUE(hasColour(*s, title.row, 0, static_cast<int>(title.text.size()), 15));
        s->send("\x1b");
        ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    }
    s->send("q");
    const auto status = s->waitExit();
    ASSERT_TRUE(status) << s->screenText();
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    EXPECT_TRUE(showsClosingLine(*s)) << s->screenText();
    EXPECT_EQ(workspace.imageBytes(), workspace.originalBytes());
}

struct EditCase {
    char editor;
    char field;
    std::string typed;
    std::size_t offset;
    std::uint8_t stored;
};

const EditCase EditCases[] = {
    {'a', 'b', "123", 43609, 123},  // aircraft 1, Cannon
    {'b', 'f', "77", 40564, 77},    // Luftwaffe unit 1, Operational
    {'d', 'r', "55", 38665, 55},    // target 1, Light FLAK
    {'f', 'l', "300", 38645, 250},  // optimum level, V-Weapon, clamped
    {'h', 'g', "140", 45115, 140},  // cloud cover of zone 1
};

class WineEditing : public ::testing::TestWithParam<EditCase> {
protected:
    Workspace workspace;
};

TEST_P(WineEditing, OneValueReachesItsByteAndNoOther) {
    const EditCase& c = GetParam();
    auto s = startWineAtMenu(wineOptions(workspace));
    ASSERT_TRUE(s);
    s->send(std::string(1, c.editor));
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, c.editor); })) << s->screenText();
    s->send(std::string(1, c.field));
    const auto atPrompt = [&] { return s->cursorColumn() == 1 && s->row(s->cursorRow()).rfind('?', 0) == 0; };
    ASSERT_TRUE(s->waitFor(atPrompt)) << s->screenText();
    s->send(c.typed + "\r");
    ASSERT_TRUE(s->waitFor([&] { return !atPrompt() && workspace.imageBytes().at(c.offset) == c.stored; }))
        << s->screenText();
    // Esc and a letter at once would be Alt with that letter.
    s->send("\x1b");
    ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    s->send("q");
    ASSERT_TRUE(s->waitExit()) << s->screenText();
    EXPECT_EQ(test::changedOffsets(workspace.originalBytes(), workspace.imageBytes()),
              std::vector<std::size_t>{c.offset});
}

INSTANTIATE_TEST_SUITE_P(SomeEditors, WineEditing, ::testing::ValuesIn(EditCases), [](const auto& info) {
    return std::string(1, info.param.editor) + "_" + std::string(1, info.param.field);
});

// Alt+U and Alt+E as wine's console passes them on (it delivers no Ctrl+Z,
// and Alt+Backspace as Backspace with Alt and Ctrl: the key decoder's tests
// take those with made events).
TEST_F(WineEditor, AltUUndoesAndAltERedoes) {
    constexpr std::size_t Cannon = 43609;
    const test::Bytes original = workspace.originalBytes();
    auto s = startWineAtMenu(options);
    ASSERT_TRUE(s);
    s->send("a");
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, 'a'); })) << s->screenText();
    s->send("b");
    ASSERT_TRUE(s->waitFor([&] { return s->cursorColumn() == 1 && s->row(s->cursorRow()) == "?"; }))
        << s->screenText();
    s->send("77\r");
    ASSERT_TRUE(s->waitFor([&] { return workspace.imageBytes().at(Cannon) == 77; })) << s->screenText();
    s->send("\x1bu");
    ASSERT_TRUE(s->waitForRow(24, "Undone: aircraft 1 Cannon back to " + std::to_string(original.at(Cannon)) +
                                      " (no more)"))
        << s->screenText();
    EXPECT_EQ(workspace.imageBytes(), original);
    s->send("\x1b" "e");
    ASSERT_TRUE(s->waitForRow(24, "Redone: aircraft 1 Cannon set to 77 (no more)")) << s->screenText();
    EXPECT_EQ(test::changedOffsets(original, workspace.imageBytes()), std::vector<std::size_t>{Cannon});
    s->send("\x1b");
    ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    s->send("q");
    ASSERT_TRUE(s->waitExit()) << s->screenText();
}

// The name from the wide command line, a letter outside code page 437 and
// the ANSI code page included.
TEST_F(WineEditor, AnImageNamedOnTheCommandLineOpens) {
    const std::string name = "\xe6\x97\xa5\xe6\x9c\xac.IMG";  // Japanese "Japan"
    std::filesystem::copy_file(workspace.imagePath(), std::filesystem::path(workspace.dir()) / name);
    options.arguments = {name};
    PtySession s(options);
    ASSERT_TRUE(s.waitFor([&] { return showsMenu(s); })) << s.screenText();
    ASSERT_TRUE(settleWith(s, [&] { return showsMenu(s); }));
    EXPECT_EQ(s.row(23), "");
    s.send("q");
    const auto status = s.waitExit();
    ASSERT_TRUE(status) << s.screenText();
    EXPECT_EQ(status->code, 0);
}

// A read-only file: shown, and every change refused. Root writes a file
// whatever its read-only attribute (wine's is the file's permissions), so
// as root the editor runs as nobody, in a wine prefix of nobody's own.
TEST_F(WineEditor, AReadOnlyFileIsShownAndChangesAreRefused) {
    ASSERT_EQ(::chmod(workspace.imagePath().c_str(), 0444), 0);
    std::string prefix;
    if (::geteuid() == 0) {
        const char* ci = std::getenv("CI");
        if (::access("/usr/bin/setpriv", X_OK) != 0) {
            if (ci != nullptr && std::string(ci) == "true") FAIL() << "running as root without setpriv";
            GTEST_SKIP() << "running as root without setpriv";
        }
        ASSERT_EQ(::chmod(workspace.dir().c_str(), 0755), 0);
        // A copy beside the image, wherever the build folder lies.
        options.program = workspace.dir() + "/voska-editor.exe";
        std::filesystem::copy_file(VOSKA_EDITOR_PATH, options.program);
        prefix = workspace.dir() + "/nobody";
        std::filesystem::create_directory(prefix);
        ASSERT_EQ(::chown(prefix.c_str(), 65534, 65534), 0);
        options.wrapper = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "wine"};
        options.environment["WINEPREFIX"] = prefix + "/prefix";
        options.environment["HOME"] = prefix;
        // The prefix made first, where no wait of the session's counts.
        const std::string boot = "cd '" + prefix + "' && /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups "
                                 "env HOME='" + prefix + "' WINEPREFIX='" + prefix + "/prefix' WINEDEBUG=-all "
                                 "WINEDLLOVERRIDES='mscoree,mshtml=' DISPLAY= WAYLAND_DISPLAY= wineboot "
                                 "</dev/null >/dev/null 2>&1";
        ASSERT_EQ(std::system(boot.c_str()), 0);
    }
    {
        auto s = startWineAtMenu(options);
        ASSERT_TRUE(s);
        ASSERT_TRUE(settleWith(*s, [&] { return s->row(23).rfind(ImageName + " is read-only (", 0) == 0; }))
            << s->screenText();
        s->send("a");
        ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, 'a'); })) << s->screenText();
        EXPECT_EQ(s->row(4).substr(20, 6), Console::formatInteger(workspace.originalBytes().at(43609)));
        s->send("b");
        ASSERT_TRUE(s->waitFor([&] { return s->row(24).rfind("Not changed: " + ImageName + " is read-only (", 0) == 0; }))
            << s->screenText();
        EXPECT_EQ(s->row(22), "");
        s->send("\x1b");
        ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
        s->send("q");
        ASSERT_TRUE(s->waitExit()) << s->screenText();
    }
    if (!prefix.empty()) {
        const std::string stop = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups env WINEPREFIX='" +
                                 prefix + "/prefix' wineserver -k </dev/null >/dev/null 2>&1";
        // The prefix's server may be gone already: what counts is that none stays.
        [[maybe_unused]] const int status = std::system(stop.c_str());
    }
    EXPECT_EQ(workspace.imageBytes(), workspace.originalBytes());
}

TEST_F(WineEditor, TheAircraftListShowsItsPagesThenAircraftOne) {
    const std::string pause = "Press (s) to select a Plane, (q) to Quit or any other key to continue";
    auto s = startWineAtMenu(options);
    ASSERT_TRUE(s);
    s->send("a\x1b[Cv");  // Right first: the list still ends at aircraft 1
    ASSERT_TRUE(s->waitForRow(21, pause)) << s->screenText();
    EXPECT_TRUE(hasColour(*s, 0, 3, 4, 14));  // "Name"
    EXPECT_TRUE(hasColour(*s, 1, 1, 1, 15));  // odd rows white, even ones cyan
    EXPECT_TRUE(hasColour(*s, 2, 1, 1, 11));
    EXPECT_TRUE(hasColour(*s, 21, 0, 5, 14));
    EXPECT_EQ(s->row(1).substr(0, 2), " 1");
    EXPECT_EQ(s->row(20).substr(0, 2), "20");
    s->send(" ");
    ASSERT_TRUE(s->waitForRow(5, pause)) << s->screenText();
    EXPECT_EQ(s->row(4).substr(0, 2), "24");
    s->send(" ");
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, 'a'); })) << s->screenText();
    EXPECT_TRUE(s->waitFor([&] { return s->row(2).find(Console::formatInteger(1)) != std::string::npos; }))
        << s->screenText();
}

// At the menu, keys act by their PC scan codes: F7 is "A", Home "G", Up
// "H", End "O" and PgUp "I".
TEST_F(WineEditor, KeysActByTheirScanCodes) {
    auto s = startWineAtMenu(options);
    ASSERT_TRUE(s);
    const std::pair<std::string, char> opens[] = {{"\x1b[18~", 'a'}, {"\x1bOH", 'g'}, {"\x1bOA", 'h'}};
    for (const auto& [bytes, editor] : opens) {
        SCOPED_TRACE(std::string("editor ") + editor);
        s->send(bytes);
        ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, editor); })) << s->screenText();
        s->send("\x1b");
        ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    }
    s->send("\x1bOF");
    ASSERT_TRUE(s->waitFor([&] { return showsPromptUnderMenu(*s); })) << s->screenText();
    ASSERT_TRUE(enterName(*s)) << s->screenText();
    s->send("\x1b[5~");
    const auto status = s->waitExit();
    ASSERT_TRUE(status) << s->screenText();
    EXPECT_EQ(status->code, 0);
}

// The code page 437 glyphs of bytes read from the file; a name typed in
// UTF-8 opens the file of that name.
TEST_F(WineEditor, GlyphsOfTheFileAndNamesAsTyped) {
    test::Bytes bytes = workspace.originalBytes();
    const std::uint8_t name[] = {0x01, 0xB0, 0x81, 0xDB, 0x1B, 'A'};
    std::copy(std::begin(name), std::end(name), bytes.begin() + 38258);
    const std::string typedName = "\xC3\x84rger \xE2\x82\xAC.img";  // "Ärger €.img"
    {
        const std::u8string name(typedName.begin(), typedName.end());
        std::ofstream out(std::filesystem::path(workspace.dir()) / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto s = startWineAtPrompt(options);
    ASSERT_TRUE(s);
    s->send(typedName);
    // The euro sign has no code page 437 glyph: a small square stands in.
    ASSERT_TRUE(s->waitForRow(22, "?\xC3\x84rger \xE2\x96\xA0.img")) << s->screenText();
    s->send("\r");
    ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    EXPECT_EQ(s->row(23), "") << "the file opened";
    s->send("a");
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, 'a'); })) << s->screenText();
    ASSERT_TRUE(s->waitFor([&] { return s->row(3).size() > 22; })) << s->screenText();
    EXPECT_EQ(s->row(3).substr(22), "\xE2\x98\xBA\xE2\x96\x91\xC3\xBC\xE2\x96\x88\xE2\x86\x90" "A");
    EXPECT_TRUE(hasColour(*s, 3, 0, 19, 11));
    EXPECT_TRUE(hasColour(*s, 3, 22, 6, 15));
}

TEST_F(WineEditor, AMissingFileIsSaidSoWithTheSystemsReason) {
    auto s = startWineAtMenu(options, "missing.img");
    ASSERT_TRUE(s);
    const std::string start = "Cannot open \"missing.img\": ";
    ASSERT_TRUE(s->waitFor([&] { return s->row(23).rfind(start, 0) == 0; })) << s->screenText();
    const std::string reason = s->row(23).substr(start.size());
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(reason, "No such file or directory") << "the reason is Windows' own";
    EXPECT_TRUE(hasColour(*s, 23, 0, static_cast<int>(s->row(23).size()), 12));
}

TEST_F(WineEditor, CtrlCEndsWithStatus130) {
    for (const bool atPrompt : {true, false}) {
        SCOPED_TRACE(atPrompt ? "at the prompt" : "at the menu");
        auto s = atPrompt ? startWineAtPrompt(options) : startWineAtMenu(options);
        ASSERT_TRUE(s);
        s->send("\x03");
        const auto status = s->waitExit();
        ASSERT_TRUE(status) << s->screenText();
        EXPECT_TRUE(status->exited);
        EXPECT_EQ(status->code, 130);
    }
}

// Without a console (standard input not a terminal, so wine makes none) the
// program says why and ends with status 1 at once.
TEST_F(WineEditor, WithoutAConsoleItSaysWhy) {
    const std::string errors = workspace.dir() + "/errors.txt";
    const std::string command = "cd '" + workspace.dir() + "' && WINEPREFIX='" VOSKA_WINE_PREFIX
                                "' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' DISPLAY= wine '" VOSKA_EDITOR_PATH
                                "' </dev/null >/dev/null 2>'" + errors + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(errors);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("voska-editor: no console", 0), 0u) << line;
}

}  // namespace
}  // namespace voska::e2e
