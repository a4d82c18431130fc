#include "console/CellWriter.h"

#include <algorithm>
#include <utility>

#include "console/CellLook.h"
#include "text/Cp437.h"
#include "text/Utf8.h"

namespace voska {

namespace {

constexpr int Rows = Screen::Rows;
constexpr int Columns = Screen::Columns;

std::string repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

void consider(std::optional<std::string>& best, std::optional<std::string> candidate) {
    if (candidate && (!best || candidate->size() < best->size())) best = std::move(candidate);
}

std::optional<std::string> present(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

// What one update is to do: the screen to show, which of its cells need
// writing, and where the cursor goes in the end.
struct CellWriter::Plan {
    const Screen& to;
    // A byte a cell: std::vector<bool>'s bit access, called for every cell
    // of every update, took an eighth of the instructions to the first
    // screen (1.58 million before, 1.37 after).
    std::vector<std::uint8_t> needs;
    // For each cell, the attribute of the next cell after it that needs a
    // glyph written, or -1: what a blank's pen is chosen for.
    std::vector<std::int16_t> nextGlyphAttr;
    int finalRow;
    int finalColumn;

    static std::size_t index(int r, int c) { return static_cast<std::size_t>(r * Columns + c); }
};

// An update under way: what is written so far, and where that leaves the
// cursor and the pen.
struct CellWriter::Drawing {
    const Plan& plan;
    std::string out;
    Cursor at;
    Pen pen;

    bool need(int r, int c) const { return plan.needs[Plan::index(r, c)] != 0; }
    const Cell& cell(int r, int c) const { return plan.to.at(r, c); }
    std::optional<int> nextGlyphAttr(int r, int c) const {
        const int attr = plan.nextGlyphAttr[Plan::index(r, c)];
        return attr < 0 ? std::nullopt : std::optional<int>(attr);
    }

    // The first cell from (r, c) on that needs writing, in reading order
    // (c may be Columns: from the next row on); the final cursor position
    // when none does.
    std::pair<int, int> nextTarget(int r, int c) const {
        for (std::size_t i = Plan::index(r, c); i < plan.needs.size(); ++i) {
            if (plan.needs[i] != 0) return {static_cast<int>(i) / Columns, static_cast<int>(i) % Columns};
        }
        return {plan.finalRow, plan.finalColumn};
    }
};

std::string CellWriter::Expansions::operator()(int first, int second) const {
    if (form_.empty()) return {};
    Slot& slot = slots_[static_cast<std::size_t>(first * 37 + second) % slots_.size()];
    if (slot.first == first && slot.second == second) return std::string(slot.text.data(), slot.size);
    std::string text = expand_(form_, first, second);
    // A longer expansion (padding, say) is made anew each time.
    if (text.size() <= slot.text.size()) {
        slot.first = first;
        slot.second = second;
        slot.size = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), slot.text.begin());
    }
    return text;
}

CellWriter::CellWriter(const TerminalCaps& caps, ParameterExpansion expand)
    : caps_(caps),
      cup_(caps[Cap("cup")], expand),
      hpa_(caps[Cap("hpa")], expand),
      vpa_(caps[Cap("vpa")], expand),
      cuf_(caps[Cap("cuf")], expand),
      cub_(caps[Cap("cub")], expand),
      cud_(caps[Cap("cud")], expand),
      cuu_(caps[Cap("cuu")], expand),
      ech_(caps[Cap("ech")], expand) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const char32_t unicode = cp437ToUnicode(byte);
        glyph_[byte] = caps.utf8 ? unicode : static_cast<char32_t>(cp437ToAscii(byte));
        std::string text;
        if (isBlankGlyph(glyph_[byte])) {
            text = " ";  // one byte, and shows the same as any blank
        } else if (caps.utf8) {
            appendUtf8(text, unicode);
        } else {
            text = std::string(1, cp437ToAscii(byte));
        }
        GlyphText& kept = glyphText_[byte];
        kept.size = static_cast<std::uint8_t>(std::min(text.size(), kept.bytes.size()));
        std::copy_n(text.begin(), kept.size, kept.bytes.begin());
        // What the terminal cannot show, or could never turn off again
        // without sgr0, is left out of the style, so it is never asked for.
        CellStyle style = cellStyle(byte, caps.depth);
        if (cap(Cap("setaf")).empty()) style.foreground = -1;
        if (cap(Cap("setab")).empty()) style.background = -1;
        if (cap(Cap("bold")).empty() || cap(Cap("sgr0")).empty()) style.bold = false;
        if (cap(Cap("rev")).empty() || cap(Cap("sgr0")).empty()) style.reverse = false;
        style_[byte] = style;
    }

    for (int colour = 0; colour < 16; ++colour) {
        if (!cap(Cap("setaf")).empty()) setaf_[static_cast<std::size_t>(colour)] = expand(cap(Cap("setaf")), colour, 0);
        if (!cap(Cap("setab")).empty()) setab_[static_cast<std::size_t>(colour)] = expand(cap(Cap("setab")), colour, 0);
    }
    // Erasing to the end of the line reaches past the screen's last column
    // on a wider terminal, which would paint what lies beyond it.
    eraseLine_ = !cap(Cap("el")).empty() && caps.width == Columns;
    // The tty's newline mapping returns the carriage only where cud1 is a
    // line feed (ansi's is ESC [ B).
    caps_.lineFeedReturns = caps.lineFeedReturns && cap(Cap("cud1")) == "\n";
    // Only at the screen's own size is the bottom-right cell the terminal's.
    if (caps.autoMargins && !caps.eatNewlineGlitch && caps.width == Columns && caps.height == Rows) {
        lastCell_ = LastCell::Leave;
        if (!cap(Cap("rmam")).empty() && !cap(Cap("smam")).empty()) {
            lastCell_ = LastCell::Margins;
        } else if (!cap(Cap("cup")).empty()) {
            // The shortest way to insert one cell: ich1, ich of 1, or insert mode.
            auto offer = [this](const std::string& before, const std::string& after) {
                const bool shorter = lastCell_ == LastCell::Leave ||
                                     before.size() + after.size() < insertBefore_.size() + insertAfter_.size();
                if (before.empty() || !shorter) return;
                insertBefore_ = before;
                insertAfter_ = after;
                lastCell_ = LastCell::Insert;
            };
            offer(cap(Cap("ich1")), {});
            if (!cap(Cap("ich")).empty()) offer(expand(cap(Cap("ich")), 1, 0), {});
            if (!cap(Cap("rmir")).empty()) offer(cap(Cap("smir")), cap(Cap("rmir")));
        }
    }
}

