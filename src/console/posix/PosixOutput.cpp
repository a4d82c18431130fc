/*
 * Keeps two screens: the wanted one, stored on every show, and the one last sent. While drawn_
 * holds, show sends only the difference between them; otherwise, or when the writer gives no
 * update, it repaints in full. A terminal that is too small gets the notice instead, and the
 * wanted screen waits for a resize or redraw. The pen is passed to every writer call, so it
 * carries over from one output to the next.
 */
#include "console/posix/PosixOutput.h"

#include <array>

#include "text/Cp437.h"
#include "console/SizeNotice.h"
#include "console/TerminalColors.h"
#include "console/posix/FullWrite.h"
#include "console/posix/TerminfoExpansion.h"

namespace voska {

namespace {

// The colour of the closing line: white, as the program printed it.
constexpr std::uint8_t ClosingColour = 15;

}  // namespace

// The writer is made from the member caps_, which is declared before it and so is already filled.
PosixOutput::PosixOutput(int fd, const TerminalCaps& caps)
    : fd_(fd), caps_(caps), writer_(std::in_place, caps_, terminfoExpansion) {}

void PosixOutput::show(const Screen& screen, int row, int column) {
    hold(screen, row, column);
    if (tooSmall()) {
        if (!noticeShown_) drawNotice();
        return;
    }
    if (drawn_ && update(screen, row, column)) return;
    repaint();
}

bool PosixOutput::update(const Screen& target, int row, int column) {
    auto bytes = writer_->update(shown_, target, shownRow_, shownColumn_, row, column, pen_);
    // Nothing is recorded as shown here, and show goes on to a full repaint.
    if (!bytes) return false;
    send(*bytes);
    shown_ = target;
    shownRow_ = row;
    shownColumn_ = column;
    return true;
}

void PosixOutput::hold(const Screen& screen, int row, int column) {
    wanted_ = screen;
    wantedRow_ = row;
    wantedColumn_ = column;
}

void PosixOutput::resize(TerminalSize size) {
    caps_.width = size.width;
    caps_.height = size.height;
    // Replaced after the new size is stored and before redraw, which draws with it.
    writer_.emplace(caps_, terminfoExpansion);
    redraw();
}

void PosixOutput::redraw() {
    if (tooSmall()) {
        drawNotice();
    } else {
        repaint();
    }
}

void PosixOutput::repaint() {
    // Cleared first, so that if the writer gives no bytes the next show tries a full repaint
    // again.
    drawn_ = false;
    if (!wanted_) return;  // the first show draws
    auto bytes = writer_->repaint(*wanted_, wantedRow_, wantedColumn_, pen_);
    if (!bytes) return;
    send(*bytes);
    shown_ = *wanted_;
    shownRow_ = wantedRow_;
    shownColumn_ = wantedColumn_;
    drawn_ = true;
    noticeShown_ = false;
}

void PosixOutput::drawNotice() {
    send(writer_->notice(sizeNoticeText(caps_.width, caps_.height), pen_));
    noticeShown_ = true;
    // The notice has replaced the screen, so the next drawing must be a full one.
    drawn_ = false;
}

std::string PosixOutput::closingText(const Screen& screen) const {
    std::array<std::string, Screen::Rows> rows;
    // Stays -1 for a blank screen, which gives empty text. With text in rows 0 and 2 only, three
    // lines come out, the middle one empty.
    int last = -1;
    for (int row = 0; row < Screen::Rows; ++row) {
        std::string text = screen.rowText(row);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
        if (!text.empty()) last = row;
        rows[static_cast<std::size_t>(row)] = std::move(text);
    }
    // Sixteen colours give foreground 15, eight give 7 with bold, and none gives bold alone.
    const CellStyle style = cellStyle(ClosingColour, caps_.depth);
    std::string white;
    if (style.foreground >= 0) white += terminfoExpansion(caps_[Cap("setaf")], style.foreground, 0);
    if (style.bold) white += caps_[Cap("bold")];
    const std::string reset = caps_[Cap("sgr0")] + caps_[Cap("op")];
    std::string out;
    for (int row = 0; row <= last; ++row) {
        const std::string& text = rows[static_cast<std::size_t>(row)];
        if (!text.empty()) out += white + cp437ToTerminalText(text, caps_.utf8) + reset;
        out += '\n';
    }
    return out;
}

void PosixOutput::send(const std::string& bytes) const { writeFully(fd_, bytes); }

}  // namespace voska
