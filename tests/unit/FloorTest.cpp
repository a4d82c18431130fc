// The benchmark's floor compares cells as the console layer does: what a
// blank shows is its background.
#include <gtest/gtest.h>

#include <map>

#include "bench/Floor.h"
#include "console/posix/TerminfoExpansion.h"
#include "support/FixedTerminals.h"

using namespace voska;
using bench::Cell;
using bench::Pen;
using bench::Picture;

namespace {

Picture blankPicture(const Pen& pen) {
    Picture p;
    p.rows = 25;
    p.columns = 80;
    p.cells.assign(25 * 80, Cell{U" ", pen});
    return p;
}

void put(Picture& p, int row, int column, const std::u32string& text, const Pen& pen) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        p.cells[static_cast<std::size_t>(row * 80 + column) + i] = Cell{std::u32string(1, text[i]), pen};
    }
}

bench::MoveCosts xtermCosts() {
    const TerminalCaps caps = test::xterm256Caps();
    const std::map<std::string, Cap> names = {{"cup", Cap("cup")}, {"hpa", Cap("hpa")}, {"vpa", Cap("vpa")},
                                              {"cuf", Cap("cuf")}, {"cub", Cap("cub")}, {"cud", Cap("cud")},
                                              {"cuu", Cap("cuu")}, {"ech", Cap("ech")}, {"home", Cap("home")},
                                              {"cr", Cap("cr")},   {"el", Cap("el")}};
    return bench::MoveCosts(
        [&](const char* name, int first, int second) -> std::optional<std::string> {
            const auto found = names.find(name);
            if (found == names.end()) return std::nullopt;
            return terminfoExpansion(caps[found->second], first, second);
        },
        caps.backColorErase);
}

}  // namespace

TEST(Floor, BlanksCountByTheirBackground) {
    const bench::MoveCosts costs = xtermCosts();
    const Pen grey{7, 0};
    const Pen white{15, 0};
    struct Case {
        const char* name;
        Picture after;
        int bytes;
    };
    Picture recoloured = blankPicture(white);
    Picture words = blankPicture(grey);
    put(words, 23, 0, U"Enter Month. Example: Enter 7", white);
    Picture spaced = blankPicture(grey);
    put(spaced, 0, 0, U"12", white);
    put(spaced, 0, 3, U"34", white);
    spaced.cursorColumn = 5;
    const Case cases[] = {
        // Only the blanks' foreground changes: nothing to send.
        {"recoloured blanks", recoloured, 0},
        // A space between values in the pen's background needs no colour:
        // SGR 97 and the five cells.
        {"values", spaced, 5 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pen pen = grey;
        EXPECT_EQ(bench::floorBytes(blankPicture(grey), c.after, pen, costs), c.bytes);
    }
    // A row of words cleared from its start: one el, not an erase per word.
    Pen pen = white;
    Picture cleared = blankPicture(grey);
    words.cursorRow = cleared.cursorRow = 23;
    EXPECT_EQ(bench::floorBytes(words, cleared, pen, costs), 3);
}