CellStyle CellWriter::penStyle(const Pen& pen) const {
    return !pen || *pen < 0 ? CellStyle{} : style_[static_cast<std::uint8_t>(*pen)];
}

CellWriter::Look CellWriter::lookOf(const Cell& cell) const { return {glyph_[cell.ch], style_[cell.attr]}; }

bool CellWriter::blank(const Cell& cell) const { return isBlankGlyph(glyph_[cell.ch]); }

// Erased cells take the pen's background (bce), or the terminal's own
// background without it, and never reverse video (xterm and the Linux
// console alike leave it out of what an erase fills with).
bool CellWriter::erasable(const CellStyle& style) const {
    return !style.reverse && (caps_.backColorErase || style.background < 0);
}

std::string CellWriter::penChange(const Pen& from, int attr) const {
    const CellStyle to = style_[static_cast<std::uint8_t>(attr)];
    if (from && penStyle(from) == to) return {};
    CellStyle base = penStyle(from);
    std::string out;
    const bool reset = !from || (base.bold && !to.bold) || (base.reverse && !to.reverse) ||
                       (to.foreground < 0 && base.foreground >= 0) || (to.background < 0 && base.background >= 0);
    if (reset) {
        out += cap(Cap("sgr0"));
        // Without sgr0 nothing is known of the pen: every colour is set.
        base = cap(Cap("sgr0")).empty() ? CellStyle{-2, -2, false, false} : CellStyle{};
    }
    if (to.foreground >= 0 && to.foreground != base.foreground) out += setaf_[static_cast<std::size_t>(to.foreground)];
    if (to.background >= 0 && to.background != base.background) out += setab_[static_cast<std::size_t>(to.background)];
    if (to.bold && !base.bold) out += cap(Cap("bold"));
    if (to.reverse && !base.reverse) out += cap(Cap("rev"));
    return out;
}

