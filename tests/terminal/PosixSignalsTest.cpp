// The backend's signal handling gives back the actions it found.
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include "console/posix/PosixSignals.h"

using namespace voska;

namespace {

// Does nothing; the test needs only an address that it can recognise.
void userHandler(int) {}

struct sigaction actionOf(int signo) {
    struct sigaction action {};
    // A null new action makes this a pure query.
    sigaction(signo, nullptr, &action);
    return action;
}

void setAction(int signo, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Marks the mask, so that the test can tell a restored action from one with only its handler
    // put back.
    sigaddset(&action.sa_mask, SIGALRM);
    action.sa_flags = flags;
    sigaction(signo, &action, nullptr);
}

}  // namespace

TEST(PosixSignals, TheActionsFoundAreBackAfterwards) {
    // Three kinds of starting action are covered: a handler with a flag and a mask, an ignored
    // signal, and the default.
    setAction(SIGUSR1, userHandler, SA_RESTART);
    setAction(SIGHUP, SIG_IGN, 0);
    setAction(SIGTERM, SIG_DFL, 0);
    setAction(SIGPIPE, SIG_DFL, 0);
    {
        const termios mode{};
        // The actions are replaced while this object lives, so the checks on them stand within the
        // block and those on their return after it.
        const PosixSignals signals(STDIN_FILENO, STDOUT_FILENO, mode);
        EXPECT_NE(actionOf(SIGUSR1).sa_handler, userHandler);
        EXPECT_NE(actionOf(SIGTERM).sa_handler, SIG_DFL);
        EXPECT_EQ(actionOf(SIGPIPE).sa_handler, SIG_IGN);
        EXPECT_EQ(actionOf(SIGHUP).sa_handler, SIG_IGN) << "ignored from the start, it stays ignored";
    }
    const struct sigaction user = actionOf(SIGUSR1);
    EXPECT_EQ(user.sa_handler, userHandler);
    EXPECT_EQ(user.sa_flags & SA_RESTART, SA_RESTART);
    EXPECT_TRUE(sigismember(&user.sa_mask, SIGALRM));
    EXPECT_EQ(actionOf(SIGHUP).sa_handler, SIG_IGN);
    EXPECT_EQ(actionOf(SIGTERM).sa_handler, SIG_DFL);
    EXPECT_EQ(actionOf(SIGPIPE).sa_handler, SIG_DFL);
    // Not set by this test beforehand, so the default expected here is the action the signal
    // started with.
    EXPECT_EQ(actionOf(SIGRTMIN).sa_handler, SIG_DFL);
    // Actions belong to the whole process and would carry over into later tests; SIGTERM and
    // SIGPIPE are at their defaults already.
    setAction(SIGUSR1, SIG_DFL, 0);
    setAction(SIGHUP, SIG_DFL, 0);
}
