// One value retyped in each editor of the menu through the real program:
// the byte lands in the file at its place, and no other byte changes.
#include <gtest/gtest.h>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

struct EditCase {
    char editor;  // menu key
    char field;   // the field's letter in that editor
    std::string typed;
    std::size_t offset;
    std::uint8_t stored;
};

const EditCase EditCases[] = {
    {'a', 'b', "123", 43609, 123},  // aircraft 1, Cannon
    {'a', 'j', "9", 43617, 8},      // aircraft 1, Class, clamped
    {'b', 'f', "77", 40564, 77},    // Luftwaffe unit 1, Operational
    {'c', 'd', "66", 42090, 66},    // US unit 1, Experience
    {'d', 'r', "55", 38665, 55},    // target 1, Light FLAK
    {'e', 'a', "44", 45081, 44},    // defense rating, Rail/Overlord
    {'f', 'l', "300", 38645, 250},  // optimum level, V-Weapon, clamped
    {'g', 'c', "22", 45097, 22},    // rebuild rate, Chemicals
    {'h', 'g', "140", 45115, 140},  // cloud cover of zone 1
};

// The "?" of line input at the cursor, which only a prompt shows.
bool waitsAtPrompt(const PtySession& s) {
    return s.cursorColumn() == 1 && s.row(s.cursorRow()).rfind('?', 0) == 0;
}

class Editing : public ::testing::TestWithParam<EditCase> {};

TEST_P(Editing, OneValueReachesItsByteAndNoOther) {
    const EditCase& c = GetParam();
    Workspace workspace;
    auto s = startAtMenu(workspace.options());
    ASSERT_TRUE(s);
    s->send(std::string(1, c.editor));
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, c.editor); })) << s->screenText();
    s->send(std::string(1, c.field));
    ASSERT_TRUE(s->waitFor([&] { return waitsAtPrompt(*s); })) << s->screenText();
    s->send(c.typed + "\r");
    ASSERT_TRUE(s->waitFor([&] { return !waitsAtPrompt(*s) && workspace.imageBytes().at(c.offset) == c.stored; }))
        << s->screenText();
    s->send("\x1b");
    ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    s->send("q");
    ASSERT_TRUE(s->waitExit());

    const test::Bytes after = workspace.imageBytes();
    EXPECT_EQ(test::changedOffsets(workspace.originalBytes(), after), std::vector<std::size_t>{c.offset});
    EXPECT_EQ(after.at(c.offset), c.stored);
}

INSTANTIATE_TEST_SUITE_P(EachEditor, Editing, ::testing::ValuesIn(EditCases),
                         [](const auto& info) {
                             return std::string(1, info.param.editor) + "_" + std::string(1, info.param.field);
                         });

// A name typed as UTF-8 with letters code page 437 lacks: refused with their
// numbers on row 24 (the screen has no glyph for them), nothing written.
TEST(EditingNames, LettersCodePage437LacksAreRefusedByName) {
    Workspace workspace;
    auto s = startAtMenu(workspace.options());
    ASSERT_TRUE(s);
    s->send("d");
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, 'd'); })) << s->screenText();
    s->send("a");
    ASSERT_TRUE(s->waitFor([&] { return waitsAtPrompt(*s); })) << s->screenText();
    s->send("\u0141\u00f3d\u017a\r");
    ASSERT_TRUE(s->waitForRow(24, "Not changed: code page 437 has no U+0141, U+017A")) << s->screenText();
    EXPECT_TRUE(hasColour(*s, 24, 0, 48, 12));
    s->send("\x1b");
    ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    s->send("q");
    ASSERT_TRUE(s->waitExit());
    EXPECT_EQ(workspace.imageBytes(), workspace.originalBytes());
}

}  // namespace
}  // namespace voska::e2e
