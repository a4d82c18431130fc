// voska-image's streams on POSIX: descriptors, read and write, fdatasync,
// and rename over the old file.
#include "cli/SystemIo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

#include "system/posix/EndingSignals.h"

namespace voska::cli {

namespace {

std::optional<FileIdentity> regular(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<FileIdentity> regularDescriptor(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return regular(st);
}

Received readAll(int fd, std::size_t limit) {
    Received result;
    char buffer[65536];
    for (;;) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - result.bytes.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = errno;
            break;
        }
        if (n == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(n));
        if (result.bytes.size() > limit) {
            result.bytes.resize(limit);
            result.cut = true;
            break;
        }
    }
    return result;
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Files that cannot be synced (a pipe, a terminal, a device) need not be.
int sync(int fd) {
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) return errno;
    return 0;
}

// The descriptor a name stands for: /dev/stdout, /dev/fd/N, /proc/self/fd/N.
std::optional<int> descriptorNamed(const std::string& name) {
    if (name == "/dev/stdin") return 0;
    if (name == "/dev/stdout") return 1;
    if (name == "/dev/stderr") return 2;
    for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9) continue;
        int fd = 0;
        for (std::size_t i = prefix.size(); i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') return std::nullopt;
            fd = fd * 10 + (name[i] - '0');
        }
        return fd;
    }
    return std::nullopt;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary file, for the signal handlers: removed when a signal ends
// the program before it is renamed into place.
char PendingTemporary[PATH_MAX + 1];
volatile sig_atomic_t HavePending = 0;

// The signals whose handler removes the temporary file: every one that ends
// the program but SIGXFSZ, which is ignored from the start (a write past the
// size limit fails and is told instead), and SIGKILL, which no handler sees.
sigset_t endingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : endingSignals()) {
        if (signal != SIGXFSZ) sigaddset(&set, signal);
    }
    return set;
}

extern "C" void removePendingAndEnd(int signal) {
    if (HavePending) ::unlink(PendingTemporary);
    // Then ended by the signal, as it would have been.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Once a run, at the first temporary file, and kept: with nothing pending
// the handler ends the program as the default action would. A signal the
// program was started to ignore (nohup) stays ignored.
void installHandlers(const sigset_t& ending) {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = removePendingAndEnd;
    action.sa_mask = ending;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&ending, signal) != 1) continue;
        struct sigaction before {};
        ::sigaction(signal, &action, &before);
        // The signals are blocked meanwhile, so one that comes now waits
        // for the action that stays, and an ignored one is dropped.
        if (before.sa_handler == SIG_IGN) ::sigaction(signal, &before, nullptr);
    }
}

