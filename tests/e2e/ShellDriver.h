#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "e2e/PtySession.h"
#include "shell/Shell.h"
#include "support/TempImage.h"

namespace voska::e2e {

inline const std::string ImageName = "VOSKA.IMG";
inline const std::string FilePrompt = "Enter complete file name to edit (ex: VOSKA.IMG) or enter 'q' to quit:";
inline const std::string ClosingLine = "Thanks for using VOSKA Hex Editor!   " + std::string(ContactLine);

// What the main menu does with a key code.
enum class Reaction { Ignored, Quit, FilePrompt, OpensEditor };
struct MenuReaction {
    Reaction kind;
    char editor = 0;  // a to h for OpensEditor
};
MenuReaction menuReaction(std::uint8_t code);
std::string describe(MenuReaction reaction);

// The title an editor shows, by which a test knows it opened.
struct EditorTitle {
    int row;
    std::string text;
};
EditorTitle editorTitle(char key);

// A temporary folder holding a 45,121-byte image of known bytes; the editor
// runs with it as its working directory.
class Workspace {
public:
    Workspace();
    const std::string& dir() const { return dir_; }
    std::string imagePath() const { return image_.path(); }
    test::Bytes imageBytes() const { return image_.read(); }
    const test::Bytes& originalBytes() const { return original_; }
    SessionOptions options(const std::string& term = "xterm-256color") const;

private:
    test::Bytes original_;
    test::TempImage image_;
    std::string dir_;
};

bool showsFilePrompt(const PtySession& s, const std::string& typed = "");
bool showsMenu(const PtySession& s);
bool showsPromptUnderMenu(const PtySession& s, const std::string& typed = "");
bool showsEditor(const PtySession& s, char key);
// The title screen's texts and colours, and the cursor after the prompt's
// "?" (a test's failures are reported where they are found).
void expectTitleAndPrompt(const PtySession& s);
bool showsClosingLine(const PtySession& s);

// The row-23 line the menu shows for a file that will not open.
std::string cannotOpenLine(const std::string& name, const std::string& reason);

// Starts the editor and waits for the first file prompt; nullptr (with the
// screen in the failure message) when it does not come.
std::unique_ptr<PtySession> startAtPrompt(const SessionOptions& options);
// Types the name at the prompt and waits for the menu.
bool enterName(PtySession& s, const std::string& name = ImageName);
std::unique_ptr<PtySession> startAtMenu(const SessionOptions& options, const std::string& name = ImageName);
// From an editor, Esc to the menu and q: true when the program then ends
// with status 0 (a test's failures are reported where they are found).
bool quitsFromEditor(PtySession& s);

// Which editors of the menu have a screen of their own yet; one that returns
// at once leaves the menu as it was, and a key that opens it cannot be told
// from one that is ignored.
class EditorCatalog {
public:
    explicit EditorCatalog(SessionOptions options) : options_(std::move(options)) {}
    bool built(char key);

private:
    SessionOptions options_;
    std::map<char, bool> known_;
};

// How a PC colour must arrive on a terminal with this many colours: the
// palette index (ANSI order) and whether bold stands in for brightness.
struct TerminalColour {
    int index;
    bool bold;
};
TerminalColour terminalColour(int pcColour, int terminalColours);

// Checks that `length` cells from (row, column) have the PC colour as the
// terminal shows it.
::testing::AssertionResult hasColour(const PtySession& s, int row, int column, int length, int pcColour,
                                     int terminalColours = 256);

// Whether the output leaves the keypad's application mode: the last smkx of
// the terminal type, if it has one, is followed by its rmkx.
bool leavesKeypadMode(const std::string& output, const std::string& term);

// The row that shows the closing line, or -1.
int closingLineRow(const PtySession& s);

// The first byte of the output that is a control code outside a terminal
// sequence (or a C1 control or broken UTF-8), described; empty when none.
std::string strayControl(const std::string& output);

}  // namespace voska::e2e
