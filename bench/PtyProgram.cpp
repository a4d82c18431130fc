#include "PtyProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace voska::bench {

namespace {

// How long the program must stay silent after it blocks, since the kernel
// hands pseudo-terminal output to the master side a moment after write().
constexpr int QuietMs = 15;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

[[noreturn]] void runChild(const ProgramOptions& options) {
    if (::chdir(options.workingDirectory.c_str()) != 0) _exit(126);
    std::vector<std::string> args;
    if (options.straceLog) {
        // Every system call, with the wall-clock time of its entry in
        // microseconds, so that calls can be matched to the keys.
        args = {"strace", "-f", "-qq", "-ttt", "-s", "8", "-o", *options.straceLog, "--"};
    }
    args.push_back(options.program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::unsetenv("LINES");
    ::unsetenv("COLUMNS");
    ::unsetenv("TMUX");
    ::unsetenv("ESCDELAY");
    ::unsetenv("LANG");
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("TERM", options.term.c_str(), 1);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace

PtyProgram::PtyProgram(const ProgramOptions& options)
    : program_(options.program), traced_(options.straceLog.has_value()), terminal_(options.rows, options.columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    }
    child_ = ::fork();
    if (child_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (child_ == 0) {
        ::close(master_);
        if (::login_tty(slave_) != 0) _exit(125);
        runChild(options);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (!traced_) editor_ = child_;
}

PtyProgram::~PtyProgram() {
    stop();
    ::close(master_);
    ::close(slave_);
}

void PtyProgram::stop() {
    if (child_ > 0 && !exited_) {
        ::kill(child_, SIGKILL);
        if (editor_ > 0 && editor_ != child_) ::kill(editor_, SIGKILL);
        int ignored = 0;
        ::waitpid(child_, &ignored, 0);
        exited_ = true;
    }
}

bool PtyProgram::running() {
    if (exited_) return false;
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) == child_) exited_ = true;
    return !exited_;
}

pid_t PtyProgram::editorPid() {
    if (editor_ > 0) return editor_;
    // Under strace the editor is strace's child, once it has exec'd.
    const std::string children =
        readFile("/proc/" + std::to_string(child_) + "/task/" + std::to_string(child_) + "/children");
    std::istringstream list(children);
    pid_t pid = 0;
    while (list >> pid) {
        const std::string exe = readFile("/proc/" + std::to_string(pid) + "/comm");
        if (exe.rfind("voska-editor", 0) == 0) return editor_ = pid;
    }
    return -1;
}

void PtyProgram::send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            throw std::runtime_error(std::string("write to pty: ") + std::strerror(errno));
        } else {
            pump(5);
        }
    }
}

void PtyProgram::pump(int timeoutMs) {
    pollfd pfd{master_, POLLIN, 0};
    if (::poll(&pfd, 1, timeoutMs) <= 0) return;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        outputBytes_ += static_cast<std::size_t>(n);
        recent_.append(buffer, static_cast<std::size_t>(n));
        terminal_.feed(buffer, static_cast<std::size_t>(n));
    }
    const std::string replies = terminal_.takeReplies();
    if (!replies.empty()) send(replies);
}

std::string PtyProgram::takeOutput() {
    std::string out;
    out.swap(recent_);
    return out;
}

bool PtyProgram::waitExit(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pump(10);
    }
    pump(0);
    return true;
}

bool PtyProgram::waitFor(const std::function<bool(const VirtualTerminal&)>& condition,
                         std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        pump(0);
        if (condition(terminal_)) return true;
        if (std::chrono::steady_clock::now() > deadline || !running()) return false;
        pump(5);
    }
}

bool PtyProgram::waitForText(const std::string& text, std::chrono::milliseconds bound) {
    return waitFor(
        [&](const VirtualTerminal& t) {
            const Picture p = t.picture();
            for (int r = 0; r < p.rows; ++r) {
                if (p.rowText(r).find(text) != std::string::npos) return true;
            }
            return false;
        },
        bound);
}

// The editor waits for a key in a blocking read of standard input, or in a
// poll of it without a time limit; /proc shows the call it sleeps in.
bool PtyProgram::blockedReadingTerminal() {
    const pid_t pid = editorPid();
    if (pid <= 0) return false;
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'S') return false;
    std::istringstream call(readFile("/proc/" + std::to_string(pid) + "/syscall"));
    std::string number, first, second, third;
    if (!(call >> number >> first >> second >> third)) return false;
    if (number == "0") return first == "0x0";                                   // read(0, ...)
    if (number == "7") return third == "0xffffffff" || third == "0xffffffffffffffff";  // poll(..., -1)
    if (number == "271") return third == "0x0";                                 // ppoll(..., NULL, ...)
    return false;
}

bool PtyProgram::waitIdle(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        pump(1);
        int queued = 0;
        ::ioctl(slave_, FIONREAD, &queued);
        if (queued == 0 && blockedReadingTerminal()) {
            const std::size_t before = outputBytes_;
            pump(QuietMs);
            pump(0);
            if (outputBytes_ == before && blockedReadingTerminal()) return true;
        }
        if (std::chrono::steady_clock::now() > deadline || !running()) return false;
    }
}

}  // namespace voska::bench
