/*
 * Drives the editor through a pseudo-terminal session and judges what it shows, for the end-to-end
 * tests to share. The start functions build on each other: a session first reaches the file
 * prompt, then a typed name leads to the menu, and each step waits for its screen before more keys
 * go out. The screen predicates compare fixed rows with the expected texts and do not wait
 * themselves, so callers pass them to waitFor. The remaining checks look at cell colours or at the
 * raw output bytes, where stray controls and keypad switches can be seen.
 */
#include "e2e/ShellDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>

#include "e2e/TerminfoKeys.h"

namespace voska::e2e {

namespace {

// In screen order: showsMenu expects entry i on row 3 + i, so the eight lines fill rows 3 to 10.
const std::array<std::string, 8> MenuLines = {
    "(a)  Aircraft",        "(b)  Luftwaffe Units",        "(c)  VOSKA Units",           "(d)  Targets",
    "(e)  Factory Defense", "(f)  Factory Optimum Levels", "(g)  Factory Rebuild Rates", "(h)  Dates and Weather",
};

// The row is where the title stands on the editor's screen: 0 for a to d, 2 for e to h.
const std::map<char, EditorTitle> Titles = {
    {'a', {0, "VOSKA Aircraft Editor"}},
    {'b', {0, "VOSKA Luftwaffe Unit Editor"}},
    {'c', {0, "VOSKA US Air Unit Editor"}},
    {'d', {0, "VOSKA Target Editor"}},
    {'e', {2, "VOSKA Industry Defense Rating Editor"}},
    {'f', {2, "VOSKA Industry Optimum Level Editor"}},
    {'g', {2, "VOSKA Industry Rebuild Rate Editor"}},
    {'h', {2, "VOSKA Date and Weather Editor"}},
};

// Every code to which the menu reacts, written out as the user sees it: the
// letters a to h open the editors, o the file prompt, q and i quit, capitals
// as their lower-case letters. Any other code (128-255 included) is ignored.
const std::map<std::uint8_t, MenuReaction> MenuActions = {
    {'a', {Reaction::OpensEditor, 'a'}}, {'A', {Reaction::OpensEditor, 'a'}},
    {'b', {Reaction::OpensEditor, 'b'}}, {'B', {Reaction::OpensEditor, 'b'}},
    {'c', {Reaction::OpensEditor, 'c'}}, {'C', {Reaction::OpensEditor, 'c'}},
    {'d', {Reaction::OpensEditor, 'd'}}, {'D', {Reaction::OpensEditor, 'd'}},
    {'e', {Reaction::OpensEditor, 'e'}}, {'E', {Reaction::OpensEditor, 'e'}},
    {'f', {Reaction::OpensEditor, 'f'}}, {'F', {Reaction::OpensEditor, 'f'}},
    {'g', {Reaction::OpensEditor, 'g'}}, {'G', {Reaction::OpensEditor, 'g'}},
    {'h', {Reaction::OpensEditor, 'h'}}, {'H', {Reaction::OpensEditor, 'h'}},
    {'o', {Reaction::FilePrompt}},       {'O', {Reaction::FilePrompt}},
    {'q', {Reaction::Quit}},             {'Q', {Reaction::Quit}},
    {'i', {Reaction::Quit}},             {'I', {Reaction::Quit}},
};

}  // namespace

// A code without an entry gives Ignored with editor 0; 'C' gives OpensEditor with 'c'.
MenuReaction menuReaction(std::uint8_t code) {
    const auto found = MenuActions.find(code);
    return found == MenuActions.end() ? MenuReaction{Reaction::Ignored} : found->second;
}

std::string describe(MenuReaction reaction) {
    switch (reaction.kind) {
        case Reaction::Ignored:
            return "ignored";
        case Reaction::Quit:
            return "quit";
        case Reaction::FilePrompt:
            return "file prompt";
        case Reaction::OpensEditor:
            return std::string("opens editor ") + reaction.editor;
    }
    return "?";
}

// Takes the lower-case letters a to h only; at() throws std::out_of_range for another key.
EditorTitle editorTitle(char key) { return Titles.at(key); }

// Members are initialised in the order the class declares them, and each one here needs the one
// before: the bytes, the image file made from them, then the folder of that file. Reordering the
// declarations would break this.
Workspace::Workspace()
    : original_(test::patternedImage()),
      image_(original_),
      dir_(std::filesystem::path(image_.path()).parent_path().string()) {}

SessionOptions Workspace::options(const std::string& term) const {
    SessionOptions options;
    options.term = term;
    options.workingDirectory = dir_;
    return options;
}

bool showsFilePrompt(const PtySession& s, const std::string& typed) {
    return s.row(21) == FilePrompt && s.row(22) == "?" + typed;
}

// Rows below 19 are not looked at, so this holds both for the menu alone and for the menu with the
// file prompt under it.
bool showsMenu(const PtySession& s) {
    if (s.row(0) != "VOSKA Editor" || s.row(2) != "Select Editing Option") return false;
    for (int i = 0; i < 8; ++i) {
        if (s.row(3 + i) != MenuLines[static_cast<std::size_t>(i)]) return false;
    }
    return s.row(18) == "(o)  Choose another image file" && s.row(19) == "(q)  Quit";
}

bool showsPromptUnderMenu(const PtySession& s, const std::string& typed) {
    return showsMenu(s) && showsFilePrompt(s, typed);
}

bool showsEditor(const PtySession& s, char key) {
    const EditorTitle title = editorTitle(key);
    // rfind with position 0 can match only at the start of the row, so this is a prefix test and
    // text after the title is allowed.
    return s.row(title.row).rfind(title.text, 0) == 0;
}

void expectTitleAndPrompt(const PtySession& s) {
    EXPECT_EQ(s.row(3), "ZAT VOSKA SCENARIO EDITOR");
    EXPECT_EQ(s.row(4), "Version 1.0");
    EXPECT_EQ(s.row(5), std::string(CreditLine));
    EXPECT_EQ(s.row(7), std::string(ContactLine));
    EXPECT_EQ(s.row(10), "Make sure CAPS LOCK is OFF");
    // Rows 21 and 22 are left out because the prompt and its "?" stand there.
    for (int r : {0, 1, 2, 6, 8, 9, 11, 20, 23, 24}) EXPECT_EQ(s.row(r), "") << "row " << r;
    EXPECT_TRUE(hasColour(s, 3, 0, 25, 14));
    EXPECT_TRUE(hasColour(s, 7, 0, static_cast<int>(ContactLine.size()), 14));
    EXPECT_TRUE(hasColour(s, 10, 0, 26, 13));
    EXPECT_TRUE(hasColour(s, 21, 0, static_cast<int>(FilePrompt.size()), 15));
    EXPECT_EQ(s.cursorRow(), 22);
    EXPECT_EQ(s.cursorColumn(), 1);
}

bool showsClosingLine(const PtySession& s) { return closingLineRow(s) >= 0; }

int closingLineRow(const PtySession& s) {
    for (int r = 0; r < s.rows(); ++r) {
        if (s.row(r) == ClosingLine) return r;
    }
    return -1;
}

bool leavesKeypadMode(const std::string& output, const std::string& term) {
    const TerminfoKeys entry(term);
    const auto on = entry.get("smkx");
    const auto off = entry.get("rmkx");
    // A terminal type that lacks either sequence has no pair to check, so it passes.
    if (!on || !off) return true;
    const auto lastOn = output.rfind(*on);
    const auto lastOff = output.rfind(*off);
    // Only the last switch of each kind counts: smkx at byte 10 and rmkx at 90 pass, a further
    // smkx at 120 fails. Output that never turns the mode on passes as well.
    return lastOn == std::string::npos || (lastOff != std::string::npos && lastOff > lastOn);
}

std::string cannotOpenLine(const std::string& name, const std::string& reason) {
    return "Cannot open \"" + name + "\": " + reason;
}

std::unique_ptr<PtySession> startAtPrompt(const SessionOptions& options) {
    auto session = std::make_unique<PtySession>(options);
    if (!session->waitFor([&] { return showsFilePrompt(*session); })) {
        // ADD_FAILURE records the failure but does not stop the test, so the caller must check the
        // pointer before using it.
        ADD_FAILURE() << "no file prompt with TERM=" << options.term << "\n" << session->screenText();
        return nullptr;
    }
    return session;
}

bool enterName(PtySession& s, const std::string& name) {
    s.send(name + "\r");
    // After "o" the menu is already visible above the prompt, so showsMenu alone could be true
    // before the name is handled. An empty row 21 shows that the prompt has gone.
    return s.waitFor([&] { return showsMenu(s) && s.row(21).empty(); });
}

// A name that cannot be opened also leads to the menu, so a session returned here does not prove
// that the file opened; row 23 tells.
std::unique_ptr<PtySession> startAtMenu(const SessionOptions& options, const std::string& name) {
    auto session = startAtPrompt(options);
    if (!session) return nullptr;
    if (!enterName(*session, name)) {
        ADD_FAILURE() << "no menu after the file name with TERM=" << options.term << "\n" << session->screenText();
        return nullptr;
    }
    return session;
}

bool quitsFromEditor(PtySession& s) {
    s.send("\x1b");
    // The menu must be back before "q" goes out, or the editor could take the letter, or read Esc
    // and "q" together as Alt+q.
    if (!s.waitFor([&] { return showsMenu(s); })) {
        ADD_FAILURE() << "Esc did not lead back to the menu\n" << s.screenText();
        return false;
    }
    s.send("q");
    const auto status = s.waitExit();
    // No status means the program still runs, and a status without exited means a signal ended it;
    // both fail like a non-zero code.
    if (!status || !status->exited || status->code != 0) {
        ADD_FAILURE() << "q did not end the program with status 0: "
                      << (status ? status->describe() : std::string("running"));
        return false;
    }
    return true;
}

// A throwaway session: the letter, then "o". A stub editor returns at once,
// so the "o" reaches the menu and opens the file prompt; a real editor shows
// its title first.
bool EditorCatalog::built(char key) {
    // Each answer is kept, so a key costs one session at most.
    if (const auto it = known_.find(key); it != known_.end()) return it->second;
    auto session = startAtMenu(options_);
    bool isBuilt = false;
    if (session) {
        session->send(std::string(1, key) + "o");
        // The wait's own result is not needed: whether the prompt came or the time ran out,
        // showsEditor is false afterwards.
        session->waitFor([&] { return showsEditor(*session, key) || showsPromptUnderMenu(*session); });
        isBuilt = showsEditor(*session, key);
    }
    known_[key] = isBuilt;
    return isBuilt;
}

TerminalColour terminalColour(int pcColour, int terminalColours) {
    // PC order has blue in bit 0 and red in bit 2; ANSI the other way round.
    const int ansi = ((pcColour & 1) << 2) | (pcColour & 2) | ((pcColour & 4) >> 2);
    const bool bright = (pcColour & 8) != 0;
    if (terminalColours >= 16) return {ansi + (bright ? 8 : 0), false};
    return {ansi, bright};
}

::testing::AssertionResult hasColour(const PtySession& s, int row, int column, int length, int pcColour,
                                     int terminalColours) {
    const TerminalColour want = terminalColour(pcColour, terminalColours);
    for (int c = column; c < column + length; ++c) {
        const TermCell cell = s.cell(row, c);
        // The cell must hold a palette index; the default colour or an RGB value fails even if it
        // looks the same.
        const bool indexOk = cell.indexed && cell.fgIndex == want.index;
        // With 16 or more colours the index already carries the brightness, so bold is not
        // compared. With 8 it must match both ways: bold on a dark colour fails too.
        const bool boldOk = terminalColours >= 16 || cell.bold == want.bold;
        if (!indexOk || !boldOk) {
            return ::testing::AssertionFailure()
                   << "cell (" << row << "," << c << ") '" << toUtf8(cell.text) << "' has "
                   << (cell.defaultFg ? std::string("the default colour")
                       : cell.indexed ? "index " + std::to_string(cell.fgIndex)
                                      : std::string("an RGB colour"))
                   << (cell.bold ? " bold" : "") << "; PC colour " << pcColour << " should be index " << want.index
                   << (want.bold ? " bold" : "") << "\n"
                   << s.screenText();
        }
    }
    return ::testing::AssertionSuccess();
}

// Walks the output once. At the top of the loop i stands at the start of a sequence, a control
// byte or a character, and each branch moves it past the whole unit or returns.
std::string strayControl(const std::string& output) {
    const auto bad = [&](std::size_t at, const std::string& what) {
        // Shows up to 16 bytes on either side. The test against 16 keeps the unsigned subtraction
        // from wrapping, and at may equal the size when a sequence is cut off at the end.
        const std::size_t from = at < 16 ? 0 : at - 16;
        std::string context;
        for (std::size_t i = from; i < std::min(output.size(), at + 16); ++i) {
            const auto b = static_cast<unsigned char>(output[i]);
            context += (b >= 32 && b < 127) ? std::string(1, static_cast<char>(b)) : "<" + std::to_string(b) + ">";
        }
        return what + " at byte " + std::to_string(at) + ": ..." + context + "...";
    };
    std::size_t i = 0;
    while (i < output.size()) {
        const auto b = static_cast<unsigned char>(output[i]);
        if (b == 0x1B) {
            if (++i >= output.size()) return bad(i - 1, "truncated escape");
            const char kind = output[i++];
            if (kind == '[') {
                // A CSI sequence has bytes 0x20 to 0x3F and then one final byte 0x40 to 0x7E: in
                // ESC [ 1 ; 3 1 m the loop stops at the m.
                while (i < output.size() && static_cast<unsigned char>(output[i]) >= 0x20 &&
                       static_cast<unsigned char>(output[i]) < 0x40)
                    ++i;
                if (i >= output.size() || output[i] < 0x40 || output[i] > 0x7E) return bad(i, "broken CSI");
                ++i;
            } else if (kind == ']' || kind == 'P') {
                while (i < output.size() && output[i] != '\a' &&
                       !(output[i] == 0x1B && i + 1 < output.size() && output[i + 1] == '\\'))
                    ++i;
                i += (i < output.size() && output[i] == '\a') ? 1 : 2;
            } else if (kind == '(' || kind == ')' || kind == '*' || kind == '+' || kind == '#') {
                // These escapes carry one more byte, as in ESC ( B. A kind not listed here ends
                // with the byte already read, as in ESC 7.
                ++i;
            }
            continue;
        }
        // Shifts between character sets are part of some terminals' own
        // attribute resets (sgr0 of screen, tmux, linux).
        if (b == '\r' || b == '\n' || b == '\b' || b == '\t' || b == 0x0E || b == 0x0F) {
            ++i;
            continue;
        }
        if (b < 0x20 || b == 0x7F) return bad(i, "control byte " + std::to_string(b));
        if (b < 0x80) {
            ++i;
            continue;
        }
        // UTF-8: find the code point, refuse C1 controls and broken forms.
        const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > output.size()) return bad(i, "broken UTF-8");
        // Keeps the lead byte's payload: mask 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. C3 A9 gives
        // 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = b & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(output[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) return bad(i, "broken UTF-8");
            cp = (cp << 6) | (cont & 0x3F);
        }
        // Well-formed UTF-8 can still carry a control: C2 9B decodes to 0x9B, the one-character
        // CSI, and is refused, while C2 A2 gives 0xA2 and passes.
        if (cp >= 0x80 && cp <= 0x9F) return bad(i, "C1 control U+00" + std::to_string(cp));
        i += static_cast<std::size_t>(length);
    }
    return "";
}

}  // namespace voska::e2e
