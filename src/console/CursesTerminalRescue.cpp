#include "console/CursesTerminalRescue.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace voska {

namespace {

// What a signal handler needs. A handler can reach nothing but globals, so
// this is the program's one mutable global; it is written only while the
// rescue is disarmed.
struct RescueState {
    std::atomic<bool> exists{false};
    std::atomic<bool> armed{false};
    int fd = -1;
    termios savedMode{};
    char reset[1024]{};
    std::size_t resetLength = 0;
};

RescueState rescue;

void writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Only async-signal-safe calls: write, tcsetattr, sigaction, raise, _exit.
extern "C" void onFatalSignal(int signal) {
    if (rescue.armed.exchange(false)) {
        writeAll(rescue.fd, rescue.reset, rescue.resetLength);
        tcsetattr(rescue.fd, TCSANOW, &rescue.savedMode);
    }
    // Every accepted entry is already in the file; Ctrl+C just ends.
    if (signal == SIGINT) _exit(130);
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    // Still blocked in here: delivered with the default action as the
    // handler returns (a crash re-faults on the same instruction anyway).
    raise(signal);
}

}  // namespace

TerminalRescue::TerminalRescue(int ttyFd) : signalStack_(64 * 1024) {
    if (rescue.exists.exchange(true)) throw std::logic_error("only one TerminalRescue may exist");
    rescue.fd = ttyFd;
    tcgetattr(ttyFd, &rescue.savedMode);

    stack_t stack{};
    stack.ss_sp = signalStack_.data();
    stack.ss_size = signalStack_.size();
    sigaltstack(&stack, &previousStack_);

    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &action, &previous_[i]);
}

TerminalRescue::~TerminalRescue() {
    disarm();
    for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &previous_[i], nullptr);
    sigaltstack(&previousStack_, nullptr);
    rescue.exists = false;
}

void TerminalRescue::arm(std::string_view resetSequence) {
    rescue.armed = false;
    rescue.resetLength = std::min(resetSequence.size(), sizeof rescue.reset);
    std::memcpy(rescue.reset, resetSequence.data(), rescue.resetLength);
    rescue.armed = true;
}

void TerminalRescue::disarm() { rescue.armed = false; }

}  // namespace voska
