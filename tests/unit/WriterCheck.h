#pragma once

// A cell writer's output fed into a libvterm screen, and what that screen
// shows compared with the screen that was meant, cell by cell as the
// console layer compares cells.

#include <string>

#include "console/CellLook.h"
#include "console/CellWriter.h"
#include "text/Cp437.h"
#include "console/Screen.h"
#include "console/TerminalCaps.h"
#include "pty/VirtualScreen.h"

namespace voska::test {

class WriterTerminal {
public:
    explicit WriterTerminal(const TerminalCaps& caps) : caps_(caps), vt_(caps.height, caps.width) {}

    // As the tty delivers it: a line feed becomes CR LF where it returns the
    // carriage (ONLCR).
    void feed(const std::string& bytes) {
        if (!caps_.lineFeedReturns) {
            vt_.feed(bytes);
            return;
        }
        std::string translated;
        for (char c : bytes) {
            if (c == '\n') translated += '\r';
            translated += c;
        }
        vt_.feed(translated);
    }

    const pty::VirtualScreen& vt() const { return vt_; }

    // A terminal of the screen's size that scrolls when its bottom-right
    // cell is written, and can neither turn its margins off nor insert: the
    // writer leaves that cell as it was.
    static bool leavesBottomRight(const TerminalCaps& caps) {
        const bool scrolls = caps.autoMargins && !caps.eatNewlineGlitch && caps.width == Screen::Columns &&
                             caps.height == Screen::Rows;
        const bool margins = !caps[Cap("rmam")].empty() && !caps[Cap("smam")].empty();
        const bool inserts = !caps[Cap("ich1")].empty() || !caps[Cap("ich")].empty() ||
                             (!caps[Cap("smir")].empty() && !caps[Cap("rmir")].empty());
        return scrolls && !margins && !inserts;
    }

    // The first place where the terminal does not show `screen` with the
    // cursor at (row, column), in words; empty when it does. Cells outside
    // the screen (a larger terminal) must stay blank in the normal colours.
    std::string differenceFrom(const Screen& screen, int row, int column) const {
        const bool skipBottomRight = leavesBottomRight(caps_);
        for (int r = 0; r < vt_.rows(); ++r) {
            for (int c = 0; c < vt_.columns(); ++c) {
                if (skipBottomRight && r == Screen::Rows - 1 && c == Screen::Columns - 1) continue;
                const pty::Cell shown = vt_.cell(r, c).value_or(pty::Cell{});
                const std::u32string text = shown.text.empty() ? U" " : shown.text;
                const bool inside = r < Screen::Rows && c < Screen::Columns;
                const Cell wanted = inside ? screen.at(r, c) : Cell{' ', 7};
                const char32_t glyph = caps_.utf8 ? cp437ToUnicode(wanted.ch) : cp437ToAscii(wanted.ch);
                const CellStyle style = inside ? cellStyle(wanted.attr, caps_.depth) : CellStyle{};
                const bool extra = shown.pen.underline || shown.pen.italic || shown.pen.blink;
                if (text.size() != 1 || extra || !showsSame(text[0], styleOf(shown.pen), glyph, style)) {
                    return "cell " + std::to_string(r) + "," + std::to_string(c) + " shows '" + pty::toUtf8(text) +
                           "' fg " + std::to_string(shown.pen.fg) + " bg " + std::to_string(shown.pen.bg) +
                           (shown.pen.bold ? " bold" : "") + (shown.pen.reverse ? " reverse" : "") + ", not byte " +
                           std::to_string(wanted.ch) + " attr " + std::to_string(wanted.attr);
                }
            }
        }
        if (vt_.cursorRow() != row || vt_.cursorColumn() != column) {
            return "cursor at " + std::to_string(vt_.cursorRow()) + "," + std::to_string(vt_.cursorColumn()) +
                   ", not " + std::to_string(row) + "," + std::to_string(column);
        }
        return {};
    }

    // Empty when the terminal's pen is the one the writer says it left.
    std::string penDifference(const CellWriter::Pen& pen) const {
        if (!pen) return "the writer lost the pen";
        const pty::Pen shown = vt_.pen();
        const CellStyle wanted = *pen < 0 ? CellStyle{} : cellStyle(static_cast<std::uint8_t>(*pen), caps_.depth);
        if (styleOf(shown) == wanted && !shown.underline && !shown.italic && !shown.blink) return {};
        return "pen fg " + std::to_string(shown.fg) + " bg " + std::to_string(shown.bg) + (shown.bold ? " bold" : "") +
               (shown.reverse ? " reverse" : "") + ", not that of attr " + std::to_string(*pen);
    }

    static CellStyle styleOf(const pty::Pen& pen) { return {pen.fg, pen.bg, pen.bold, pen.reverse}; }

private:
    TerminalCaps caps_;
    pty::VirtualScreen vt_;
};

}  // namespace voska::test
