#include "Floor.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "Terminfo.h"

namespace voska::bench {

namespace {

int length(const std::optional<std::string>& text) {
    return text ? static_cast<int>(text->size()) : MoveCosts::Absent;
}

int digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }

// SGR parameters for one colour: 30-37/40-47, 90-97/100-107, or 38;5;n.
int colorParameterLength(int index, bool foreground) {
    if (index < 0) return 2;  // 39 / 49
    if (index < 8) return 2;
    if (index < 16) return foreground ? 2 : 3;
    if (index < 256) return 5 + digits(index);
    return 2 + 1 + 3 * 4;  // direct colour, never sent here
}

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

int joined(const std::vector<int>& lengths) {
    int total = 0;
    for (int l : lengths) total += l;
    return total + std::max(0, static_cast<int>(lengths.size()) - 1);
}

int glyphBytes(const Cell& cell) { return static_cast<int>(toUtf8(cell.text).size()); }

bool blank(const Cell& cell) { return cell.text == U" "; }

}  // namespace

MoveCosts::MoveCosts(const std::string& term, int height, int width) : rows_(height), columns_(width) {
    const TerminfoEntry entry(term);
    cup_.resize(static_cast<std::size_t>(height * width));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) cup_[static_cast<std::size_t>(r * width + c)] = length(entry.format("cup", r, c));
    }
    const int longest = std::max(height, width) + 1;
    for (int n = 0; n < longest; ++n) {
        hpa_.push_back(length(entry.format("hpa", n)));
        vpa_.push_back(length(entry.format("vpa", n)));
        cuf_.push_back(length(entry.format("cuf", n)));
        cub_.push_back(length(entry.format("cub", n)));
        cud_.push_back(length(entry.format("cud", n)));
        cuu_.push_back(length(entry.format("cuu", n)));
        ech_.push_back(length(entry.format("ech", n)));
    }
    home_ = length(entry.format("home", 0));
    cr_ = length(entry.format("cr", 0));
    cuf1_ = length(entry.format("cuf1", 0));
    cub1_ = length(entry.format("cub1", 0));
    cud1_ = length(entry.format("cud1", 0));
    cuu1_ = length(entry.format("cuu1", 0));
    el_ = length(entry.format("el", 0));
    cursorVisibility_ = std::min(length(entry.format("civis", 0)), length(entry.format("cnorm", 0)));
}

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

int MoveCosts::eraseChars(int count) const { return ech_[static_cast<std::size_t>(std::min(count, columns_))]; }

int sgrCost(const Pen& from, const Pen& to) {
    if (from == to) return 0;
    const int changed = 3 + joined(parameterLengths(from, to, false));
    const std::vector<int> sets = parameterLengths(from, to, true);
    // "\e[m" resets; "\e[;31m" resets and sets in one sequence.
    const int reset = sets.empty() ? 3 : 3 + 1 + joined(sets);
    return std::min(changed, reset);
}

int floorBytes(const Picture& before, const Picture& after, Pen& pen, const MoveCosts& costs) {
    int total = 0;
    int row = before.cursorRow;
    int column = before.cursorColumn;
    bool pendingWrap = false;
    for (int r = 0; r < after.rows; ++r) {
        int c = 0;
        while (c < after.columns) {
            if (after.at(r, c) == before.at(r, c)) {
                ++c;
                continue;
            }
            int end = c;
            while (end < after.columns && after.at(r, end) != before.at(r, end)) ++end;
            // Reach the run: move there, or rewrite the unchanged cells
            // between when that is cheaper.
            int reach = costs.move(row, column, pendingWrap, r, c);
            Pen reachPen = pen;
            if (row == r && !pendingWrap && column < c) {
                int rewrite = 0;
                Pen p = pen;
                for (int g = column; g < c; ++g) {
                    rewrite += sgrCost(p, after.at(r, g).pen) + glyphBytes(after.at(r, g));
                    p = after.at(r, g).pen;
                }
                if (rewrite < reach) {
                    reach = rewrite;
                    reachPen = p;
                }
            }
            total += reach;
            pen = reachPen;
            // A blank run in one pen may be erased instead of written.
            bool allBlank = true;
            for (int k = c; k < end; ++k) {
                allBlank = allBlank && blank(after.at(r, k)) && after.at(r, k).pen == after.at(r, c).pen;
            }
            const int count = end - c;
            int written = 0;
            Pen p = pen;
            for (int k = c; k < end; ++k) {
                written += sgrCost(p, after.at(r, k).pen) + glyphBytes(after.at(r, k));
                p = after.at(r, k).pen;
            }
            bool toEnd = true;
            for (int k = end; k < after.columns; ++k) {
                toEnd = toEnd && blank(after.at(r, k)) && after.at(r, k).pen == after.at(r, c).pen;
            }
            const int eraseCost = allBlank ? sgrCost(pen, after.at(r, c).pen) +
                                                 std::min(costs.eraseChars(count), toEnd ? costs.eraseLine() : MoveCosts::Absent)
                                           : MoveCosts::Absent;
            if (eraseCost < written) {
                total += eraseCost;
                pen = after.at(r, c).pen;
                row = r;
                column = c;
                pendingWrap = false;
            } else {
                total += written;
                pen = p;
                row = r;
                pendingWrap = end == after.columns;
                column = pendingWrap ? after.columns - 1 : end;
            }
            c = end;
        }
    }
    total += costs.move(row, column, pendingWrap, after.cursorRow, after.cursorColumn);
    if (after.cursorVisible != before.cursorVisible) total += costs.cursorVisibility();
    return total;
}

}  // namespace voska::bench
