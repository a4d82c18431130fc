/*
 * Estimates the bytes a terminal update costs, without sending any. The MoveCosts constructor asks
 * for the terminal's movement and erasure sequences in advance and keeps only their lengths.
 * floorBytes then walks the new picture row by row, left to right, acting as a writer whose
 * cursor, pending wrap and pen it tracks. For each changed run it gets the way there from move,
 * prices pens through penFor and sgrCost, and weighs writing against erasing. The pen goes back
 * through its reference parameter, so a caller measuring several updates passes the same one on.
 */
#include "Floor.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "console/CellLook.h"

namespace voska::bench {

namespace {

// Absent is far longer than a real sequence, so a missing capability simply loses in std::min.
int length(const std::optional<std::string>& text) {
    return text ? static_cast<int>(text->size()) : MoveCosts::Absent;
}

int digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }

// SGR parameters for one colour: 30-37/40-47, 90-97/100-107, or 38;5;n.
int colorParameterLength(int index, bool foreground) {
    if (index < 0) return 2;  // 39 / 49
    if (index < 8) return 2;
    if (index < 16) return foreground ? 2 : 3;
    // The five bytes are "38;5;" or "48;5;", so index 208 costs 5 + 3 = 8.
    if (index < 256) return 5 + digits(index);
    return 2 + 1 + 3 * 4;  // direct colour, never sent here
}

// One entry for each attribute that must change, separators not counted. Switching on takes one
// digit (bold is 1), switching off two (22). With afterReset the comparison starts from a default
// pen, as the reset has cleared the old one.
std::vector<int> parameterLengths(const Pen& from, const Pen& to, bool afterReset) {
    std::vector<int> lengths;
    const Pen base = afterReset ? Pen{} : from;
    if (to.fg != base.fg) lengths.push_back(colorParameterLength(to.fg, true));
    if (to.bg != base.bg) lengths.push_back(colorParameterLength(to.bg, false));
    if (to.bold != base.bold) lengths.push_back(to.bold ? 1 : 2);
    if (to.underline != base.underline) lengths.push_back(to.underline ? 1 : 2);
    if (to.italic != base.italic) lengths.push_back(to.italic ? 1 : 2);
    if (to.blink != base.blink) lengths.push_back(to.blink ? 1 : 2);
    if (to.reverse != base.reverse) lengths.push_back(to.reverse ? 1 : 2);
    return lengths;
}

// Adds a semicolon between neighbours: {2, 1} gives 3 + 1 = 4. The size becomes an int before the
// subtraction, so an empty list gives -1 and then 0 instead of wrapping.
int joined(const std::vector<int>& lengths) {
    int total = 0;
    for (int l : lengths) total += l;
    return total + std::max(0, static_cast<int>(lengths.size()) - 1);
}

CellStyle styleOf(const Pen& pen) { return {pen.fg, pen.bg, pen.bold, pen.reverse}; }

bool blank(const Cell& cell) { return cell.text.size() == 1 && isBlankGlyph(cell.text[0]) && !cell.pen.underline; }

// Any blank is one space.
int glyphBytes(const Cell& cell) { return blank(cell) ? 1 : static_cast<int>(toUtf8(cell.text).size()); }

// What writing a cell costs in SGR under a pen, and the pen it leaves: a
// blank needs no change when the pen shows it alike, else the cheaper of its
// own pen and the current one with its background.
int penFor(Pen& pen, const Cell& cell) {
    if (!blank(cell)) {
        const int cost = sgrCost(pen, cell.pen);
        pen = cell.pen;
        return cost;
    }
    if (showsSame(Cell{U" ", pen}, cell)) return 0;
    // The second candidate takes over the background and reverse, and under reverse the foreground
    // too, which then fills the cell. A tie goes to the cell's own pen.
    Pen kept = pen;
    kept.bg = cell.pen.bg;
    kept.reverse = cell.pen.reverse;
    if (kept.reverse) kept.fg = cell.pen.fg;
    const int own = sgrCost(pen, cell.pen);
    const int keeping = sgrCost(pen, kept);
    pen = keeping < own ? kept : cell.pen;
    return std::min(own, keeping);
}

}  // namespace

