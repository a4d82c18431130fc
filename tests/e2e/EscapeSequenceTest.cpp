// Esc against escape sequences: a lone Esc is a key of its own, Alt+letter is
// not Esc, and broken, unknown or split sequences never turn into typed keys.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "e2e/ShellDriver.h"
#include "e2e/TerminfoKeys.h"

namespace voska::e2e {
namespace {

// A human pause between two keys: far longer than any Esc delay a terminal
// program should use, so the first key stands alone.
constexpr auto Pause = 500ms;

struct EscapeSequences : ::testing::Test {
    SessionOptions withDefaultEscDelay() const {
        SessionOptions options = workspace.options();
        options.environment["ESCDELAY"] = std::nullopt;
        return options;
    }

    // Sends the bytes once the program has read everything before them and
    // the pause has passed.
    static void sendAfterPause(PtySession& s, const std::string& bytes, std::chrono::milliseconds pause = Pause) {
        ASSERT_TRUE(s.waitInputConsumed());
        std::this_thread::sleep_for(pause);
        s.send(bytes);
    }

    // The name typed at the prompt, as the menu's message shows it.
    static ::testing::AssertionResult nameReachedMenu(PtySession& s, const std::string& name) {
        const std::string line = cannotOpenLine(name, "No such file or directory");
        if (s.waitFor([&] { return showsMenu(s) && s.row(23) == line; })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "expected row 23: " << line << "\n" << s.screenText();
    }

    // FR, a single-screen editor that Esc leaves; "a" opens its first prompt.
    std::unique_ptr<PtySession> startInEditor(const SessionOptions& options) {
        auto s = startAtMenu(options);
        if (!s) return nullptr;
        s->send("g");
        if (!s->waitFor([&] { return showsEditor(*s, 'g'); })) {
            ADD_FAILURE() << s->screenText();
            return nullptr;
        }
        return s;
    }
    static ::testing::AssertionResult stillInEditor(PtySession& s) {
        s.send("a");
        if (s.waitFor([&] { return showsEditor(s, 'g') && s.row(23) == "Enter Rail Rebuild Rate"; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the editor did not take a later key\n" << s.screenText();
    }

    Workspace workspace;
    EditorCatalog catalog{workspace.options()};
};

TEST_F(EscapeSequences, LoneEscAtThePromptIsNotTextAndEatsNoLaterKey) {
    for (const bool defaultDelay : {true, false}) {
        SCOPED_TRACE(defaultDelay ? "ESCDELAY unset" : "ESCDELAY=25");
        auto s = startAtPrompt(defaultDelay ? withDefaultEscDelay() : workspace.options());
        ASSERT_TRUE(s);
        s->send("ab\x1b");
        sendAfterPause(*s, "c\r");
        EXPECT_TRUE(nameReachedMenu(*s, "abc"));
    }
}

TEST_F(EscapeSequences, LoneEscLeavesAnEditorWithoutWaitingForAnotherKey) {
    if (!catalog.built('g')) GTEST_SKIP() << "the rebuild rate editor returns at once in this build";
    auto s = startInEditor(withDefaultEscDelay());
    ASSERT_TRUE(s);
    const auto sent = std::chrono::steady_clock::now();
    s->send("\x1b");
    ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    std::cout << "note: a lone Esc left the editor after " << ms.count() << " ms with ESCDELAY unset\n";
}

// Alt+letter arrives as Esc and the letter in one write.
TEST_F(EscapeSequences, AltLetterIsNeitherEscNorTheLetter) {
    {
        SCOPED_TRACE("menu: Alt+Q and Alt+I do not quit");
        auto s = startAtMenu(workspace.options());
        ASSERT_TRUE(s);
        s->send("\x1bq\x1bi\x1bQo");
        ASSERT_TRUE(s->waitFor([&] { return showsPromptUnderMenu(*s) || !s->running(); })) << s->screenText();
        EXPECT_TRUE(showsPromptUnderMenu(*s)) << s->screenText();
    }
    {
        SCOPED_TRACE("prompt: Alt+X types nothing");
        auto s = startAtPrompt(workspace.options());
        ASSERT_TRUE(s);
        s->send(
            "ab\x1bx"
            "c\r");
        EXPECT_TRUE(nameReachedMenu(*s, "abc"));
    }
    if (catalog.built('g')) {
        SCOPED_TRACE("editor: Alt+X does not leave");
        auto s = startInEditor(workspace.options());
        ASSERT_TRUE(s);
        s->send("\x1bx");
        EXPECT_TRUE(stillInEditor(*s));
    }
}

// The tail of a cursor key that arrives after the Esc delay (a slow link)
// must not become typed letters: in the menu "O" would open the prompt. The
// next key comes in a read of its own: a tail with text after it is typed.
TEST_F(EscapeSequences, SplitCursorKeyNeverTurnsIntoLetters) {
    const auto up = TerminfoKeys("xterm-256color").get("kcuu1");
    ASSERT_TRUE(up && up->size() == 3 && (*up)[0] == '\x1b') << "xterm-256color has no Esc-led Up key";
    const std::string tail = up->substr(1);
    {
        SCOPED_TRACE("prompt");
        auto s = startAtPrompt(workspace.options());
        ASSERT_TRUE(s);
        s->send("x\x1b");
        sendAfterPause(*s, tail, 100ms);
        sendAfterPause(*s, "y\r", 100ms);
        EXPECT_TRUE(nameReachedMenu(*s, "xy"));
    }
    {
        SCOPED_TRACE("menu: the key is dropped (then q quits) or taken as Up (the date editor opens)");
        auto s = startAtMenu(workspace.options());
        ASSERT_TRUE(s);
        s->send("\x1b");
        sendAfterPause(*s, tail, 100ms);
        sendAfterPause(*s, "q", 100ms);
        ASSERT_TRUE(s->waitFor([&] { return !s->running() || showsEditor(*s, 'h'); }))
            << "neither quit nor opened the date editor\n"
            << s->screenText();
        if (!s->running()) {
            EXPECT_TRUE(showsClosingLine(*s)) << s->screenText();
        }
    }
}

// Esc, then a paste or typing that begins as the tail of a cursor key would:
// every character of it is text.
TEST_F(EscapeSequences, TextAfterALoneEscKeepsItsFirstCharacters) {
    for (const std::string name : {"OLD.IMG", "[ABC.IMG"}) {
        SCOPED_TRACE(name);
        auto s = startAtPrompt(workspace.options());
        ASSERT_TRUE(s);
        s->send("\x1b");
        sendAfterPause(*s, name + "\r", 300ms);
        EXPECT_TRUE(nameReachedMenu(*s, name));
    }
}

// The last one is a device attributes answer, which terminals send unasked
// after some queries; its final "c" must not select a field.
TEST_F(EscapeSequences, UnknownCsiSequenceIsNotEscAndTypesNothing) {
    for (const std::string seq : {"\x1b[777~", "\x1b[5;77Z", "\x1b[?1;2;3$x", "\x1b[?64;1;2;6c"}) {
        SCOPED_TRACE("sequence ESC" + seq.substr(1));
        auto s = startAtPrompt(workspace.options());
        ASSERT_TRUE(s);
        s->send("x" + seq + "y\r");
        EXPECT_TRUE(nameReachedMenu(*s, "xy"));
        if (catalog.built('g')) {
            auto e = startInEditor(workspace.options());
            ASSERT_TRUE(e);
            e->send(seq);
            EXPECT_TRUE(stillInEditor(*e));
            EXPECT_EQ(workspace.imageBytes(), workspace.originalBytes());
        }
    }
}

TEST_F(EscapeSequences, OverlongCsiSequenceIsDroppedWhole) {
    auto s = startAtPrompt(workspace.options());
    ASSERT_TRUE(s);
    s->send("x\x1b[" + std::string(5000, '1') + "~y\r");
    EXPECT_TRUE(nameReachedMenu(*s, "xy"));
    EXPECT_TRUE(s->running());
}

// Strings that terminals send unasked (a title report, a device control
// string) and mouse reports are swallowed whole: their letters would open
// editors at the menu.
TEST_F(EscapeSequences, TerminalStringsAndMouseReportsOpenNothingAtTheMenu) {
    const std::pair<const char*, std::string> cases[] = {
        {"OSC ended by BEL", "\x1b]0;ha\x07"},
        {"OSC ended by ST", "\x1b]0;hb\x1b\\"},
        {"DCS", "\x1bPqhc\x1b\\"},
        {"X10 mouse report", "\x1b[Mahd"},
    };
    auto s = startAtMenu(workspace.options());
    ASSERT_TRUE(s);
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        s->send(bytes + "o");
        ASSERT_TRUE(s->waitFor([&] { return showsPromptUnderMenu(*s) || !s->running(); }) && showsPromptUnderMenu(*s))
            << s->screenText();
        ASSERT_TRUE(enterName(*s)) << s->screenText();
    }
}

// A string far longer than any a terminal reports (a clipboard's contents)
// is swallowed whole too: at the prompt its letters would be the name, at the
// menu its q would quit.
TEST_F(EscapeSequences, ATerminalStringOf100000BytesTypesNothing) {
    {
        SCOPED_TRACE("prompt: a title, then a name");
        auto s = startAtPrompt(workspace.options());
        ASSERT_TRUE(s);
        s->send("\x1b]0;" + std::string(100000, 'x') + "\a" "ab\r");
        EXPECT_TRUE(nameReachedMenu(*s, "ab"));
    }
    {
        SCOPED_TRACE("menu: a clipboard string of q, then o");
        auto s = startAtMenu(workspace.options());
        ASSERT_TRUE(s);
        s->send("\x1b]52;c;" + std::string(100000, 'q') + "\x1b\\" "o");
        ASSERT_TRUE(s->waitFor([&] { return showsPromptUnderMenu(*s) || !s->running(); }) && showsPromptUnderMenu(*s))
            << s->screenText();
    }
}

// In a UTF-8 locale a byte that starts no character (Latin-1's é, from a
// terminal set to another encoding) is dropped; the keys around it stay.
TEST_F(EscapeSequences, AByteThatIsNoUtf8CharacterIsDroppedInATypedBurst) {
    auto s = startAtPrompt(workspace.options());
    ASSERT_TRUE(s);
    s->send("A\xe9"
            "B\r");
    EXPECT_TRUE(nameReachedMenu(*s, "AB"));
}

}  // namespace
}  // namespace voska::e2e
