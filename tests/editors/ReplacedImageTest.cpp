// An image replaced while an editor has it open (another file renamed over
// its name, as many programs save) or deleted: nothing is written into the
// file that no name leads to any more, the user is told on row 24 at the
// entry and at every drawing after it, and the editor opened again works on
// the file now at that name.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "editors/Editors.h"
#include "editors/EditorHarness.h"
#include "editors/ShellSession.h"

using namespace voska;
using namespace voska::test;

namespace {

const std::string ReplacedLine =
    "Changes are not saved: the file was replaced or deleted; Esc and open it again";

struct Entry {
    const char* what;
    EditorFunction editor;
    std::string keys;     // the field's letter, the value, Enter
    std::size_t offset;   // where the value lands in a file that is still there
    std::string stored;   // the bytes it writes there
    bool hasRecords;      // Right draws the next record
};

const Entry Entries[] = {
    {"aircraft cannon", AC, "b77\r", 43609, "\x4d", true},
    {"aircraft name", AC, "aXY\r", 38258, std::string("XY\0", 3), true},
    {"factory defense", FD, "a77\r", 45081, "\x4d", false},
};

TEST(ReplacedImage, AReplacedFileIsNeverWrittenAndTheUserIsTold) {
    for (const Entry& entry : Entries) {
        EditorHarness h;
        const std::string path = h.image().path();
        const Bytes replacement = patternedImage(45121, 2);
        h.then([&] { replaceByRename(path, replacement); });
        h.type(entry.keys);
        h.snapshot();
        if (entry.hasRecords) {
            h.pressExtended(keys::Right);
            h.snapshot();
        }
        h.type(Esc);
        ASSERT_TRUE(h.run(entry.editor)) << entry.what;
        EXPECT_EQ(readFile(path), replacement) << entry.what;
        for (std::size_t i = 0; i < h.snapshotCount(); ++i) {
            EXPECT_EQ(row(h.snap(i), 24), ReplacedLine) << entry.what << ", drawing " << i;
            EXPECT_EQ(h.snap(i).screen.at(24, 0).attr, 12) << entry.what;
        }

        // Opened again, the editor works on the file now at that name.
        h.type(entry.keys + Esc);
        ASSERT_TRUE(h.run(entry.editor)) << entry.what;
        Bytes expected = replacement;
        putText(expected, entry.offset, entry.stored);
        EXPECT_EQ(readFile(path), expected) << entry.what;
    }
}

// Drawing alone tells too, before any entry is tried.
TEST(ReplacedImage, TheNextDrawingSaysSo) {
    EditorHarness h;
    const std::string path = h.image().path();
    h.then([&] { replaceByRename(path, patternedImage(45121, 3)); });
    h.pressExtended(keys::Right);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));
    EXPECT_EQ(row(h.snap(0), 24), ReplacedLine);
}

TEST(ReplacedImage, ADeletedFileIsNeverWrittenOrMadeAgain) {
    for (const Entry& entry : Entries) {
        EditorHarness h;
        const std::string path = h.image().path();
        h.then([&] { std::filesystem::remove(path); });
        h.type(entry.keys);
        h.snapshot();
        h.type(Esc);
        ASSERT_TRUE(h.run(entry.editor)) << entry.what;
        EXPECT_FALSE(std::filesystem::exists(path)) << entry.what;
        EXPECT_EQ(row(h.snap(0), 24), ReplacedLine) << entry.what;
    }
}

// A file replaced by another (as many programs save) refuses as an entry
// does; the editor opened again on the name finds another file, whose
// history starts anew.
TEST(ReplacedImage, UndoRefusesAndTheNameStartsANewHistory) {
    EditorHarness h;
    const std::string path = h.image().path();
    const Bytes replacement = patternedImage(45121, 2);
    h.type("b77\r");
    h.then([&] { replaceByRename(path, replacement); });
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));
    EXPECT_EQ(row(h.snap(0), 24), ReplacedLine);
    EXPECT_EQ(readFile(path), replacement);

    h.pressExtended(keys::Undo);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(FD));
    EXPECT_EQ(row(h.snap(1), 24).rfind("Nothing to undo: ", 0), 0u) << row(h.snap(1), 24);
    EXPECT_EQ(readFile(path), replacement);
}

// Replaced by an exact copy of itself, as a program that saves it unchanged
// would: the name leads to another file, whose history starts anew wherever
// the undo is asked for. An entry made in the old file is never written into
// the new one, although the bytes it left are there to match.
TEST(ReplacedImage, AnEntryInTheOldFileIsNeverUndoneInACopy) {
    const Bytes image = patternedImage();
    struct Case {
        const char* what;
        std::string keys;                // at the menu once the copy has the name
        std::vector<std::string> undos;  // row 24 after each undo
    };
    const std::string anotherFile = "Nothing to undo: VOSKA.IMG is another file now than at the last entry";
    const Case cases[] = {
        {"at the menu", "", {anotherFile}},
        {"after a new entry in a record editor", "ac88\r",
         {"Undone: aircraft 1 Manuever back to " + std::to_string(image[43610]) + " (no more)", "Nothing to undo"}},
        {"after a new entry in the single-screen frame", "ea44\r",
         {"Undone: defense rating Rail/Overlord back to " + std::to_string(image[45081]) + " (no more)",
          "Nothing to undo"}},
    };
    for (const Case& c : cases) {
        ShellSession s(image);
        s.terminal.type("VOSKA.IMG\r");
        s.terminal.type("ab77\r" + Esc);
        s.terminal.then([&] { replaceWithCopy(s.path()); });
        s.terminal.type(c.keys);
        for (std::size_t i = 0; i < c.undos.size(); ++i) {
            s.terminal.pressExtended(keys::Undo);
            s.keepRow(24);
        }
        // Esc leaves the editor, and the menu ignores it.
        s.terminal.type(Esc + "q");
        EXPECT_EQ(s.run(), 0) << c.what;
        EXPECT_EQ(s.kept(), c.undos) << c.what;
        // The old file's entry, and only that, is in the copy.
        EXPECT_EQ(changedOffsets(image, s.after()), std::vector<std::size_t>{43609}) << c.what;
        EXPECT_EQ(s.after().at(43609), 77) << c.what;
    }
}

}  // namespace
