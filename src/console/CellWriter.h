#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/ParameterExpansion.h"
#include "console/Screen.h"
#include "console/TerminalCaps.h"
#include "console/TerminalColors.h"

namespace voska {

// Turns one screen into the next on a terminal described by its
// capabilities: pure, screens, capabilities and the expansion of their
// parameters in, bytes out.
//
// Only what looks different is written (cells compared as showsSame does:
// a blank's foreground never counts), each cell reached by the cheapest of
// the moves the terminal offers or by writing the cells between again, the
// colours changed only where the pen must change. A row's trailing blanks
// are erased (el) where erasing fills with their background, and a blank
// run inside a row is erased (ech) where that is shorter.
//
// On a terminal that scrolls when its bottom-right cell is written (am
// without xenl, at the screen's size), that cell is written with automatic
// margins off, or pushed into place by inserting the cell before it; where
// the terminal can do neither it is left as the clear or an erase left it,
// and every other cell is drawn.
class CellWriter {
public:
    // -1 for the terminal's normal attributes, else the PC attribute whose
    // look the terminal's pen has (that of the last cell written, or, after
    // blanks, one with the same background); nothing when unknown.
    using Pen = std::optional<int>;

    CellWriter(const TerminalCaps& caps, ParameterExpansion expand);

    // The bytes that turn `from` (cursor at fromRow, fromColumn) into `to`
    // with the cursor at (row, column); nothing when the terminal is
    // smaller than the screen.
    std::optional<std::string> update(const Screen& from, const Screen& to, int fromRow, int fromColumn, int row,
                                      int column, Pen& pen) const;

    // The bytes that clear the terminal and draw `to` whole. The pen is
    // reset first whatever it was: a repaint is how a terminal of doubtful
    // state is brought back.
    std::optional<std::string> repaint(const Screen& to, int row, int column, Pen& pen) const;

    // The terminal cleared in its normal colours with `text` alone on its
    // first row (the size notice); pen becomes -1.
    std::string notice(std::string_view text, Pen& pen) const;

private:
    // What a cell shows: its glyph as compared and its style.
    struct Look {
        char32_t glyph = U' ';
        CellStyle style;
    };
    struct Cursor {
        int row = 0;
        int column = 0;
        bool known = false;
        // After the last column with a deferred wrap: the row holds, but only
        // a move that sets the column outright is safe.
        bool pending = false;
    };
    struct Plan;
    struct Drawing;

    // How the bottom-right cell is written.
    enum class LastCell {
        Write,    // as any other: writing it does not scroll
        Margins,  // between rmam and smam
        Insert,   // one cell to its left, then the cell before it inserted
        Leave,    // not at all
    };

    // A cost too large to be chosen: the form does not exist.
    static constexpr std::size_t Unusable = 1 << 20;

    const std::string& cap(Cap c) const { return caps_[c]; }
    CellStyle penStyle(const Pen& pen) const;
    Look lookOf(const Cell& cell) const;
    bool blank(const Cell& cell) const;
    bool erasable(const CellStyle& style) const;

    std::string penChange(const Pen& from, int attr) const;
    // The cheapest pen change under which a blank of this attribute looks
    // right, and the pen it leaves.
    std::pair<std::string, int> blankPen(const Pen& from, int attr, std::optional<int> nextAttr) const;

    std::optional<std::string> forward(int count) const;
    std::optional<std::string> backward(int count) const;
    std::optional<std::string> horizontal(const Cursor& at, int column) const;
    std::optional<std::string> vertical(int fromRow, int row) const;
    std::optional<std::string> moveTo(const Cursor& at, int row, int column) const;
    std::size_t moveCost(const Cursor& at, int row, int column) const;

    // From the looks the terminal shows, after the bytes `start` that left
    // the cursor and the pen as given.
    std::optional<std::string> draw(const Screen& to, const Screen* from, Look cleared, int row, int column,
                                    std::string start, Cursor at, Pen& pen) const;
    bool drawRow(Drawing& d, int r) const;
    int tailStart(const Drawing& d, int r) const;
    bool finishTail(Drawing& d, int r, int c) const;
    bool reach(Drawing& d, int r, int c) const;
    bool writeRun(Drawing& d, int r, int c, int end) const;
    void put(Drawing& d, int r, int c) const;
    void putLastCell(Drawing& d, int r, int c) const;
    void writeGlyph(Drawing& d, int r, int c) const;
    bool writable(int r, int c) const;
    Cursor afterWriting(int r, int c) const;

    TerminalCaps caps_;
    // The bytes of each glyph: code page 437 holds only the Basic
    // Multilingual Plane, three bytes of UTF-8 at most.
    struct GlyphText {
        std::uint8_t size = 0;
        std::array<char, 3> bytes{};
    };
    std::array<GlyphText, 256> glyphText_{};
    std::array<char32_t, 256> glyph_{};
    std::array<CellStyle, 256> style_{};
    // A parameterised form, expanded for its parameters as they are asked
    // for, with the last expansions kept in slots of its own: an expansion
    // reads the whole form again (some 2,000 instructions for one of
    // xterm's). Expanding every row and column up front cost most of the
    // program's start-up and 90 kB; a map of every expansion ever asked for
    // grew with the session, a scattered node each.
    class Expansions {
    public:
        Expansions(const std::string& form, ParameterExpansion expand) : form_(form), expand_(expand) {}
        std::string operator()(int first, int second = 0) const;

    private:
        struct Slot {
            int first = -1;
            int second = -1;
            std::uint8_t size = 0;
            std::array<char, 15> text{};
        };
        std::string form_;
        ParameterExpansion expand_;
        mutable std::array<Slot, 16> slots_{};
    };
    Expansions cup_, hpa_, vpa_, cuf_, cub_, cud_, cuu_, ech_;
    std::array<std::string, 16> setaf_, setab_;
    bool eraseLine_ = false;
    LastCell lastCell_ = LastCell::Write;
    // Around the glyph that an insertion pushes along: ich1, ich of 1 or
    // smir before it, rmir after it.
    std::string insertBefore_, insertAfter_;
};

}  // namespace voska
