#include "console/posix/PosixSignals.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "system/posix/EndingSignals.h"

namespace voska {

namespace {

// What the handlers need. A handler can reach nothing but globals, so these
// are the backend's mutable globals; the rescue's bytes are written only
// while it is disarmed.
struct RescueState {
    std::atomic<bool> exists{false};
    std::atomic<bool> armed{false};
    int inFd = -1;
    int outFd = -1;
    termios userMode{};
    char leave[2048]{};
    std::size_t leaveLength = 0;
};

RescueState rescue;
volatile std::sig_atomic_t resizedFlag = 0;
volatile std::sig_atomic_t stopFlag = 0;
volatile std::sig_atomic_t continuedFlag = 0;

constexpr std::size_t SignalStackSize = 64 * 1024;

// Held back outside the backend's wait, so that they never come in the
// middle of an update.
constexpr int NotedSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};

// Writes only while the terminal takes bytes without waiting: a terminal
// whose output is stopped (Ctrl+S, a stalled link) must not keep a dying
// program alive. One byte at a time, since a terminal that has room at all
// has room for one; the descriptor's own flags are the user's shell's too,
// so they stay as they are.
void writeWhatFits(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        pollfd out{fd, POLLOUT, 0};
        if (poll(&out, 1, 0) != 1 || (out.revents & POLLOUT) == 0) return;
        const ssize_t written = write(fd, data, 1);
        if (written < 0 && errno == EINTR) continue;
        if (written != 1) return;
        ++data;
        --length;
    }
}

// Only async-signal-safe calls: tcgetpgrp, getpgrp, poll, write, tcsetattr,
// sigaction, raise, sigprocmask, _exit.
extern "C" void onFatalSignal(int signo) {
    // In the background the terminal belongs to another program (the
    // shell); touching it would stop this one instead of ending it.
    if (rescue.armed.exchange(false) && inTerminalForeground(rescue.inFd)) {
        writeWhatFits(rescue.outFd, rescue.leave, rescue.leaveLength);
        tcsetattr(rescue.inFd, TCSANOW, &rescue.userMode);
    }
    // Every accepted entry is already in the file; Ctrl+C just ends.
    if (signo == SIGINT) _exit(130);
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signo, &defaultAction, nullptr);
    raise(signo);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signo);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    _exit(128 + signo);  // not reached: the default action has ended the process
}

extern "C" void onNotedSignal(int signo) {
    if (signo == SIGWINCH) resizedFlag = 1;
    if (signo == SIGTSTP) stopFlag = 1;
    if (signo == SIGCONT) continuedFlag = 1;
}

// The signals that end the process, other than the two that are ignored.
std::vector<int> fatalSignals() {
    std::vector<int> list = endingSignals();
    std::erase_if(list, [](int signo) { return signo == SIGPIPE || signo == SIGXFSZ; });
    return list;
}

}  // namespace

bool inTerminalForeground(int fd) {
    const pid_t group = tcgetpgrp(fd);
    if (group < 0) return errno == ENOTTY;
    return group == getpgrp();
}

PosixSignals::PosixSignals(int inFd, int outFd, const termios& userMode)
    : signalStack_(std::make_unique_for_overwrite<char[]>(SignalStackSize)) {
    if (rescue.exists.exchange(true)) throw std::logic_error("only one PosixSignals may exist");
    rescue.inFd = inFd;
    rescue.outFd = outFd;
    rescue.userMode = userMode;

    stack_t stack{};
    stack.ss_sp = signalStack_.get();
    stack.ss_size = SignalStackSize;
    sigaltstack(&stack, &previousStack_);

    sigset_t noted;
    sigemptyset(&noted);
    for (int signo : NotedSignals) sigaddset(&noted, signo);
    sigprocmask(SIG_BLOCK, &noted, &savedMask_);
    waitMask_ = savedMask_;
    for (int signo : NotedSignals) sigdelset(&waitMask_, signo);

    const auto install = [&](int signo, void (*handler)(int), bool keepIgnored) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_ONSTACK;
        struct sigaction before {};
        sigaction(signo, &action, &before);
        // A signal ignored from the start (nohup, a job without job
        // control) stays ignored, as the user asked.
        if (keepIgnored && before.sa_handler == SIG_IGN) {
            sigaction(signo, &before, nullptr);
            return;
        }
        changed_.push_back(signo);
        if (before.sa_handler != SIG_DFL) previous_.emplace_back(signo, before);
    };
    const std::vector<int> fatal = fatalSignals();
    changed_.reserve(fatal.size() + std::size(NotedSignals) + 2);
    for (int signo : fatal) install(signo, onFatalSignal, true);
    for (int signo : NotedSignals) install(signo, onNotedSignal, signo == SIGTSTP);
    // A write to a file past `ulimit -f`, or to a closed pipe, fails with
    // its error instead of ending the program.
    install(SIGXFSZ, SIG_IGN, false);
    install(SIGPIPE, SIG_IGN, false);
}

PosixSignals::~PosixSignals() {
    disarm();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int signo : changed_) {
        const auto earlier = std::find_if(previous_.begin(), previous_.end(),
                                          [signo](const auto& entry) { return entry.first == signo; });
        sigaction(signo, earlier == previous_.end() ? &byDefault : &earlier->second, nullptr);
    }
    sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
    sigaltstack(&previousStack_, nullptr);
    resizedFlag = 0;
    stopFlag = 0;
    continuedFlag = 0;
    rescue.exists = false;
}

void PosixSignals::arm(std::string_view leaveSequence) {
    rescue.armed = false;
    rescue.leaveLength = std::min(leaveSequence.size(), sizeof rescue.leave);
    std::memcpy(rescue.leave, leaveSequence.data(), rescue.leaveLength);
    rescue.armed = true;
}

void PosixSignals::disarm() { rescue.armed = false; }

// The noted signals are blocked here, so the flags cannot change under us.
SignalEvents PosixSignals::take() {
    SignalEvents events{resizedFlag != 0, stopFlag != 0, continuedFlag != 0};
    resizedFlag = 0;
    stopFlag = 0;
    continuedFlag = 0;
    return events;
}

void PosixSignals::stopProcess() {
    struct sigaction stopByDefault {};
    stopByDefault.sa_handler = SIG_DFL;
    sigemptyset(&stopByDefault.sa_mask);
    struct sigaction own {};
    sigaction(SIGTSTP, &stopByDefault, &own);
    // SIGCONT is let through too, so that its handler has run by the time
    // raise returns and it does not come again at the next wait.
    sigset_t letThrough;
    sigemptyset(&letThrough);
    sigaddset(&letThrough, SIGTSTP);
    sigaddset(&letThrough, SIGCONT);
    sigset_t before;
    sigprocmask(SIG_UNBLOCK, &letThrough, &before);
    raise(SIGTSTP);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(SIGTSTP, &own, nullptr);
    stopFlag = 0;
    continuedFlag = 0;
}

}  // namespace voska