// The temporary file made and noted for the handlers at once: a signal
// between the two would leave it behind. Its descriptor, or -1 with errno.
int makePendingTemporary(std::string& name) {
    // The handlers' copy of the name has room for any the system takes.
    if (name.size() > PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const sigset_t ending = endingSignalSet();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    installHandlers(ending);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    const int error = errno;
    if (fd >= 0) {
        std::memcpy(PendingTemporary, name.c_str(), name.size() + 1);
        HavePending = 1;
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return fd;
}

// After the rename, or the removal: a signal then has nothing left to do
// but end the program.
void releasePending() { HavePending = 0; }

// Where an output's name leads, the links followed by hand: a descriptor's
// name is written in place wherever in the chain it stands, and a regular
// file is replaced where it lies, the link left as it is.
struct Destination {
    std::string path;                     // past every link
    std::optional<int> descriptor;        // the descriptor a name in the chain stands for
    std::optional<struct stat> existing;  // none: no file there yet
    int error = 0;
};

Destination destinationOf(const std::string& name) {
    Destination to{name, std::nullopt, std::nullopt, 0};
    for (int hop = 0;; ++hop) {
        if (hop > 40) {
            to.error = ELOOP;
            return to;
        }
        if ((to.descriptor = descriptorNamed(to.path))) return to;
        struct stat st {};
        if (::lstat(to.path.c_str(), &st) != 0) {
            if (errno != ENOENT) to.error = errno;
            return to;
        }
        if (!S_ISLNK(st.st_mode)) {
            to.existing = st;
            return to;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(to.path.c_str(), link.data(), link.size());
        if (n < 0) {
            to.error = errno;
            return to;
        }
        link.resize(static_cast<std::size_t>(n));
        to.path = link.starts_with('/') ? link : folderOf(to.path) + "/" + link;
    }
}

// The temporary file's name, for mkostemp to fill in: hidden, beside the
// file it is to replace.
std::string temporaryBeside(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "." + base + ".voska-XXXXXX";
}

// The new file takes the old one's mode and, where allowed, its owner; one
// where there was no file, the mode the umask leaves.
void takeModeOf(int fd, const std::optional<struct stat>& existing) {
    if (!existing) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        // Refused to anyone but the superuser: the new file is then the
        // writer's own, with the old mode.
    }
    ::fchmod(fd, existing->st_mode & 07777);
}

}  // namespace

void failWritesPastTheSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

std::optional<FileIdentity> regularFileAt(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return std::nullopt;
    return regular(st);
}

std::optional<FileIdentity> regularStandardInput() { return regularDescriptor(STDIN_FILENO); }
std::optional<FileIdentity> regularStandardOutput() { return regularDescriptor(STDOUT_FILENO); }

Received readNamedFile(const std::string& name, std::size_t limit) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {{}, false, errno};
    Received result = readAll(fd, limit);
    ::close(fd);
    return result;
}

Received readStandardInput(std::size_t limit) { return readAll(STDIN_FILENO, limit); }

int writeStandardOutput(std::string_view bytes) { return writeAll(STDOUT_FILENO, bytes); }

int closeStandardOutput() { return ::close(STDOUT_FILENO) != 0 && errno != EINTR ? errno : 0; }

struct OutputFile::State {
    int fd = -1;
    std::string target;     // the name renamed over; empty when written in place
    std::string temporary;  // the file written, while it is not in place
    std::optional<std::string> refusingFolder;
};

OutputFile::OutputFile() : state_(std::make_unique<State>()) {}

OutputFile::~OutputFile() {
    if (state_->fd >= 0) ::close(state_->fd);
    if (!state_->temporary.empty()) {
        ::unlink(state_->temporary.c_str());
        releasePending();
    }
}

int OutputFile::open(const std::string& name) {
    const Destination to = destinationOf(name);
    if (to.error != 0) return to.error;
    if (to.descriptor) {
        state_->fd = ::fcntl(*to.descriptor, F_DUPFD_CLOEXEC, 3);
        return state_->fd < 0 ? errno : 0;
    }
    if (to.existing && !S_ISREG(to.existing->st_mode)) {
        state_->fd = ::open(to.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        return state_->fd < 0 ? errno : 0;
    }
    std::string temporary = temporaryBeside(to.path);
    state_->fd = makePendingTemporary(temporary);
    if (state_->fd < 0) {
        const int error = errno;
        state_->refusingFolder = folderOf(to.path);
        return error;
    }
    state_->temporary = temporary;
    state_->target = to.path;
    takeModeOf(state_->fd, to.existing);
    return 0;
}

std::optional<std::string> OutputFile::refusingFolder() const { return state_->refusingFolder; }

int OutputFile::write(std::string_view bytes) { return writeAll(state_->fd, bytes); }

int OutputFile::commit() {
    int error = sync(state_->fd);
    if (::close(state_->fd) != 0 && error == 0 && errno != EINTR) error = errno;
    state_->fd = -1;
    if (state_->temporary.empty()) return error;
    if (error == 0 && ::rename(state_->temporary.c_str(), state_->target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(state_->temporary.c_str());
    state_->temporary.clear();
    releasePending();
    return error;
}

}  // namespace voska::cli

namespace voska::cli {

std::vector<std::string> programArguments(int argc, char** argv) { return {argv, argv + argc}; }

std::string messageLines(std::string_view text) { return std::string(text); }

}  // namespace voska::cli
