/*
 * Runs a program on the slave side of a pseudo-terminal and drives it from the master side. The
 * constructor opens the pair, saves the terminal settings and forks; the child prepares itself in
 * runChild() and becomes the program. The parent then writes input and reads output through the
 * non-blocking master, and uses the slave it keeps open to ask for settings and queued input. The
 * end is collected once by waitpid, in kill() or exitStatus(), and record() keeps it in status_
 * for every later question.
 */
#include "pty/PtyProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace voska::pty {

namespace {

// Variables that would tell the program a size other than the terminal's.
constexpr const char* SizeVariables[] = {"LINES", "COLUMNS", "TMUX"};

// A map keyed by name lets a later assignment replace an earlier one. The caller's changes go in
// last, so they win even over TERM and LC_ALL; a nullopt stays in the map but is left out of the
// result.
std::vector<std::string> childEnvironment(const ProcessOptions& options) {
    EnvironmentChanges vars;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const auto eq = entry.find('=');
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const char* name : SizeVariables) vars.erase(name);
    vars.erase("LANG");
    vars["LC_ALL"] = "C.UTF-8";
    vars["TERM"] = options.term;
    for (const auto& [name, value] : options.environment) vars[name] = value;
    std::vector<std::string> result;
    for (const auto& [name, value] : vars) {
        if (value) result.push_back(name + "=" + *value);
    }
    return result;
}

// Runs in the child after the fork and ends in exec or _exit. A failed step shows to the parent as
// an ordinary exit code: 126 for the folder, 124 for the file size limit, 127 for a program that
// could not be started.
[[noreturn]] void runChild(const ProcessOptions& options, std::vector<std::string> env) {
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) _exit(126);
    // A program that a test ends by a signal leaves no core file behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (options.fileSizeLimit) {
        const auto limit = static_cast<rlim_t>(*options.fileSizeLimit);
        const rlimit fileSize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(124);
    }
    // An ignored signal stays ignored across exec, while a handler would be reset.
    for (int signo : options.ignoredSignals) ::signal(signo, SIG_IGN);
    std::vector<std::string> args = options.command;
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change until exec has copied
    // them.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The signal mask passes through fork and exec, so a signal blocked in the parent would stay
    // blocked in the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

winsize windowSize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    return size;
}

}  // namespace

std::string ExitStatus::describe() const {
    return exited ? "exit code " + std::to_string(code)
                  : "signal " + std::to_string(code) + " (" + strsignal(code) + ")";
}

PtyProcess::Descriptor::~Descriptor() { close(); }

// Setting -1 makes a second close harmless, as when the destructor follows hangUp(); the number
// may by then belong to another file.
void PtyProcess::Descriptor::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// If this throws, ~PtyProcess does not run, but the two Descriptor members still close what was
// opened.
PtyProcess::PtyProcess(const ProcessOptions& options) {
    if (options.command.empty()) throw std::invalid_argument("PtyProcess: no program to run");
    winsize size = windowSize(options.rows, options.columns);
    if (::openpty(master_.out(), slave_.out(), nullptr, nullptr, &size) != 0) {
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    }
    ::tcgetattr(slave_.get(), &initial_);
    std::vector<std::string> env = childEnvironment(options);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        ::close(master_.get());
        // Starts a new session with the slave as its controlling terminal and as standard input,
        // output and error.
        if (::login_tty(slave_.get()) != 0) _exit(125);
        runChild(options, std::move(env));
    }
    ::fcntl(master_.get(), F_SETFL, ::fcntl(master_.get(), F_GETFL) | O_NONBLOCK);
}

PtyProcess::~PtyProcess() { kill(); }

void PtyProcess::kill() {
    // Once status_ is set the child has been reaped and its pid may be reused, so nothing may be
    // sent to it.
    if (pid_ <= 0 || status_) return;
    ::kill(pid_, SIGKILL);
    int raw = 0;
    if (::waitpid(pid_, &raw, 0) == pid_) record(raw);
}