std::pair<std::string, int> CellWriter::blankPen(const Pen& from, int attr, std::optional<int> nextAttr) const {
    const CellStyle wanted = style_[static_cast<std::uint8_t>(attr)];
    if (from && showsSame(U' ', penStyle(from), U' ', wanted)) return {std::string(), *from};
    // The blank's own attribute, or the pen's foreground kept, whichever
    // costs less with the change to the next glyph's colours after it.
    std::pair<std::string, int> best{penChange(from, attr), attr};
    auto total = [&](const std::pair<std::string, int>& choice) {
        return choice.first.size() + (nextAttr ? penChange(choice.second, *nextAttr).size() : 0);
    };
    if (from && *from >= 0) {
        std::pair<std::string, int> kept{std::string(), (*from & 0x0F) | (attr & 0xF0)};
        kept.first = penChange(from, kept.second);
        if (total(kept) < total(best)) best = std::move(kept);
    }
    return best;
}

std::optional<std::string> CellWriter::forward(int count) const {
    std::optional<std::string> best = present(cuf_(count));
    if (!cap(Cap("cuf1")).empty()) consider(best, repeated(cap(Cap("cuf1")), count));
    return best;
}

std::optional<std::string> CellWriter::backward(int count) const {
    std::optional<std::string> best = present(cub_(count));
    if (!cap(Cap("cub1")).empty()) consider(best, repeated(cap(Cap("cub1")), count));
    return best;
}

std::optional<std::string> CellWriter::horizontal(const Cursor& at, int column) const {
    if (!at.pending && at.column == column) return std::string();
    std::optional<std::string> best = present(hpa_(column));
    if (!cap(Cap("cr")).empty()) {
        if (column == 0) {
            consider(best, cap(Cap("cr")));
        } else if (const auto ahead = forward(column)) {
            consider(best, cap(Cap("cr")) + *ahead);
        }
    }
    if (!at.pending) consider(best, column > at.column ? forward(column - at.column) : backward(at.column - column));
    return best;
}

std::optional<std::string> CellWriter::vertical(int fromRow, int row) const {
    if (fromRow == row) return std::string();
    std::optional<std::string> best = present(vpa_(row));
    if (row > fromRow) {
        const int count = row - fromRow;
        consider(best, present(cud_(count)));
        if (!caps_.lineFeedReturns && !cap(Cap("cud1")).empty()) consider(best, repeated(cap(Cap("cud1")), count));
    } else {
        const int count = fromRow - row;
        consider(best, present(cuu_(count)));
        if (!cap(Cap("cuu1")).empty()) consider(best, repeated(cap(Cap("cuu1")), count));
    }
    return best;
}

std::optional<std::string> CellWriter::moveTo(const Cursor& at, int row, int column) const {
    if (at.known && !at.pending && at.row == row && at.column == column) return std::string();
    std::optional<std::string> best = present(cup_(row, column));
    if (row == 0 && column == 0) consider(best, present(cap(Cap("home"))));
    if (!at.known) return best;
    // The column first: a move that sets it outright ends a deferred wrap.
    const auto across = horizontal(at, column);
    const auto down = vertical(at.row, row);
    if (across && down) consider(best, *across + *down);
    // A line feed that returns the carriage is the shortest way to the
    // start of a row below.
    if (caps_.lineFeedReturns && !cap(Cap("cud1")).empty() && row > at.row) {
        if (const auto rest = horizontal(Cursor{row, 0, true, false}, column)) {
            consider(best, repeated(cap(Cap("cud1")), row - at.row) + *rest);
        }
    }
    return best;
}