// The format is used only while the tables are filled, so what it refers to may go afterwards.
MoveCosts::MoveCosts(const CapabilityFormat& format, bool backColorErase, int height, int width)
    : rows_(height), columns_(width), backColorErase_(backColorErase) {
    auto cost = [&](const char* name, int first, int second = 0) { return length(format(name, first, second)); };
    cup_.resize(static_cast<std::size_t>(height * width));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) cup_[static_cast<std::size_t>(r * width + c)] = cost("cup", r, c);
    }
    // One entry more than the larger side, because a count may equal it: erasing a whole row of 80
    // cells reads ech_[80].
    const int longest = std::max(height, width) + 1;
    for (int n = 0; n < longest; ++n) {
        hpa_.push_back(cost("hpa", n));
        vpa_.push_back(cost("vpa", n));
        cuf_.push_back(cost("cuf", n));
        cub_.push_back(cost("cub", n));
        cud_.push_back(cost("cud", n));
        cuu_.push_back(cost("cuu", n));
        ech_.push_back(cost("ech", n));
    }
    home_ = cost("home", 0);
    cr_ = cost("cr", 0);
    cuf1_ = cost("cuf1", 0);
    cub1_ = cost("cub1", 0);
    cud1_ = cost("cud1", 0);
    cuu1_ = cost("cuu1", 0);
    el_ = cost("el", 0);
    cursorVisibility_ = std::min(cost("civis", 0), cost("cnorm", 0));
}

// Compares an absolute column, a return followed by a move right, a counted move and a repeated
// single step. With cr at 1 byte and cuf at 4, going from column 79 to 2 through cr costs 5.
int MoveCosts::horizontal(int column, int toColumn) const {
    if (column == toColumn) return 0;
    int best = hpa_[static_cast<std::size_t>(toColumn)];
    if (toColumn == 0) best = std::min(best, cr_);
    best = std::min(best, cr_ + cuf_[static_cast<std::size_t>(toColumn)]);
    if (toColumn > column) {
        const int n = toColumn - column;
        best = std::min({best, cuf_[static_cast<std::size_t>(n)], cuf1_ == Absent ? Absent : cuf1_ * n});
    } else {
        const int n = column - toColumn;
        best = std::min({best, cub_[static_cast<std::size_t>(n)], cub1_ == Absent ? Absent : cub1_ * n});
    }
    return best;
}

// move adds horizontal's cost to this one, on the footing that these forms leave the column alone.
int MoveCosts::vertical(int row, int toRow) const {
    if (row == toRow) return 0;
    int best = vpa_[static_cast<std::size_t>(toRow)];
    if (toRow > row) {
        const int n = toRow - row;
        best = std::min({best, cud_[static_cast<std::size_t>(n)], cud1_ == Absent ? Absent : cud1_ * n});
    } else {
        const int n = row - toRow;
        best = std::min({best, cuu_[static_cast<std::size_t>(n)], cuu1_ == Absent ? Absent : cuu1_ * n});
    }
    return best;
}

int MoveCosts::move(int row, int column, bool pendingWrap, int toRow, int toColumn) const {
    // With a wrap pending, even the cursor's own cell costs a move, because the wrap has to be
    // cancelled.
    if (row == toRow && column == toColumn && !pendingWrap) return 0;
    int best = cup_[static_cast<std::size_t>(toRow * columns_ + toColumn)];
    if (toRow == 0 && toColumn == 0) best = std::min(best, home_);
    if (pendingWrap) {
        // Only forms that set the column outright.
        int column0 = std::min(hpa_[static_cast<std::size_t>(toColumn)],
                               cr_ + (toColumn == 0 ? 0 : cuf_[static_cast<std::size_t>(toColumn)]));
        return std::min(best, vertical(row, toRow) + column0);
    }
    return std::min(best, vertical(row, toRow) + horizontal(column, toColumn));
}

bool MoveCosts::erasesTo(const Cell& cell) const {
    // An erase is taken to leave plain spaces, never reversed ones; without backColorErase only
    // the default background can result.
    return blank(cell) && !cell.pen.reverse && (backColorErase_ || cell.pen.bg == pty::DefaultColour);
}

int MoveCosts::eraseChars(int count) const { return ech_[static_cast<std::size_t>(std::min(count, columns_))]; }

