// An image that another program is changing (a child process holds its
// writers' lock): an entry, an undo and a redo wait for it, then write
// nothing and say so on row 24; once it lets go the same keys work, and
// the editor leaves the lock free between entries.
#include <gtest/gtest.h>

#include <optional>

#include "editors/EditorHarness.h"
#include "editors/Editors.h"
#include "support/LockHolder.h"

using namespace voska;
using namespace voska::test;

namespace {

// Row 24's line, with the name where it fits beside the reason.
std::string beingChanged(const std::string& refused, const std::string& path) {
    const std::string ending = " is being changed by another program";
    const bool fits = refused.size() + path.size() + ending.size() <= 79;
    return refused + (fits ? path : std::string("the file")) + ending;
}

struct Entry {
    const char* what;
    EditorFunction editor;
    std::string keys;
    std::size_t offset;
    std::uint8_t stored;
};

// The two frames' ways to an entry: a record editor and a single screen.
const Entry Entries[] = {
    {"aircraft cannon", AC, "b77\r", 43609, 77},
    {"factory defense", FD, "a44\r", 45081, 44},
};

}  // namespace

TEST(LockedImage, AnEntryIsNotSavedWhileAnotherProgramChangesTheImage) {
    for (const Entry& entry : Entries) {
        EditorHarness h;
        const std::string path = h.image().path();
        std::optional<LockHolder> other(std::in_place, path);
        ASSERT_TRUE(other->holds());
        Bytes afterRefusal;
        bool freeAfterEntry = false;
        h.type(entry.keys);
        h.snapshot();
        h.then([&] {
            afterRefusal = h.after();
            other.reset();
        });
        h.type(entry.keys);
        h.snapshot();
        h.then([&] { freeAfterEntry = anotherProcessCanLock(path); });
        h.type(Esc);
        ASSERT_TRUE(h.run(entry.editor)) << entry.what;

        EXPECT_EQ(row(h.snap(0), 24), beingChanged("Not saved: ", path)) << entry.what;
        EXPECT_EQ(h.snap(0).screen.at(24, 0).attr, colors::Error) << entry.what;
        EXPECT_EQ(afterRefusal, h.before()) << entry.what;
        // Once the other program has let go, the entry lands as ever, and
        // only the landed one is in the history.
        EXPECT_EQ(row(h.snap(1), 24), "") << entry.what;
        EXPECT_EQ(h.changed(), std::vector<std::size_t>{entry.offset}) << entry.what;
        EXPECT_EQ(h.after()[entry.offset], entry.stored) << entry.what;
        EXPECT_EQ(h.history().undoable(), 1u) << entry.what;
        EXPECT_TRUE(freeAfterEntry) << entry.what;
    }
}

TEST(LockedImage, UndoAndRedoWaitForAnotherProgramThatChangesTheImage) {
    EditorHarness h;
    const std::string path = h.image().path();
    std::optional<LockHolder> other;
    // The key while the other program holds the image, with the file as it
    // is then, and the key again once it has let go.
    const auto heldThenFree = [&](std::uint8_t key, Bytes* whileHeld) {
        h.then([&] { other.emplace(path); });
        h.pressExtended(key);
        h.snapshot();
        h.then([&h, &other, whileHeld] {
            *whileHeld = h.after();
            other.reset();
        });
        h.pressExtended(key);
        h.snapshot();
    };
    Bytes afterEntry, afterRefusedUndo, afterRefusedRedo;
    h.type("b77\r");
    h.then([&] { afterEntry = h.after(); });
    heldThenFree(keys::Undo, &afterRefusedUndo);
    heldThenFree(keys::Redo, &afterRefusedRedo);
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));

    EXPECT_EQ(row(h.snap(0), 24), beingChanged("Not undone: ", path));
    EXPECT_EQ(h.snap(0).screen.at(24, 0).attr, colors::Error);
    EXPECT_EQ(afterRefusedUndo, afterEntry);
    EXPECT_EQ(row(h.snap(2), 24), beingChanged("Not redone: ", path));
    EXPECT_EQ(afterRefusedRedo, h.before());
    // Neither refusal dropped the entry: it was undone and redone after.
    EXPECT_EQ(row(h.snap(1), 24), "Undone: aircraft 1 Cannon back to " + std::to_string(h.before()[43609]) +
                                      " (no more)");
    EXPECT_EQ(row(h.snap(3), 24), "Redone: aircraft 1 Cannon set to 77 (no more)");
    EXPECT_EQ(h.after(), afterEntry);
}