std::size_t CellWriter::moveCost(const Cursor& at, int row, int column) const {
    const auto move = moveTo(at, row, column);
    return move ? move->size() : Unusable;
}

// Where the cursor is after the cell at (r, c) is written.
CellWriter::Cursor CellWriter::afterWriting(int r, int c) const {
    if (c + 1 < caps_.width) return {r, c + 1, true, false};
    // At the terminal's last column: a deferred wrap (xenl) keeps the row;
    // otherwise where the cursor went is left unknown.
    return {r, c, caps_.autoMargins && caps_.eatNewlineGlitch, true};
}

bool CellWriter::writable(int r, int c) const {
    return !(lastCell_ == LastCell::Leave && r == Rows - 1 && c == Columns - 1);
}

// The cell's glyph where the cursor is, under the pen it needs.
void CellWriter::writeGlyph(Drawing& d, int r, int c) const {
    const Cell& cell = d.cell(r, c);
    if (blank(cell)) {
        auto [change, pen] = blankPen(d.pen, cell.attr, d.nextGlyphAttr(r, c));
        d.out += change;
        d.pen = pen;
    } else {
        d.out += penChange(d.pen, cell.attr);
        d.pen = cell.attr;
    }
    const GlyphText& text = glyphText_[cell.ch];
    d.out.append(text.bytes.data(), text.size);
}

void CellWriter::put(Drawing& d, int r, int c) const {
    if (lastCell_ != LastCell::Write && r == Rows - 1 && c == Columns - 1) {
        putLastCell(d, r, c);
        return;
    }
    writeGlyph(d, r, c);
    d.at = afterWriting(r, c);
}

// The bottom-right cell of a terminal that scrolls when it is written there.
void CellWriter::putLastCell(Drawing& d, int r, int c) const {
    switch (lastCell_) {
    case LastCell::Margins:
        d.out += cap(Cap("rmam"));
        writeGlyph(d, r, c);
        d.out += cap(Cap("smam"));
        // The cursor stays in the last column, where a terminal may still
        // hold a wrap: only a move that sets the column is safe.
        d.at = {r, c, true, true};
        return;
    case LastCell::Insert: {
        // Written one cell to the left, where writing does not scroll, then
        // pushed into place by the cell before it inserted.
        d.out += *moveTo(d.at, r, c - 1);
        writeGlyph(d, r, c);
        d.out += *moveTo(Cursor{r, c, true, false}, r, c - 1);
        d.out += insertBefore_;
        writeGlyph(d, r, c - 1);
        d.out += insertAfter_;
        d.at = {r, c, true, false};
        return;
    }
    case LastCell::Write:
    case LastCell::Leave:
        return;
    }
}

// Brings the cursor to (r, c): by the cheapest move, or along the row by
// writing the cells between again when that is shorter, counting the colour
// change that the cell at c then needs under either pen.
bool CellWriter::reach(Drawing& d, int r, int c) const {
    if (d.at.known && !d.at.pending && d.at.row == r && d.at.column == c) return true;
    const auto move = moveTo(d.at, r, c);
    auto penCost = [&](const Pen& pen) {
        const Cell& cell = d.cell(r, c);
        return blank(cell) ? blankPen(pen, cell.attr, d.nextGlyphAttr(r, c)).first.size()
                           : penChange(pen, cell.attr).size();
    };
    if (d.at.known && !d.at.pending && d.at.row == r && d.at.column < c) {
        const std::size_t moved = (move ? move->size() : Unusable) + penCost(d.pen);
        Drawing again{d.plan, {}, d.at, d.pen};
        for (int k = d.at.column; k < c && again.out.size() < moved; ++k) put(again, r, k);
        if (again.out.size() + penCost(again.pen) < moved) {
            d.out += again.out;
            d.at = again.at;
            d.pen = again.pen;
            return true;
        }
    }
    if (!move) return false;
    d.out += *move;
    d.at = {r, c, true, false};
    return true;
}

