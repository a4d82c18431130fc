// Undo and redo of this run's entries through the scripted keyboard: the
// bytes an entry replaced are written back exactly, and written again, in
// whichever editor or at the menu, only while the file holds what this run
// left there; row 24 says what became of each. (A replaced file:
// ReplacedImageTest.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "editors/EditorHarness.h"
#include "editors/Editors.h"
#ifndef _WIN32
#include "editors/ReadOnlyFolder.h"
#include "editors/ShellSession.h"
#endif
#include "image/AirUnitTables.h"
#include "image/AircraftTables.h"
#include "image/TargetTables.h"
#include "shell/Shell.h"
#include "support/SystemReasons.h"

using namespace voska;
using namespace voska::test;

namespace {

// Another program's write of one byte, in place.
void changeByte(const std::string& path, std::size_t offset, std::uint8_t value) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file.put(static_cast<char>(value));
}

std::string quoted(const std::string& name) { return '"' + name + '"'; }

// One entry in one editor: its keys, where its bytes land and what they
// are, and the words row 24 gives it.
struct EntryCase {
    const char* what;
    EditorFunction editor;
    std::string keys;
    std::size_t offset;
    std::string stored;
    std::size_t width;  // the field's: a name's old value is read up to it
    std::string words;
};

// A byte field of every kind of table, and the name fields of the two that
// have names.
const EntryCase Cases[] = {
    {"aircraft byte", AC, "b77\r", 43609, "\x4d", 1, "aircraft 1 Cannon"},
    {"aircraft name", AC, "aXY\r", 38258, std::string("XY\0", 3), 6, "aircraft 1 Aircraft Name"},
    {"US unit byte", USAG, "d66\r", 42090, "\x42", 1, "US unit 1 Experience"},
    {"Luftwaffe unit byte", LWAG, "f77\r", 40564, "\x4d", 1, "Luftwaffe unit 1 Operational"},
    {"target byte", TARGET, "r55\r", 38665, "\x37", 1, "target 1 Light FLAK"},
    {"target name", TARGET, "aAB\r", 37252, std::string("AB\0", 3), 10, "target 1 Name"},
    {"industry byte", FD, "a44\r", 45081, "\x2c", 1, "defense rating Rail/Overlord"},
    {"date and weather byte", MISC, "g140\r", 45115, "\x8c", 1, "date and weather Weather 1"},
};

std::string oldValue(const EntryCase& c, const Bytes& before) {
    if (c.width == 1) return std::to_string(before.at(c.offset));
    return quoted(nameAt(before, c.offset, c.width));
}

std::string newValue(const EntryCase& c) {
    if (c.width == 1) return std::to_string(static_cast<std::uint8_t>(c.stored[0]));
    return quoted(c.stored.substr(0, c.stored.find('\0')));
}

Bytes withEntry(Bytes bytes, const EntryCase& c) {
    putText(bytes, c.offset, c.stored);
    return bytes;
}

TEST(Undo, EachEntryIsUndoneExactlyAndRedone) {
    for (const EntryCase& c : Cases) {
        EditorHarness h;
        Bytes afterEntry, afterUndo, afterRedo;
        h.type(c.keys);
        h.then([&] { afterEntry = h.after(); });
        h.pressExtended(keys::Undo);
        h.snapshot();
        h.then([&] { afterUndo = h.after(); });
        h.pressExtended(keys::Redo);
        h.snapshot();
        h.then([&] { afterRedo = h.after(); });
        h.type(Esc);
        ASSERT_TRUE(h.run(c.editor)) << c.what;

        EXPECT_EQ(afterEntry, withEntry(h.before(), c)) << c.what;
        EXPECT_EQ(afterUndo, h.before()) << c.what;
        EXPECT_EQ(afterRedo, afterEntry) << c.what;
        EXPECT_EQ(row(h.snap(0), 24), "Undone: " + c.words + " back to " + oldValue(c, h.before()) + " (no more)")
            << c.what;
        EXPECT_EQ(row(h.snap(1), 24), "Redone: " + c.words + " set to " + newValue(c) + " (no more)") << c.what;
        EXPECT_EQ(h.snap(0).screen.at(24, 0).attr, colors::Command) << c.what;
    }
}

