// A name typed with letters code page 437 lacks (which no byte of the image
// can hold) is refused: row 24 names them by number, since the screen has no
// glyph for them, and nothing is written or recorded. A number typed with
// one is no number, and is asked for again.
#include <gtest/gtest.h>

#include "editors/EditorHarness.h"
#include "editors/Editors.h"
#include "text/Utf8.h"

using namespace voska;
using namespace voska::test;

namespace {

TEST(LackingLetters, ANameWithThemIsRefusedByTheirNumbers) {
    struct Case {
        const char* what;
        EditorFunction editor;
        std::string typed;  // after the name's letter
        std::string line;
    };
    // Twenty Cyrillic capitals, from U+0410.
    std::string manyLetters;
    for (char32_t ch = 0x0410; ch < 0x0410 + 20; ++ch) appendUtf8(manyLetters, ch);
    const Case cases[] = {
        {"target", TARGET, "\u0141\u00f3d\u017a", "Not changed: code page 437 has no U+0141, U+017A"},
        {"aircraft", AC, "\u65e5\u672c\u65e5", "Not changed: code page 437 has no U+65E5, U+672C"},
        {"more than the row holds", AC, manyLetters,
         "Not changed: code page 437 has no U+0410, U+0411, U+0412, U+0413 and 16 more"},
    };
    for (const Case& c : cases) {
        EditorHarness h;
        h.typeUtf8("a" + c.typed + "\r");
        h.snapshot();
        h.type(Esc);
        ASSERT_TRUE(h.run(c.editor)) << c.what;
        EXPECT_EQ(row(h.snap(0), 24), c.line) << c.what;
        EXPECT_EQ(h.snap(0).screen.at(24, 0).attr, colors::Error) << c.what;
        EXPECT_EQ(h.after(), h.before()) << c.what;
        EXPECT_EQ(h.history().undoable(), 0u) << c.what;
    }
}

TEST(LackingLetters, ANumberWithOneIsAskedForAgain) {
    EditorHarness h;
    h.typeUtf8("b1\u0141\r");
    h.snapshot();
    h.type("7\r");
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));
    // The stand-in echoed, then a new "?" on the next row.
    EXPECT_EQ(row(h.snap(0), 23), "?1\xfe");
    EXPECT_EQ(row(h.snap(0), 24), "?");
    EXPECT_EQ(h.changed(), std::vector<std::size_t>{43609});
    EXPECT_EQ(h.after()[43609], 7);
}

}  // namespace