// A row's trailing run of blanks of one look, when a single el can erase
// it: its first column, or Columns when the row has none.
int CellWriter::tailStart(const Drawing& d, int r) const {
    const Cell& last = d.cell(r, Columns - 1);
    if (!eraseLine_ || !blank(last) || !erasable(style_[last.attr])) return Columns;
    const Look look = lookOf(last);
    int start = Columns - 1;
    while (start > 0) {
        const Look before = lookOf(d.cell(r, start - 1));
        if (!showsSame(before.glyph, before.style, look.glyph, look.style)) break;
        --start;
    }
    return start;
}

// From c, the first cell of the tail that needs writing, to the row's end:
// one el, or the few blanks written when that is shorter.
bool CellWriter::finishTail(Drawing& d, int r, int c) const {
    int last = Columns - 1;
    while (!d.need(r, last)) --last;
    if (!reach(d, r, c)) return false;
    const auto [row, column] = d.nextTarget(r, Columns);
    const auto [change, pen] = blankPen(d.pen, d.cell(r, c).attr, d.nextGlyphAttr(r, c));
    const Cursor erased{r, c, true, false};
    const std::size_t eraseCost = cap(Cap("el")).size() + moveCost(erased, row, column);
    const std::size_t writeCost = writable(r, last) ? static_cast<std::size_t>(last + 1 - c) +
                                                          moveCost(afterWriting(r, last), row, column)
                                                    : Unusable;
    if (writeCost < eraseCost) {
        for (int k = c; k <= last; ++k) put(d, r, k);
        return true;
    }
    d.out += change + cap(Cap("el"));
    d.pen = pen;
    d.at = erased;
    return true;
}

bool CellWriter::writeRun(Drawing& d, int r, int c, int end) const {
    int k = c;
    while (k < end) {
        const Cell& cell = d.cell(r, k);
        if (!blank(cell) || cap(Cap("ech")).empty() || !erasable(style_[cell.attr])) {
            put(d, r, k);
            ++k;
            continue;
        }
        // A run of blanks of one look: written, or erased in place with the
        // cursor then taken on to where writing goes on.
        const Look look = lookOf(cell);
        int e = k + 1;
        while (e < end) {
            const Look next = lookOf(d.cell(r, e));
            if (!showsSame(next.glyph, next.style, look.glyph, look.style)) break;
            ++e;
        }
        const auto [row, column] = e < end ? std::pair{r, e} : d.nextTarget(r, end);
        const Cursor erased{r, k, true, false};
        const std::size_t eraseCost = ech_(e - k).size() + moveCost(erased, row, column);
        const std::size_t writeCost = writable(r, e - 1) ? static_cast<std::size_t>(e - k) +
                                                               moveCost(afterWriting(r, e - 1), row, column)
                                                         : Unusable;
        if (eraseCost < writeCost) {
            const auto [change, pen] = blankPen(d.pen, cell.attr, d.nextGlyphAttr(r, e - 1));
            d.out += change + ech_(e - k);
            d.pen = pen;
            d.at = erased;
            if (e < end && !reach(d, r, e)) return false;
        } else {
            for (int j = k; j < e; ++j) put(d, r, j);
        }
        k = e;
    }
    return true;
}

bool CellWriter::drawRow(Drawing& d, int r) const {
    const int tail = tailStart(d, r);
    int c = 0;
    while (c < Columns && !d.need(r, c)) ++c;
    while (c < Columns) {
        if (c >= tail) return finishTail(d, r, c);
        int end = c;
        while (end < tail && d.need(r, end)) ++end;
        if (!reach(d, r, c) || !writeRun(d, r, c, end)) return false;
        c = end;
        while (c < Columns && !d.need(r, c)) ++c;
    }
    return true;
}