// The words give what the file holds, not what was typed (a name cut to its
// field, a number clamped), and a code with its meaning as the screens show
// it.
TEST(Undo, TheWordsGiveTheStoredValueAndACodesMeaning) {
    struct Case {
        const char* what;
        EditorFunction editor;
        const Field& field;
        std::uint8_t held;  // a byte field's value before the entry
        std::string keys;
        std::string undone;
        std::string redone;
    };
    const RecordKind& lw = LuftwaffeUnitKind;
    const RecordKind& us = UsAirUnitKind;
    const Case cases[] = {
        {"a name longer than its field", AC, AircraftKind.field("name"), 0, "aABCDEFGHIJKLMNOP\r",
         "aircraft 1 Aircraft Name back to \"P-51\"", "aircraft 1 Aircraft Name set to \"ABCDEF\""},
        {"a number above the range", AC, AircraftKind.field("class"), 3, "j99\r", "aircraft 1 Class back to 3",
         "aircraft 1 Class set to 8"},
        {"an aircraft's arrival month", AC, AircraftKind.field("arrival_month"), 0, "m13\r",
         "aircraft 1 Arrival Month back to 0 Scenario Start", "aircraft 1 Arrival Month set to 13 Jan 1944"},
        {"a unit type", LWAG, lw.field("type"), 9, "b3\r", "Luftwaffe unit 1 Type back to 9 ZG",
         "Luftwaffe unit 1 Type set to 3 JG"},
        {"a unit's arrival month", USAG, us.field("arrival_month"), 201, "i215\r",
         "US unit 1 Arrival Month back to 201 Jan 1943", "US unit 1 Arrival Month set to 215 Mar 1944"},
        {"a base", USAG, us.field("base"), 1, "j2\r", "US unit 1 Base back to 1 England", "US unit 1 Base set to 2 Italy"},
        {"an aircraft type", TARGET, TargetKind.field("aircraft_slot_1"), 24, "m3\r",
         "target 1 A/C Slot 1 back to 24 MUSTAN", "target 1 A/C Slot 1 set to 3 B-17F"},
    };
    for (const Case& c : cases) {
        Bytes image = patternedImage();
        putText(image, AircraftKind.field("name").offset(1), std::string("P-51\0", 5));
        putText(image, AircraftKind.field("name").offset(3), std::string("B-17F\0", 6));
        putText(image, AircraftKind.field("name").offset(24), "MUSTAN");
        if (!c.field.isName()) image[c.field.offset(1)] = c.held;
        EditorHarness h(image);
        h.type(c.keys);
        h.pressExtended(keys::Undo);
        h.snapshot();
        h.pressExtended(keys::Redo);
        h.snapshot();
        h.type(Esc);
        ASSERT_TRUE(h.run(c.editor)) << c.what;
        EXPECT_EQ(row(h.snap(0), 24), "Undone: " + c.undone + " (no more)") << c.what;
        EXPECT_EQ(row(h.snap(1), 24), "Redone: " + c.redone + " (no more)") << c.what;
    }
}

