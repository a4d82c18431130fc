// The menu looks at its file again at every drawing: after an editor, row
// 23 says what became of the file at the name since it was chosen (removed,
// replaced, now read-only), or nothing when it is as it was, while the
// shell's own handle on the chosen file stays open.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "console/ScriptedTerminal.h"
#include "editors/EditorHarness.h"
#include "editors/ReadOnlyFolder.h"
#include "editors/ShellSession.h"
#include "shell/Shell.h"

using namespace voska;
using namespace voska::test;

namespace {

struct MenuAfterEditor {
    Screen menu;
    bool quit = false;
};

// The aircraft editor entered from the menu, the change made while it runs,
// Esc; the menu as it is drawn then, and again after a second visit.
MenuAfterEditor menuAfter(const std::function<void()>& change) {
    ScriptedTerminal terminal;
    Console console(terminal);
    MenuAfterEditor result;
    terminal.type("VOSKA.IMG\ra");
    terminal.then(change);
    terminal.type(Esc);
    terminal.then([&] { result.menu = console.screen(); });
    terminal.type("q");
    result.quit = runShell(console) == 0;
    return result;
}

TEST(MenuFileState, RowTwentyThreeSaysWhatBecameOfTheFile) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> change;
        std::string line;
        int color;
    };
    const Case cases[] = {
        {"as it was", [](const std::string&) {}, "", colors::Blank},
        {"removed", [](const std::string& path) { std::filesystem::remove(path); },
         "VOSKA.IMG was removed or renamed since it was chosen", colors::Error},
        {"replaced by a copy", replaceWithCopy, "VOSKA.IMG was replaced by another file since it was chosen",
         colors::Command},
    };
    for (const Case& c : cases) {
        const TempImage image(patternedImage());
        const InImageFolder folder(image);
        const MenuAfterEditor after = menuAfter([&] { c.change(image.path()); });
        EXPECT_TRUE(after.quit) << c.what;
        EXPECT_EQ(trimmedRow(after.menu, 0), "VOSKA Editor") << c.what;
        EXPECT_EQ(trimmedRow(after.menu, 23), c.line) << c.what;
        EXPECT_EQ(after.menu.at(23, 0).attr, c.color) << c.what;
    }
}

// Made read-only while the editor runs: the menu says so as it does for a
// file that was read-only when chosen.
TEST(MenuFileState, AFileMadeReadOnlySaysSo) {
    const TempImage image(patternedImage());
    const InImageFolder inFolder(image);
    std::unique_ptr<ReadOnlyFolder> folder;
    const MenuAfterEditor after = menuAfter([&] {
        folder = std::make_unique<ReadOnlyFolder>(image.path());
        // A folder mounted over the working folder is entered anew.
        std::filesystem::current_path(std::filesystem::current_path());
    });
    ASSERT_TRUE(folder);
    REQUIRE_READ_ONLY(*folder);
    EXPECT_TRUE(after.quit);
    EXPECT_EQ(trimmedRow(after.menu, 23),
              "VOSKA.IMG is read-only (" + folder->reason() + "): values shown, changes refused");
    EXPECT_EQ(after.menu.at(23, 0).attr, colors::Command);
    EXPECT_EQ(image.read(), patternedImage());
}

}  // namespace