// What the terminal shows before is `from`, or `cleared` in every cell: the
// looks are made cell by cell, since a screen's worth of them kept at once
// would cost more memory than the rest of the writer.
std::optional<std::string> CellWriter::draw(const Screen& to, const Screen* from, Look cleared, int row, int column,
                                            std::string start, Cursor at, Pen& pen) const {
    constexpr auto Cells = static_cast<std::size_t>(Rows * Columns);
    Plan plan{to, std::vector<std::uint8_t>(Cells), std::vector<std::int16_t>(Cells, -1), row, column};
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const Look was = from != nullptr ? lookOf(from->at(r, c)) : cleared;
            const Look now = lookOf(to.at(r, c));
            plan.needs[Plan::index(r, c)] = showsSame(was.glyph, was.style, now.glyph, now.style) ? 0 : 1;
        }
    }
    // A bottom-right cell that cannot be written is left alone, unless it
    // is a blank that an erase can make.
    const Cell& last = to.at(Rows - 1, Columns - 1);
    if (!writable(Rows - 1, Columns - 1) &&
        !(blank(last) && erasable(style_[last.attr]) && (eraseLine_ || !cap(Cap("ech")).empty()))) {
        plan.needs.back() = 0;
    }
    std::int16_t nextGlyph = -1;
    for (std::size_t i = plan.needs.size(); i-- > 0;) {
        plan.nextGlyphAttr[i] = nextGlyph;
        const Cell& cell = to.at(static_cast<int>(i) / Columns, static_cast<int>(i) % Columns);
        if (plan.needs[i] != 0 && !blank(cell)) nextGlyph = cell.attr;
    }
    Drawing d{plan, std::move(start), at, pen};
    for (int r = 0; r < Rows; ++r) {
        if (!drawRow(d, r)) return std::nullopt;
    }
    const auto move = moveTo(d.at, row, column);
    if (!move) return std::nullopt;
    d.out += *move;
    pen = d.pen;
    return std::move(d.out);
}

std::optional<std::string> CellWriter::update(const Screen& from, const Screen& to, int fromRow, int fromColumn,
                                              int row, int column, Pen& pen) const {
    if (caps_.width < Columns || caps_.height < Rows) return std::nullopt;
    return draw(to, &from, Look{}, row, column, std::string(), Cursor{fromRow, fromColumn, true, false}, pen);
}

std::optional<std::string> CellWriter::repaint(const Screen& to, int row, int column, Pen& pen) const {
    if (caps_.width < Columns || caps_.height < Rows) return std::nullopt;
    std::string start = cap(Cap("sgr0"));
    Pen cleared = cap(Cap("sgr0")).empty() ? Pen() : Pen(-1);
    // With bce the clear paints the screen in the pen's background: the
    // most common blank's, so that those blanks need nothing more (not on a
    // larger terminal, whose cells beyond the screen would take it too).
    const bool colouredClear = caps_.backColorErase && !cap(Cap("clear")).empty() && caps_.width == Columns &&
                               caps_.height == Rows;
    if (colouredClear) {
        std::array<int, 256> count{};
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Columns; ++c) {
                if (blank(to.at(r, c))) ++count[to.at(r, c).attr];
            }
        }
        const auto most = std::max_element(count.begin(), count.end());
        if (*most > 0) {
            const int attr = static_cast<int>(most - count.begin());
            start += penChange(cleared, attr);
            cleared = attr;
        }
    }
    Look blankLook{U' ', CellStyle{}};
    if (colouredClear) blankLook.style.background = penStyle(cleared).background;
    Cursor at;
    if (!cap(Cap("clear")).empty()) {
        start += cap(Cap("clear"));
        at = {0, 0, true, false};
    } else {
        // Nothing to clear with: every cell is written.
        blankLook.glyph = U'\0';
    }
    auto bytes = draw(to, nullptr, blankLook, row, column, std::move(start), at, cleared);
    if (bytes) pen = cleared;
    return bytes;
}

std::string CellWriter::notice(std::string_view text, Pen& pen) const {
    pen = -1;
    return cap(Cap("sgr0")) + cap(Cap("clear")) + cp437ToTerminalText(text, caps_.utf8);
}

}  // namespace voska