// An entry that leaves the field's bytes as they were (the value retyped,
// or clamped to it) is written, as every entry is, but is no change to
// take back: the history leaves it out, and what could be redone stays.
TEST(Undo, AnEntryThatChangesNothingIsLeftOutOfTheHistory) {
    const RecordKind& ac = AircraftKind;
    Bytes image = patternedImage();
    image[ac.field("class").offset(1)] = 8;
    putText(image, ac.field("name").offset(1), std::string("ABC\0", 4));
    const std::string maneuver = std::to_string(image[ac.field("maneuver").offset(1)]);
    EditorHarness h(image);
    h.type("b77\r");
    h.type("j99\r");
    h.type("aABC\r");
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.type("c" + maneuver + "\r");
    h.pressExtended(keys::Redo);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));
    EXPECT_EQ(row(h.snap(0), 24),
              "Undone: aircraft 1 Cannon back to " + std::to_string(image[ac.field("cannon").offset(1)]) + " (no more)");
    EXPECT_EQ(row(h.snap(1), 24), "Redone: aircraft 1 Cannon set to 77 (no more)");
    EXPECT_EQ(h.history().undoable(), 1u);
    EXPECT_EQ(h.changed(), std::vector<std::size_t>{ac.field("cannon").offset(1)});
}

// The history is the run's: an editor undoes another's entries, stays on
// the record it shows, and a new entry ends what could be redone.
TEST(Undo, AcrossEditorsTheLatestFirstAndANewEntryClearsRedo) {
    EditorHarness h;
    h.type("b77\r" + Esc);
    ASSERT_TRUE(h.run(AC));
    h.type("r55\r" + Esc);
    ASSERT_TRUE(h.run(TARGET));
    const Bytes bothEntries = h.after();

    // In the US unit editor, on unit 3.
    h.pressExtended(keys::Right);
    h.pressExtended(keys::Right);
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.type("d66\r");
    h.pressExtended(keys::Redo);
    h.snapshot();
    // The new entry is the only one left to undo, and then nothing is.
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.pressExtended(keys::Redo);
    h.type(Esc);
    ASSERT_TRUE(h.run(USAG));

    EXPECT_EQ(row(h.snap(0), 24), "Undone: target 1 Light FLAK back to " + std::to_string(h.before()[38665]) +
                                      " (1 more)");
    EXPECT_EQ(row(h.snap(1), 24), "Undone: aircraft 1 Cannon back to " + std::to_string(h.before()[43609]) +
                                      " (no more)");
    EXPECT_EQ(row(h.snap(2), 24), "Nothing to redo");
    EXPECT_EQ(row(h.snap(3), 24), "Undone: US unit 3 Experience back to " + std::to_string(h.before()[42085 + 2 * 12 + 5]) +
                                      " (no more)");
    EXPECT_EQ(row(h.snap(4), 24), "Nothing to undo");
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(textAt(h.snap(i).screen, 2, 25, 6), fmt(3)) << i;
    // Unit 3's Experience, the new entry; both others taken back.
    Bytes expected = h.before();
    expected[42085 + 2 * 12 + 5] = 66;
    EXPECT_EQ(h.after(), expected);
    EXPECT_NE(bothEntries, expected);
}

// At the menu as in the editors; "o" starts a new history.
TEST(Undo, AtTheMenuAndANewHistoryAfterAnotherFileIsChosen) {
    TempImage image(patternedImage());
    const Bytes before = image.read();
    ScriptedTerminal terminal;
    Console console(terminal);
    Bytes afterUndo, afterRedo;
    Screen undoneMenu, prompt, emptyMenu;
    terminal.type(image.path() + "\r");
    terminal.type("ab77\r" + Esc);
    terminal.pressExtended(keys::Undo);
    terminal.then([&] {
        afterUndo = image.read();
        undoneMenu = console.screen();
    });
    terminal.pressExtended(keys::Redo);
    terminal.then([&] { afterRedo = image.read(); });
    terminal.type("o");
    terminal.then([&] { prompt = console.screen(); });
    terminal.type(image.path() + "\r");
    terminal.pressExtended(keys::Undo);
    terminal.then([&] { emptyMenu = console.screen(); });
    terminal.type("q");
    EXPECT_EQ(runShell(console), 0);

    EXPECT_EQ(afterUndo, before);
    EXPECT_EQ(trimmedRow(undoneMenu, 0), "VOSKA Editor");
    EXPECT_EQ(trimmedRow(undoneMenu, 24),
              "Undone: aircraft 1 Cannon back to " + std::to_string(before[43609]) + " (no more)");
    EXPECT_EQ(afterRedo[43609], 77);
    EXPECT_EQ(changedOffsets(before, afterRedo), std::vector<std::size_t>{43609});
    // The prompt under the menu leaves the last file's line behind.
    EXPECT_EQ(trimmedRow(prompt, 21), "Enter complete file name to edit (ex: VOSKA.IMG) or enter 'q' to quit:");
    EXPECT_EQ(trimmedRow(prompt, 24), "");
    EXPECT_EQ(trimmedRow(emptyMenu, 24), "Nothing to undo");
    EXPECT_EQ(image.read(), afterRedo);
}

