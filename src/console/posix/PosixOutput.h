#pragma once

#include <optional>
#include <string>

#include "console/CellWriter.h"
#include "console/Screen.h"
#include "console/TerminalCaps.h"
#include "console/posix/TerminalDescription.h"

namespace voska {

// The terminal's output: every update as one write, worked out by the cell
// writer from the screen the terminal shows and the one it must show; the
// size notice while the terminal is smaller than the screen.
class PosixOutput {
public:
    PosixOutput(int fd, const TerminalCaps& caps);

    // Makes the terminal show the screen with the cursor at (row, column);
    // while the terminal is too small, only keeps it for later.
    void show(const Screen& screen, int row, int column);
    // Keeps the screen for a later redraw without writing anything: the
    // terminal is not the program's at the moment.
    void hold(const Screen& screen, int row, int column);
    // The terminal has a new size: the screen again in full, or the notice.
    void resize(TerminalSize size);
    // The terminal may show anything (after a resume): the screen again in
    // full, or the notice.
    void redraw();
    bool tooSmall() const { return caps_.width < Screen::Columns || caps_.height < Screen::Rows; }
    const TerminalCaps& caps() const { return caps_; }

    // The rows of the screen up to the last that is not blank, as lines of
    // text in white for the normal screen, each with the colour reset
    // before its newline: what stays visible after the program.
    std::string closingText(const Screen& screen) const;

private:
    void repaint();
    // Draws target as an update from what is shown; false when the writer
    // cannot draw on this terminal.
    bool update(const Screen& target, int row, int column);
    void drawNotice();
    void send(const std::string& bytes) const;

    int fd_;
    TerminalCaps caps_;
    std::optional<CellWriter> writer_;
    CellWriter::Pen pen_;
    // The screen the program asked for, and the one the terminal was last
    // brought to.
    std::optional<Screen> wanted_;
    int wantedRow_ = 0;
    int wantedColumn_ = 0;
    Screen shown_;
    int shownRow_ = 0;
    int shownColumn_ = 0;
    bool drawn_ = false;  // the terminal shows shown_ with its cursor
    bool noticeShown_ = false;
};

}  // namespace voska
