// An image that can be read but not written: the menu says so, every screen
// shows the file's values, and a field's letter is refused at once on row
// 24, with no value asked for; the file stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "editors/EditorHarness.h"
#include "editors/Editors.h"
#include "editors/ReadOnlyFolder.h"
#include "shell/Shell.h"

using namespace voska;
using namespace voska::test;

namespace {

// As row 24 or 23 shows a line: cut before the last cell, without trailing blanks.
std::string fitted(std::string line) {
    line.resize(std::min<std::size_t>(line.size(), 79));
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

TEST(ReadOnlyImage, ValuesAreShownAndALetterIsRefusedAtOnce) {
    struct Case {
        const char* what;
        EditorFunction editor;
        int valueRow;
        int valueColumn;
        std::size_t offset;  // of the value shown there
    };
    const Case cases[] = {
        {"aircraft", AC, 4, 20, 43609},
        {"target", TARGET, 20, 25, 38665},
        {"industry", FD, 4, 25, 45081},
    };
    for (const Case& c : cases) {
        EditorHarness h;
        const ReadOnlyFolder folder(h.image().path());
        REQUIRE_READ_ONLY(folder);
        h.type("b");
        h.snapshot();
        h.type("a");
        h.snapshot();
        h.pressExtended(keys::Undo);
        h.type(Esc);
        ASSERT_TRUE(h.run(c.editor)) << c.what;
        for (std::size_t i = 0; i < 2; ++i) {
            const Snapshot& s = h.snap(i);
            EXPECT_EQ(row(s, 24), fitted("Not changed: " + h.image().path() + " is read-only (" + folder.reason() + ")"))
                << c.what;
            EXPECT_EQ(s.screen.at(24, 0).attr, colors::Error) << c.what;
            EXPECT_EQ(textAt(s.screen, c.valueRow, c.valueColumn, 6), fmt(h.before()[c.offset])) << c.what;
            // No prompt, no "?": the key loop waits on.
            EXPECT_EQ(row(s, 22).find('?'), std::string::npos) << c.what;
            EXPECT_EQ(row(s, 23).find('?'), std::string::npos) << c.what;
        }
        EXPECT_EQ(h.after(), h.before()) << c.what;
        EXPECT_EQ(h.history().undoable(), 0u) << c.what;
    }
}

TEST(ReadOnlyImage, TheMenuSaysSoAndSaysAShortFileToo) {
    for (const std::size_t size : {std::size_t{45121}, std::size_t{100}}) {
        TempImage image(patternedImage(size));
        const ReadOnlyFolder folder(image.path());
        REQUIRE_READ_ONLY(folder);
        // By its name in its own folder, so that the whole line fits.
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(image.path()).parent_path());
        ScriptedTerminal terminal;
        Console console(terminal);
        terminal.type("VOSKA.IMG\r");
        EXPECT_THROW(runShell(console), ScriptExhausted);
        std::filesystem::current_path(previous);
        const std::string readOnly = "VOSKA.IMG is read-only (" + folder.reason() + ")";
        EXPECT_EQ(trimmedRow(console.screen(), 23),
                  fitted(size == 100 ? readOnly + " and holds only 100 of 45121 bytes"
                                     : readOnly + ": values shown, changes refused"));
        EXPECT_EQ(console.screen().at(23, 0).attr, colors::Command);
    }
}

}  // namespace