// An undo while the file cannot be written (gone from its name for a while,
// or read-only) is refused with the reason, at the menu and in an editor,
// and the entry stays: once the file is back as it was, it is undone.
// Renaming an open file away and a read-only remount are Linux's; Windows
// refuses both to an open file (its own file tests take it the Windows way).
#ifndef _WIN32
TEST(Undo, AFileAwayOrReadOnlyForAWhileKeepsItsEntries) {
    struct Case {
        const char* what;
        std::function<void(ShellSession&)> takeAway;
        std::function<void(ShellSession&)> bringBack;
        std::function<std::string()> refusal;  // asked after the run
    };
    std::unique_ptr<ReadOnlyFolder> folder;
    const Case cases[] = {
        {"renamed away",
         [](ShellSession& s) { std::filesystem::rename(s.path(), s.path() + ".away"); },
         [](ShellSession& s) { std::filesystem::rename(s.path() + ".away", s.path()); },
         [] { return "Not undone: VOSKA.IMG did not open (" + noSuchFileReason() + ")"; }},
        {"read-only",
         [&](ShellSession& s) {
             folder = std::make_unique<ReadOnlyFolder>(s.path());
             // A folder mounted over the working folder, or taken away from
             // over it, is entered anew.
             std::filesystem::current_path(std::filesystem::path(s.path()).parent_path());
         },
         [&](ShellSession& s) {
             folder->makeWritable();
             std::filesystem::current_path(std::filesystem::path(s.path()).parent_path());
         },
         [&] { return "Not undone: VOSKA.IMG is read-only (" + folder->reason() + ")"; }},
    };
    for (const Case& c : cases) {
        ShellSession s;
        s.terminal.type("VOSKA.IMG\r");
        s.terminal.type("ab77\r" + Esc);
        s.terminal.then([&] { c.takeAway(s); });
        // At the menu, then in the aircraft editor.
        s.terminal.pressExtended(keys::Undo);
        s.keepRow(24);
        s.terminal.type("a");
        s.terminal.pressExtended(keys::Undo);
        s.keepRow(24);
        s.terminal.type(Esc);
        s.terminal.then([&] { c.bringBack(s); });
        s.terminal.pressExtended(keys::Undo);
        s.keepRow(24);
        s.terminal.type("q");
        EXPECT_EQ(s.run(), 0) << c.what;
        if (folder) REQUIRE_READ_ONLY(*folder);

        const std::string undone =
            "Undone: aircraft 1 Cannon back to " + std::to_string(s.before()[43609]) + " (no more)";
        EXPECT_EQ(s.kept(), (std::vector<std::string>{c.refusal(), c.refusal(), undone})) << c.what;
        EXPECT_TRUE(changedOffsets(s.before(), s.after()).empty()) << c.what;
    }
}

// Bytes another program changed since are never written over, and the
// entry leaves the history; the entries before it can still be undone.
#endif

