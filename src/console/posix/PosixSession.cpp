/*
 * Switches the terminal between the user's mode and the editor's, keeping the signal handling
 * armed only while the editor's is active. start and stop mirror each other, and suspend is a stop
 * that leaves a resume pending until the process is in the foreground again.
 */
#include "console/posix/PosixSession.h"

#include "console/posix/FullWrite.h"

namespace voska {

termios editorMode(const termios& user) {
    termios mode = user;
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON);
    mode.c_lflag |= ISIG;  // Ctrl+C and Ctrl+Z stay signals
    mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);  // Enter arrives as 13
    mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    // A read returns as soon as one byte is there, with no timer.
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

PosixSession::PosixSession(int inFd, int outFd, const termios& userMode)
    : in_(inFd),
      out_(outFd),
      userMode_(userMode),
      editorMode_(editorMode(userMode_)),
      signals_(inFd, outFd, userMode_) {}

PosixSession::~PosixSession() { stop(); }

void PosixSession::setSequences(std::string enter, std::string leave) {
    enter_ = std::move(enter);
    leave_ = std::move(leave);
    if (active_) signals_.arm(leave_);
}

void PosixSession::start() {
    tcsetattr(in_, TCSANOW, &editorMode_);
    writeFully(out_, enter_);
    active_ = true;
    signals_.arm(leave_);
}

void PosixSession::stop() {
    // Makes a second stop harmless, such as the destructor's after an explicit one.
    if (!active_) return;
    signals_.disarm();
    active_ = false;
    // From the background the terminal belongs to another job, so neither the sequence nor the
    // mode is sent.
    if (!inTerminalForeground(in_)) return;
    writeFully(out_, leave_);
    tcsetattr(in_, TCSANOW, &userMode_);
}

SignalEvents PosixSession::takeEvents() {
    const SignalEvents events = signals_.take();
    if (events.continued) resumePending_ = true;
    return events;
}

void PosixSession::suspend() {
    stop();
    signals_.stopProcess();
    resumePending_ = true;
}

bool PosixSession::resumeIfForeground() {
    // In the background the pending flag stays set, so a later call can still resume.
    if (!resumePending_ || !inTerminalForeground(in_)) return false;
    resumePending_ = false;
    start();
    return true;
}

}  // namespace voska
