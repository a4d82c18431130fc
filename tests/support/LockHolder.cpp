/*
 * Takes a whole-file write lock in a forked child, so that its holder is a process other than the
 * test. The constructor waits for the child's one-byte report over a pipe; the child then sleeps
 * until it is killed or its time is up. anotherProcessCanLock makes the same attempt in a
 * short-lived child that answers by its exit status.
 */
#include "support/LockHolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace voska::test {

namespace {

// In the child: whether the whole file's write lock could be taken.
bool lockWhole(const std::string& path) {
    // Left open on return: the lock lasts until the last descriptor of this open file description
    // closes, which happens when the child ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // The zeroed start and length cover the file from its first byte to its end, however far it
    // grows.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

int waitFor(int pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

LockHolder::LockHolder(const std::string& path, std::optional<std::chrono::milliseconds> holdFor) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(ready[0]);
        const char took = lockWhole(path) ? '1' : '0';
        if (::write(ready[1], &took, 1) != 1) ::_exit(1);
        if (!holdFor) {
            // Until the holder's destructor ends it.
            for (;;) ::pause();
        }
        // nanosleep wants seconds and the remaining nanoseconds apart: 1500 ms becomes 1 s and
        // 500000000 ns.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*holdFor);
        timespec pause{static_cast<time_t>(seconds.count()),
                       static_cast<long>(std::chrono::nanoseconds(*holdFor - seconds).count())};
        while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    // Keeps this value if the child ends without reporting, as read then meets the end of the
    // pipe. That needs the parent's own write end closed first.
    char took = '0';
    while (::read(ready[0], &took, 1) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    holds_ = took == '1';
}

// Ends the process, and with it its lock; returns once it has ended.
LockHolder::~LockHolder() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitFor(pid_);
    }
}

bool anotherProcessCanLock(const std::string& path) {
    const int pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) ::_exit(lockWhole(path) ? 0 : 1);
    const int status = waitFor(pid);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace voska::test
