#pragma once

#include <csignal>
#include <string_view>
#include <vector>

#include <termios.h>

namespace voska {

// Puts the terminal back as it was when the program is ended by a signal:
// Ctrl+C (which then exits with status 130), kill, hangup, Ctrl+\, and the
// signals of a crash, which go on to their default action so that the exit
// status and any core dump stay true. Only one may exist at a time.
class TerminalRescue {
public:
    // Saves the mode of the terminal on ttyFd and catches the signals.
    explicit TerminalRescue(int ttyFd);
    // Puts back the handlers there were before.
    ~TerminalRescue();
    TerminalRescue(const TerminalRescue&) = delete;
    TerminalRescue& operator=(const TerminalRescue&) = delete;

    // From now on a signal writes resetSequence (which undoes what curses
    // did to the screen) and restores the saved mode. May be called again
    // with a new sequence.
    void arm(std::string_view resetSequence);
    // The terminal has been restored the ordinary way.
    void disarm();

private:
    static constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
    struct sigaction previous_[std::size(Signals)]{};
    stack_t previousStack_{};
    // A stack of its own, so that a stack overflow can still be handled.
    std::vector<char> signalStack_;
};

}  // namespace voska
