#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pty/VirtualScreen.h"

namespace voska::bench {

using pty::Cell;
using pty::Pen;
using pty::Picture;
using pty::toUtf8;

// A capability by its terminfo name with up to two parameters filled in,
// padding removed; nothing when the terminal type lacks it.
using CapabilityFormat = std::function<std::optional<std::string>(const char* name, int first, int second)>;

// What the cursor movements and erasures of one terminal type cost, in bytes,
// as its terminfo entry spells them. A form the entry lacks costs Absent.
class MoveCosts {
public:
    static constexpr int Absent = 1 << 20;
    // backColorErase: erasing fills with the pen's background (bce); without
    // it an erase leaves the terminal's own background.
    MoveCosts(const CapabilityFormat& format, bool backColorErase, int height = 25, int width = 80);

    // From (row, column) to (toRow, toColumn); pendingWrap when the last
    // cell of a row was just written, so that only absolute forms are safe.
    int move(int row, int column, bool pendingWrap, int toRow, int toColumn) const;
    // Blanking count cells from the cursor without moving it (ech), or to
    // the end of the row (el).
    int eraseChars(int count) const;
    int eraseLine() const { return el_; }
    int cursorVisibility() const { return cursorVisibility_; }
    // Whether an erase can leave blanks that look like this cell.
    bool erasesTo(const Cell& cell) const;

private:
    int rows_;
    int columns_;
    std::vector<int> cup_;  // rows x columns
    std::vector<int> hpa_, vpa_, cuf_, cub_, cud_, cuu_, ech_;
    int home_ = Absent, cr_ = Absent, cuf1_ = Absent, cub1_ = Absent, cud1_ = Absent, cuu1_ = Absent;
    int el_ = Absent;
    int cursorVisibility_ = Absent;
    bool backColorErase_ = false;

    int horizontal(int column, int toColumn) const;
    int vertical(int row, int toRow) const;
};

// The shortest SGR sequence that turns one pen into another: the changed
// attributes alone, or a reset followed by what the new pen needs.
int sgrCost(const Pen& from, const Pen& to);

// Whether two cells look the same, as the console layer compares them: a
// blank's foreground does not count.
bool showsSame(const Cell& a, const Cell& b);

// The bytes that the change from one picture to the next needs at the least:
// for each run of cells that look different (showsSame), the cheapest cursor
// move to it (or rewriting the unchanged cells between, when that is
// cheaper), its glyphs in UTF-8 (a blank as one space), an SGR change only
// where the pen would not show the cell as it should (a blank needs only its
// background), an erase where a run is blank and an erase can leave it;
// then the move to the final cursor.
// pen is the terminal's pen before, and after the update as such a writer
// would leave it.
int floorBytes(const Picture& before, const Picture& after, Pen& pen, const MoveCosts& costs);

}  // namespace voska::bench
