#pragma once

#include <string>

#include <termios.h>

#include "console/posix/PosixSignals.h"

namespace voska {

// The editor's mode of the terminal: the user's with echo and line editing
// off, Enter arriving as 13 and a line feed that only goes down (so that it
// can move the cursor); Ctrl+C and Ctrl+Z keep their meaning, flow control
// stays as the user had it.
termios editorMode(const termios& user);

// The terminal's modes while the editor runs, and every way back to the
// user's: start, stop, the rescue on signals, suspend and resume.
class PosixSession {
public:
    // userMode is the terminal's mode now, on its input side inFd; the
    // sequences go to outFd. Takes the signals.
    PosixSession(int inFd, int outFd, const termios& userMode);
    // Gives the terminal back if it still has the editor's modes.
    ~PosixSession();
    PosixSession(const PosixSession&) = delete;
    PosixSession& operator=(const PosixSession&) = delete;

    // What turns the screen modes on (alternate screen, keypad, cursor) and
    // off again; the new ones count from the next start, or at once for the
    // rescue.
    void setSequences(std::string enter, std::string leave);
    // The editor's mode and the enter sequence.
    void start();
    // The leave sequence and the user's mode (only in the foreground: in the
    // background the terminal is another program's).
    void stop();
    // Whether the terminal has the editor's modes.
    bool active() const { return active_; }

    // Signal events since the last look; a continue asks for a resume.
    SignalEvents takeEvents();
    const sigset_t& waitMask() const { return signals_.waitMask(); }

    // Ctrl+Z: the terminal goes back to the user, the process stops; once
    // continued, a resume is pending.
    void suspend();
    // Starts again when a resume is pending and the process is in the
    // terminal's foreground; true when it did, so that the screen is drawn
    // again.
    bool resumeIfForeground();
    // Continued, but in the background: the terminal must not be touched.
    bool waitingForForeground() const { return resumePending_; }

private:
    int in_;
    int out_;
    termios userMode_{};
    termios editorMode_{};
    std::string enter_;
    std::string leave_;
    bool active_ = false;
    bool resumePending_ = false;
    PosixSignals signals_;
};

}  // namespace voska
