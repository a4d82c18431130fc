/*
 * Drives a record editor through a scripted key sequence and compares the screens and the file
 * with what the caller expects. The checks share one order: keys and snapshots are queued first,
 * Esc is queued last to end the editor, and only then does run() play the script. Snapshots are
 * read afterwards, by index in the order they were queued. A failed ASSERT_TRUE on run() returns
 * from the check at once, so snapshots that may not exist are not read.
 */
#include "editors/RecordEditorChecks.h"

#include <gtest/gtest.h>

namespace voska::test {

// std::stoi skips leading blanks and stops at the first character after the digits, so the padding
// in the six cells does no harm. Cells without a number make it throw, which fails the test with
// an exception rather than a mismatch.
int RecordScreen::shownRecord(const Snapshot& s) const { return std::stoi(textAt(s.screen, 2, valueColumn, 6)); }

// For "12" the result is four keys: s, 1, 2, Enter.
std::vector<PcKey> selecting(std::string_view number) {
    std::vector<PcKey> keys{{'s', false}};
    for (char c : number) keys.push_back({static_cast<std::uint8_t>(c), false});
    keys.push_back({'\r', false});
    return keys;
}

void press(EditorHarness& h, const std::vector<PcKey>& keys) {
    for (const PcKey& key : keys) key.extended ? h.pressExtended(key.code) : h.press(key.code);
}

// One harness serves all the steps, so each step starts from the record the previous one left;
// reordering the steps changes what they must show.
void expectNavigation(const RecordScreen& screen, const std::vector<NavigationStep>& steps) {
    EditorHarness h;
    for (const NavigationStep& step : steps) {
        press(h, step.keys);
        h.snapshot();
    }
    h.type(Esc);
    ASSERT_TRUE(h.run(screen.editor)) << screen.name;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(screen.shownRecord(h.snap(i)), steps[i].shown) << screen.name << " step " << i;
    }
    EXPECT_TRUE(h.changed().empty()) << screen.name;
}

void expectListPauses(const RecordScreen& screen, std::string_view start, const std::vector<PauseCase>& cases) {
    for (const PauseCase& c : cases) {
        EditorHarness h;
        h.type(std::string(start) + c.keys);
        h.snapshot();
        h.type(Esc);
        const std::string where = screen.name + " after v" + c.keys;
        ASSERT_TRUE(h.run(screen.editor)) << where;
        // Without this, a list that ended early and left keys unread could still show the right
        // record by chance.
        EXPECT_TRUE(h.allKeysUsed()) << where;
        EXPECT_EQ(row(h.snap(0), 0), screen.title) << where;
        EXPECT_EQ(screen.shownRecord(h.snap(0)), c.shown) << where;
    }

    // Del and PgDn stand for "s" and "q" at a pause.
    EditorHarness h;
    h.type(start);
    h.pressExtended(keys::Del);
    h.type("7\r");
    h.snapshot();
    // This list is opened from record 7, so record 1 in the second snapshot cannot be the earlier
    // selection left standing.
    h.type("v");
    h.pressExtended(keys::PgDn);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(screen.editor)) << screen.name;
    EXPECT_EQ(screen.shownRecord(h.snap(0)), 7) << screen.name;
    EXPECT_EQ(screen.shownRecord(h.snap(1)), 1) << screen.name;
}

void expectEachLetterWritesItsByte(const RecordScreen& screen, const std::vector<RecordField>& fields, int typed) {
    for (const RecordField& field : fields) {
        for (const bool last : {false, true}) {
            const std::size_t offset = last ? field.last : field.first;
            Bytes image = patternedImage();
            // The byte starts at a known 200, so an entry shows up as a change whatever the
            // pattern held there. For that, typed must fit in a byte and differ from 200.
            image[offset] = 200;
            EditorHarness h(image);
            // Record 1 needs no selection, as the editor opens on it.
            if (last) press(h, selecting(std::to_string(screen.records)));
            h.type(std::string(1, field.letter));
            h.snapshot();
            h.type(std::to_string(typed) + "\r");
            h.snapshot();
            h.type(Esc);
            const std::string where =
                screen.name + " field " + field.letter + (last ? ", the last record" : ", record 1");
            ASSERT_TRUE(h.run(screen.editor)) << where;

            // Comparing the whole list of changed offsets also catches a stray write to a
            // neighbouring field or record.
            EXPECT_EQ(h.changed(), std::vector<std::size_t>{offset}) << where;
            EXPECT_EQ(h.after()[offset], typed) << where;
            const Snapshot& asked = h.snap(0);
            EXPECT_EQ(row(asked, field.promptRow), field.prompt) << where;
            EXPECT_EQ(asked.screen.at(field.promptRow, 0).attr, 15) << where;
            EXPECT_EQ(asked.row, field.promptRow + 1) << where;
            EXPECT_EQ(textAt(asked.screen, field.promptRow + 1, 0, 1), "?") << where;
            if (!field.ownScreen) {
                EXPECT_EQ(row(asked, 0), screen.title) << where << ": the screen stays under the prompt";
            }

            const Snapshot& drawn = h.snap(1);
            EXPECT_EQ(row(drawn, 0), screen.title) << where << ": drawn again after the entry";
            const std::string shown = field.shown.empty() ? fmt(typed) : field.shown;
            const int column = field.shownColumn < 0 ? screen.valueColumn : field.shownColumn;
            EXPECT_EQ(textAt(drawn.screen, field.row, column, static_cast<int>(shown.size())), shown)
                << where << ": drawn again from the file";
            EXPECT_EQ(screen.shownRecord(drawn), last ? screen.records : 1) << where;
        }
    }
}

void expectNamesStored(const RecordScreen& screen, const NameRow& name, const std::string& old,
                       const std::vector<NameCase>& cases) {
    for (const NameCase& c : cases) {
        for (const int record : {1, screen.records}) {
            // Names lie one after another, width bytes apart: with a width of 10, record 3 would
            // start 20 bytes after record 1.
            const std::size_t offset = name.first + name.width * static_cast<std::size_t>(record - 1);
            Bytes image = patternedImage();
            putText(image, offset, old);
            // A terminator written one byte too far would overwrite this Z and fail the comparison
            // below. The image must therefore reach at least one byte beyond the last record's
            // name.
            image[offset + name.width] = 'Z';
            EditorHarness h(image);
            if (record != 1) press(h, selecting(std::to_string(record)));
            h.type("a");
            h.snapshot();
            h.type(c.typed + "\r");
            h.snapshot();
            h.type(Esc);
            const std::string where = screen.name + " \"" + c.typed + "\", record " + std::to_string(record);
            ASSERT_TRUE(h.run(screen.editor)) << where;

            // Starts from the prepared image, old name and Z included, so any bytes of the field
            // that c.field does not cover must still hold what was there before.
            Bytes expected = image;
            putText(expected, offset, c.field);
            EXPECT_EQ(h.after(), expected) << where;
            EXPECT_EQ(row(h.snap(0), name.promptRow), name.prompt) << where;
            EXPECT_EQ(row(h.snap(0), name.promptRow + 1), "?") << where;
            EXPECT_EQ(row(h.snap(1), name.row), placed({{0, name.label}, {name.column, c.shown}})) << where;
        }
    }
}

}  // namespace voska::test