TEST(Undo, BytesChangedOutsideAreLeftAlone) {
    EditorHarness h;
    h.type("b77\r");
    h.type("c88\r");
    h.then([&] { changeByte(h.image().path(), 43610, 5); });
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.pressExtended(keys::Redo);
    h.then([&] { changeByte(h.image().path(), 43609, 6); });
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.pressExtended(keys::Redo);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));

    EXPECT_EQ(row(h.snap(0), 24), "Not undone: aircraft 1 Manuever was changed outside the editor");
    EXPECT_EQ(h.snap(0).screen.at(24, 0).attr, colors::Error);
    EXPECT_EQ(row(h.snap(1), 24), "Undone: aircraft 1 Cannon back to " + std::to_string(h.before()[43609]) +
                                      " (no more)");
    // Redone, changed outside, then neither undone nor redone.
    EXPECT_EQ(row(h.snap(2), 24), "Not undone: aircraft 1 Cannon was changed outside the editor");
    EXPECT_EQ(row(h.snap(3), 24), "Nothing to redo");
    Bytes expected = h.before();
    expected[43609] = 6;
    expected[43610] = 5;
    EXPECT_EQ(h.after(), expected);
}

// Past the bound the oldest entries are gone; undo stops where the history
// begins.
TEST(Undo, TheHistoryKeepsItsBoundOfEntries) {
    EditorHarness h(patternedImage(), 3);
    const std::string letters = "bcdef";
    for (char letter : letters) h.type(std::string(1, letter) + "9\r");
    for (int i = 0; i < 4; ++i) {
        h.pressExtended(keys::Undo);
        h.snapshot();
    }
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));
    const auto was = [&](const Field& field) { return std::to_string(h.before()[field.offset(1)]); };
    const RecordKind& ac = AircraftKind;
    EXPECT_EQ(row(h.snap(0), 24), "Undone: aircraft 1 Speed back to " + was(ac.field("speed")) + " (2 more)");
    EXPECT_EQ(row(h.snap(1), 24), "Undone: aircraft 1 Load back to " + was(ac.field("load")) + " (1 more)");
    EXPECT_EQ(row(h.snap(2), 24),
              "Undone: aircraft 1 Durability back to " + was(ac.field("durability")) + " (no more)");
    EXPECT_EQ(row(h.snap(3), 24), "Nothing to undo");
    // The two oldest entries, past the bound, stay in the file.
    Bytes expected = h.before();
    expected[ac.field("cannon").offset(1)] = 9;
    expected[ac.field("maneuver").offset(1)] = 9;
    EXPECT_EQ(h.after(), expected);
}

// A name that made a short file longer cannot be undone: the file is never
// shortened.
TEST(Undo, AnEntryThatMadeTheFileLongerIsNotUndone) {
    const Bytes shortImage = patternedImage(38260);
    EditorHarness h(shortImage);
    h.type("aABCDE\r");
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.pressExtended(keys::Undo);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));
    EXPECT_EQ(row(h.snap(0), 24),
              "Not undone: aircraft 1 Aircraft Name grew the file, which is never shortened");
    EXPECT_EQ(row(h.snap(1), 24), "Nothing to undo");
    Bytes expected = shortImage;
    expected.resize(38264);
    putText(expected, 38258, "ABCDE");
    EXPECT_EQ(h.after(), expected);
}

// Only the undo and redo keys undo and redo: the control keys and Alt+P
// that share their codes do nothing, and in line input neither key does.
TEST(Undo, KeysThatShareTheirCodesDoNothing) {
    const PcKey sharing[] = {{22, false}, {18, false}, {14, false}, {25, true}};
    for (const EditorFunction editor : {AC, FD}) {
        EditorHarness h;
        h.type("b77\r");
        for (const PcKey& key : sharing) key.extended ? h.pressExtended(key.code) : h.press(key.code);
        h.type("c");
        h.pressExtended(keys::Undo);
        h.pressExtended(keys::Redo);
        h.type("88\r" + Esc);
        ASSERT_TRUE(h.run(editor));
        EXPECT_EQ(h.history().undoable(), 2u);
        const std::size_t first = editor == AC ? 43609 : 45082;
        const std::size_t second = editor == AC ? 43610 : 45083;
        EXPECT_EQ(h.changed(), (std::vector<std::size_t>{first, second}));
    }
}

}  // namespace