// From bold, underlined and reversed to the default pen, the changes cost 3 + 6 digits + 2
// separators = 11, a bare reset 3. From bold red to plain red the change wins, with 5 against 6.
int sgrCost(const Pen& from, const Pen& to) {
    if (from == to) return 0;
    const int changed = 3 + joined(parameterLengths(from, to, false));
    const std::vector<int> sets = parameterLengths(from, to, true);
    // "\e[m" resets; "\e[;31m" resets and sets in one sequence.
    const int reset = sets.empty() ? 3 : 3 + 1 + joined(sets);
    return std::min(changed, reset);
}

bool showsSame(const Cell& a, const Cell& b) {
    // The console comparison takes one character and a style without underline, italic or blink,
    // so other cells, or those differing in one of these, need full equality.
    if (a.text.size() != 1 || b.text.size() != 1 || a.pen.underline != b.pen.underline ||
        a.pen.italic != b.pen.italic || a.pen.blink != b.pen.blink) {
        return a == b;
    }
    return voska::showsSame(a.text[0], styleOf(a.pen), b.text[0], styleOf(b.pen));
}

// Both pictures must have the size costs was built for, as its tables are indexed without a check.
int floorBytes(const Picture& before, const Picture& after, Pen& pen, const MoveCosts& costs) {
    int total = 0;
    int row = before.cursorRow;
    int column = before.cursorColumn;
    bool pendingWrap = false;
    auto changed = [&](int r, int c) { return !showsSame(after.at(r, c), before.at(r, c)); };
    auto alike = [&](int r, int c, const Cell& cell) { return blank(after.at(r, c)) && showsSame(after.at(r, c), cell); };
    for (int r = 0; r < after.rows; ++r) {
        int c = 0;
        while (c < after.columns) {
            if (!changed(r, c)) {
                ++c;
                continue;
            }
            int end = c;
            while (end < after.columns && changed(r, end)) ++end;
            // Reach the run: move there, or rewrite the unchanged cells
            // between when that is cheaper.
            int reach = costs.move(row, column, pendingWrap, r, c);
            Pen reachPen = pen;
            // Rewriting works only forwards along the same row. Two ASCII cells in the current pen
            // cost 2 bytes, less than a 4-byte \e[2C.
            if (row == r && !pendingWrap && column < c) {
                int rewrite = 0;
                Pen p = pen;
                for (int g = column; g < c; ++g) rewrite += penFor(p, after.at(r, g)) + glyphBytes(after.at(r, g));
                if (rewrite < reach) {
                    reach = rewrite;
                    reachPen = p;
                }
            }
            total += reach;
            pen = reachPen;
            // A blank run of one look may be erased instead of written.
            const Cell& first = after.at(r, c);
            bool erasable = costs.erasesTo(first);
            for (int k = c; k < end; ++k) erasable = erasable && alike(r, k, first);
            const int count = end - c;
            int written = 0;
            Pen p = pen;
            for (int k = c; k < end; ++k) written += penFor(p, after.at(r, k)) + glyphBytes(after.at(r, k));
            // el also wipes what lies right of the run, so it counts only if those cells, changed
            // or not, should look like the run's first.
            bool toEnd = true;
            for (int k = end; k < after.columns; ++k) toEnd = toEnd && alike(r, k, first);
            Pen erasePen = pen;
            const int eraseLine = toEnd ? costs.eraseLine() : MoveCosts::Absent;
            const int eraseCost =
                erasable ? penFor(erasePen, first) + std::min(costs.eraseChars(count), eraseLine) : MoveCosts::Absent;
            // On a tie the run is written, which leaves the cursor past it instead of at its
            // start.
            if (eraseCost < written) {
                total += eraseCost;
                pen = erasePen;
                row = r;
                column = c;
                pendingWrap = false;
                // el leaves the rest of the row as it should be.
                if (eraseLine < costs.eraseChars(count)) break;
            } else {
                total += written;
                pen = p;
                row = r;
                // After the last column the cursor stays on that cell with the wrap pending: on 80
                // columns, column 79 and not 80.
                pendingWrap = end == after.columns;
                column = pendingWrap ? after.columns - 1 : end;
            }
            c = end;
        }
    }
    // Charged even when no cell changed; a cursor already in place costs 0 unless a wrap is
    // pending.
    total += costs.move(row, column, pendingWrap, after.cursorRow, after.cursorColumn);
    if (after.cursorVisible != before.cursorVisible) total += costs.cursorVisibility();
    return total;
}

}  // namespace voska::bench
