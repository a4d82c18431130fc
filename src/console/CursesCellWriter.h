#pragma once

// The terminal output of the curses backend: only the curses backend
// includes this, after <curses.h> and <term.h>.

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>
#include <cwchar>
#include <map>
#include <optional>
#include <string>

#include "console/Screen.h"
#include "console/TerminalColors.h"

namespace voska {

// Small helpers over the terminal description.
namespace terminfo {

// Whether tigetstr found a string capability.
inline bool valid(const char* capability) { return capability != nullptr && capability != reinterpret_cast<char*>(-1); }

// A terminfo string without its padding ("$<5>"), which only tputs knows
// how to send.
inline std::string withoutPadding(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            if (const char* close = std::strchr(p, '>')) {
                p = close;
                continue;
            }
        }
        out.push_back(*p);
    }
    return out;
}

inline std::string capability(const char* name) {
    const char* text = tigetstr(name);
    return valid(text) ? withoutPadding(text) : std::string();
}

}  // namespace terminfo

// Writes the cells of a screen that differ from the one the terminal shows,
// as the cheapest of the moves the terminal's description offers, with a
// colour change only where the pen changes and without the attribute reset
// with which curses ends every update. Curses keeps its own copy of the
// screen (wnoutrefresh) for the times it draws itself (resuming after
// Ctrl+Z, the size notice).
//
// Each row ends in the same form however it was reached: its trailing run of
// blanks in one colour is erased, every other cell is written, so that a
// screen drawn whole and one reached by updates are the same cell for cell.
class CellWriter {
public:
    // The pen: -1 for the terminal's normal attributes, else the PC
    // attribute of the last written cell; nothing when not known.
    using Pen = std::optional<int>;

    explicit CellWriter(ColorDepth depth, const std::array<wchar_t, 256>& glyphs) : depth_(depth) {
        for (std::size_t b = 0; b < glyphs.size(); ++b) {
            std::mbstate_t state{};
            char bytes[MB_LEN_MAX];
            const std::size_t length = std::wcrtomb(bytes, glyphs[b], &state);
            glyphText_[b] = length == static_cast<std::size_t>(-1) ? std::string("?") : std::string(bytes, length);
        }
        for (const char* name : {"cup", "hpa", "vpa", "cuf", "cub", "cud", "cuu", "setaf", "setab"}) {
            if (const char* text = tigetstr(name); terminfo::valid(text)) caps_[name] = text;
        }
        for (const char* name : {"home", "cr", "cuf1", "cub1", "cud1", "cuu1", "el", "clear", "sgr0", "bold", "rev"}) {
            simple_[name] = terminfo::capability(name);
        }
        // A line feed that also returns the carriage cannot stand for cud1.
        termios mode{};
        if (simple_["cud1"] == "\n" && (tcgetattr(STDOUT_FILENO, &mode) != 0 || (mode.c_oflag & ONLCR) != 0)) {
            simple_["cud1"].clear();
        }
        eraseKeepsColour_ = tigetflag("bce") > 0 && !simple_["el"].empty();
        lastCellScrolls_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    }

    // The bytes that turn `from`, with the cursor at (fromRow, fromColumn),
    // into `to` with the cursor at (row, column); nothing when the writer
    // cannot do it (the bottom right cell of a terminal that would scroll).
    std::optional<std::string> update(const Screen& from, const Screen& to, int fromRow, int fromColumn, int row,
                                      int column, Pen& pen) const {
        std::string out;
        if (!draw(out, &from, to, Cursor{fromRow, fromColumn, true}, row, column, pen)) return std::nullopt;
        return out;
    }

    // The bytes that clear the terminal and draw `to` whole.
    std::optional<std::string> repaint(const Screen& to, int row, int column, Pen& pen) const {
        if (simple("clear").empty()) return std::nullopt;
        std::string out = simple("sgr0") + simple("clear");
        Pen cleared = -1;
        if (!draw(out, nullptr, to, Cursor{0, 0, true}, row, column, cleared)) return std::nullopt;
        pen = cleared;
        return out;
    }

private:
    struct Cursor {
        int row;
        int column;
        bool known;
    };

    bool isBlank(const Cell& cell) const { return glyphText_[cell.ch] == " "; }

    // Where the row's erased tail begins (Columns when it has none).
    int tailStart(const Screen& screen, int row) const {
        if (!eraseKeepsColour_ || COLS != Screen::Columns) return Screen::Columns;
        const Cell& last = screen.at(row, Screen::Columns - 1);
        if (!isBlank(last)) return Screen::Columns;
        int start = Screen::Columns - 1;
        while (start > 0 && isBlank(screen.at(row, start - 1)) && screen.at(row, start - 1).attr == last.attr) --start;
        return start;
    }

    bool draw(std::string& out, const Screen* from, const Screen& to, Cursor at, int row, int column, Pen& pen) const {
        for (int r = 0; r < Screen::Rows; ++r) {
            const int tail = tailStart(to, r);
            const int oldTail = from ? tailStart(*from, r) : 0;
            // A written cell must be output when it changed or was erased.
            auto stale = [&](int c) { return !from || c >= oldTail || to.at(r, c) != from->at(r, c); };
            int c = 0;
            while (c < tail) {
                if (!stale(c)) {
                    ++c;
                    continue;
                }
                int end = c;
                while (end < tail && stale(end)) ++end;
                if (lastCellScrolls_ && r == LINES - 1 && end == COLS) return false;
                reach(out, to, at, r, c, tail, pen);
                writeRun(out, to, at, r, c, end, pen);
                c = end;
            }
            // The tail is erased again from its first cell that differs or
            // was written.
            int first = tail;
            while (first < Screen::Columns && from && first >= oldTail && to.at(r, first) == from->at(r, first)) ++first;
            if (first < Screen::Columns) {
                reach(out, to, at, r, first, tail, pen);
                out += penChange(pen, to.at(r, first).attr) + simple("el");
                pen = to.at(r, first).attr;
            }
        }
        if (!at.known || at.row != row || at.column != column) out += moveTo(at, row, column);
        return true;
    }

