#pragma once

#include <csignal>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <termios.h>

namespace voska {

// What the signals have asked of the backend since it last looked.
struct SignalEvents {
    bool resized = false;         // SIGWINCH
    bool stopRequested = false;   // SIGTSTP (Ctrl+Z)
    bool continued = false;       // SIGCONT, whatever stopped the process
};

// The backend's signal handling. A signal whose default action ends the
// process restores the terminal (only when the program is in the terminal's
// foreground, and never waiting for output) and then ends the program as
// that signal would: SIGINT with exit status 130, the others by the signal
// itself, so that the exit status and any core dump stay true. SIGPIPE and
// SIGXFSZ are ignored, so that a failed write is an error the editors show.
// Resize, stop and continue are held back except inside the backend's wait
// (waitMask), where they only note themselves for the backend to act on.
// Only one may exist at a time.
class PosixSignals {
public:
    // The terminal's input side (inFd) gets userMode back, its output side
    // (outFd) the leave sequence.
    PosixSignals(int inFd, int outFd, const termios& userMode);
    // Puts back the handlers and the signal mask there were before.
    ~PosixSignals();
    PosixSignals(const PosixSignals&) = delete;
    PosixSignals& operator=(const PosixSignals&) = delete;

    // From now on a fatal signal writes leaveSequence (which undoes the
    // backend's screen modes) and restores the user's mode. May be called
    // again with a new sequence.
    void arm(std::string_view leaveSequence);
    // The terminal is in the user's mode: a signal just ends the program.
    void disarm();

    // The program's signal mask with resize, stop and continue let through.
    const sigset_t& waitMask() const { return waitMask_; }
    // The events noted since the last call, which clears them.
    SignalEvents take();
    // Stops the process as Ctrl+Z would without a handler; returns once it
    // is continued.
    void stopProcess();

private:
    // The signals whose handling was changed, and the earlier action of
    // those that did not have the default one (few or none: a whole
    // action is 152 bytes, and this is 70 signals).
    std::vector<int> changed_;
    std::vector<std::pair<int, struct sigaction>> previous_;
    sigset_t savedMask_{};
    sigset_t waitMask_{};
    stack_t previousStack_{};
    // A stack of its own, so that a stack overflow can still be handled;
    // left uninitialised, so that it costs memory only once used.
    std::unique_ptr<char[]> signalStack_;
};

// Whether this process may use the terminal on fd without being stopped
// for it: it is in the terminal's foreground process group, or the terminal
// is not its controlling terminal at all. Async-signal-safe.
bool inTerminalForeground(int fd);

}  // namespace voska