// A full queue makes the non-blocking write fail with EAGAIN; whileFull then runs and the rest is
// tried again. There is no time limit, so a caller that wants to give up must throw from
// whileFull.
void PtyProcess::send(std::string_view bytes, const std::function<void()>& whileFull) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_.get(), bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            throw std::runtime_error(std::string("write to pty: ") + std::strerror(errno));
        } else {
            whileFull();
        }
    }
}

void PtyProcess::reply(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_.get(), bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Only the first wait is bounded by timeoutMs; after it, pieces are read until none is left. The
// buffer is reused, so sink must copy what it wants to keep.
void PtyProcess::read(int timeoutMs, const std::function<void(std::string_view)>& sink) {
    pollfd pfd{master_.get(), POLLIN, 0};
    if (::poll(&pfd, 1, timeoutMs) <= 0) return;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(master_.get(), buffer, sizeof buffer);
        if (n <= 0) break;
        sink(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
}

// The kernel hands a pty's output to the master side asynchronously, so the
// last bytes of a program that has ended may not be readable yet. A marker
// written to the slave after the end queues behind them: once it is read,
// everything the program wrote has been read.
std::string PtyProcess::readAfterExit(std::chrono::milliseconds bound) {
    static constexpr std::string_view Marker = "\x1b]7777;end of output\x07";
    std::string pending;
    if (::write(slave_.get(), Marker.data(), Marker.size()) != static_cast<ssize_t>(Marker.size())) return pending;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd pfd{master_.get(), POLLIN, 0};
        // Short waits let the deadline be checked even when nothing arrives.
        if (::poll(&pfd, 1, 50) <= 0) continue;
        char buffer[16384];
        const ssize_t n = ::read(master_.get(), buffer, sizeof buffer);
        if (n > 0) pending.append(buffer, static_cast<std::size_t>(n));
        // The whole text is searched because the marker may be split between two reads. If the
        // deadline passes first, what has arrived is returned.
        if (const auto at = pending.find(Marker); at != std::string::npos) {
            pending.erase(at, Marker.size());
            break;
        }
    }
    return pending;
}

std::size_t PtyProcess::inputQueued() const {
    int queued = 0;
    if (::ioctl(slave_.get(), FIONREAD, &queued) != 0) return 0;
    return static_cast<std::size_t>(queued);
}

void PtyProcess::resize(int rows, int columns) {
    const winsize size = windowSize(rows, columns);
    ::ioctl(master_.get(), TIOCSWINSZ, &size);
    ::kill(pid_, SIGWINCH);
}

void PtyProcess::signal(int signo) { ::kill(pid_, signo); }

void PtyProcess::writeToTerminal(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(slave_.get(), bytes.data(), bytes.size());
        if (n <= 0) throw std::runtime_error(std::string("write to the terminal: ") + std::strerror(errno));
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// On the terminal's own side: Linux takes a flow stop on the master side
// as one of the master's output, not of the program's.
void PtyProcess::stopOutput(bool stopped) {
    if (::tcflow(slave_.get(), stopped ? TCOOFF : TCOON) != 0) {
        throw std::runtime_error(std::string("tcflow: ") + std::strerror(errno));
    }
}

// Afterwards the descriptor is -1: send() throws, while poll skips it, so read() waits out its
// timeout and returns.
void PtyProcess::hangUp() { master_.close(); }

void PtyProcess::record(int raw) {
    if (WIFEXITED(raw)) {
        status_ = ExitStatus{true, WEXITSTATUS(raw)};
    } else if (WIFSIGNALED(raw)) {
        status_ = ExitStatus{false, WTERMSIG(raw)};
    }
}

// A child can be reaped only once, so the stored status is returned before waitpid is asked again.
// WNOHANG gives 0 while the program runs, which becomes nullopt.
std::optional<ExitStatus> PtyProcess::exitStatus() {
    if (status_) return status_;
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) != pid_) return std::nullopt;
    record(raw);
    return status_;
}

termios PtyProcess::currentSettings() const {
    termios now{};
    ::tcgetattr(slave_.get(), &now);
    return now;
}

}  // namespace voska::pty