    CellStyle cellStyleOf(int attr) const {
        return attr < 0 ? CellStyle{} : cellStyle(static_cast<std::uint8_t>(attr), depth_);
    }

    std::string parameterised(const char* name, int first, int second = 0) const {
        const auto found = caps_.find(name);
        if (found == caps_.end()) return {};
        return terminfo::withoutPadding(tiparm(found->second.c_str(), first, second));
    }
    const std::string& simple(const char* name) const { return simple_.at(name); }

    // A one-step form repeated or a counted form, whichever is shorter;
    // nothing when the entry has neither.
    std::optional<std::string> repeated(const char* one, const char* many, int count) const {
        std::optional<std::string> best;
        if (!simple(one).empty()) {
            std::string text;
            for (int i = 0; i < count; ++i) text += simple(one);
            best = text;
        }
        if (const std::string text = parameterised(many, count); !text.empty() && (!best || text.size() < best->size())) {
            best = text;
        }
        return best;
    }

    std::optional<std::string> vertical(int row, int toRow) const {
        if (row == toRow) return std::string();
        std::optional<std::string> best;
        if (const std::string text = parameterised("vpa", toRow); !text.empty()) best = text;
        const auto relative = toRow > row ? repeated("cud1", "cud", toRow - row) : repeated("cuu1", "cuu", row - toRow);
        if (relative && (!best || relative->size() < best->size())) best = relative;
        return best;
    }

    std::optional<std::string> horizontal(int column, int toColumn) const {
        if (column == toColumn) return std::string();
        std::optional<std::string> best;
        auto consider = [&](std::optional<std::string> text) {
            if (text && (!best || text->size() < best->size())) best = std::move(text);
        };
        if (const std::string text = parameterised("hpa", toColumn); !text.empty()) consider(text);
        if (!simple("cr").empty()) {
            if (toColumn == 0) consider(simple("cr"));
            if (const auto forward = repeated("cuf1", "cuf", toColumn); forward && toColumn > 0) {
                consider(simple("cr") + *forward);
            }
        }
        consider(toColumn > column ? repeated("cuf1", "cuf", toColumn - column) : repeated("cub1", "cub", column - toColumn));
        return best;
    }

    std::string moveTo(const Cursor& at, int row, int column) const {
        std::string best = parameterised("cup", row, column);
        if (row == 0 && column == 0 && !simple("home").empty() && simple("home").size() < best.size()) best = simple("home");
        if (at.known) {
            const auto down = vertical(at.row, row);
            const auto across = horizontal(at.column, column);
            if (down && across && down->size() + across->size() < best.size()) best = *down + *across;
        }
        return best;
    }

    std::string penChange(const Pen& from, int attr) const {
        if (from && *from == attr) return {};
        const CellStyle to = cellStyleOf(attr);
        CellStyle base = from ? cellStyleOf(*from) : CellStyle{};
        std::string out;
        const bool reset = !from || (base.bold && !to.bold) || (base.reverse && !to.reverse) ||
                           (to.foreground < 0 && base.foreground >= 0) || (to.background < 0 && base.background >= 0);
        if (reset) {
            out += simple("sgr0");
            base = CellStyle{};
        }
        if (to.foreground >= 0 && to.foreground != base.foreground) out += parameterised("setaf", to.foreground);
        if (to.background >= 0 && to.background != base.background) out += parameterised("setab", to.background);
        if (to.bold && !base.bold) out += simple("bold");
        if (to.reverse && !base.reverse) out += simple("rev");
        return out;
    }

    // Brings the cursor to (row, column): by a move, or, on the same row, by
    // writing the unchanged cells between again when that is shorter (only
    // cells before the erased tail, which stay written).
    void reach(std::string& out, const Screen& to, Cursor& at, int row, int column, int tail, Pen& pen) const {
        if (at.known && at.row == row && at.column == column) return;
        std::string move = moveTo(at, row, column);
        if (at.known && at.row == row && at.column < column && column <= tail) {
            std::string rewrite;
            Pen p = pen;
            for (int c = at.column; c < column && rewrite.size() < move.size(); ++c) {
                const Cell& cell = to.at(row, c);
                rewrite += penChange(p, cell.attr) + glyphText_[cell.ch];
                p = cell.attr;
            }
            if (rewrite.size() < move.size()) {
                out += rewrite;
                pen = p;
                at.column = column;
                return;
            }
        }
        out += move;
        at = {row, column, true};
    }

    void writeRun(std::string& out, const Screen& to, Cursor& at, int row, int column, int end, Pen& pen) const {
        for (int c = column; c < end; ++c) {
            const Cell& cell = to.at(row, c);
            out += penChange(pen, cell.attr) + glyphText_[cell.ch];
            pen = cell.attr;
        }
        // After the last column the cursor waits to wrap, or has wrapped:
        // only an absolute move is safe then.
        at = {row, end, end < COLS};
    }

    ColorDepth depth_;
    std::array<std::string, 256> glyphText_;
    std::map<std::string, std::string> caps_;
    std::map<std::string, std::string> simple_;
    bool eraseKeepsColour_ = false;
    bool lastCellScrolls_ = false;
};

}  // namespace voska
