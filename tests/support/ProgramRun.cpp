#include "support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace voska::test {

namespace {

// In the child: the program with its arguments, or status 127.
[[noreturn]] void execute(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// In the child: every signal's action as a shell starts a program with
// (the default, nothing blocked; the test ignores SIGPIPE for itself), but
// those it is to start ignoring, as nohup does.
void startingSignals(const std::vector<int>& ignored = {}) {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal != SIGKILL && signal != SIGSTOP) ::signal(signal, SIG_DFL);
    }
    for (const int signal : ignored) ::signal(signal, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        // Not inherited past exec: the program's own ends are dup2's copies,
        // and a write end left open there would keep its input from ending.
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void closeRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

}  // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         std::optional<long> fileSizeLimit) {
    RunOptions options;
    options.fileSizeLimit = fileSizeLimit;
    return runProgram(program, args, input, options);
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const RunOptions& options) {
    const std::optional<long>& fileSizeLimit = options.fileSizeLimit;
    // A program that ends before reading all its input must not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    Pipe in, out, err;
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(in.read, STDIN_FILENO);
        ::dup2(out.write, STDOUT_FILENO);
        ::dup2(err.write, STDERR_FILENO);
        if (!options.inputFrom.empty()) {
            const int fd = ::open(options.inputFrom.c_str(), O_RDONLY);
            if (fd < 0) ::_exit(126);
            ::dup2(fd, STDIN_FILENO);
            ::close(fd);
        }
        if (!options.outputTo.empty()) {
            const int fd = ::open(options.outputTo.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd < 0) ::_exit(126);
            ::dup2(fd, STDOUT_FILENO);
            ::close(fd);
        }
        if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) ::_exit(126);
        if (options.withoutPrivileges && ::geteuid() == 0) {
            constexpr uid_t Nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(126);
        }
        startingSignals();
        if (fileSizeLimit) {
            // SIGXFSZ at its default, as under ulimit -f: the program itself
            // must make a write past the limit fail rather than end it.
            const rlimit limit{static_cast<rlim_t>(*fileSizeLimit), static_cast<rlim_t>(*fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        execute(program, args);
    }
    in.closeRead();
    out.closeWrite();
    err.closeWrite();

    ProgramResult result;
    std::size_t written = 0;
    if (input.empty()) in.closeWrite();
    // Feeds standard input while reading both outputs, so that no pipe
    // fills up with the program waiting on it.
    while (out.read >= 0 || err.read >= 0) {
        pollfd fds[3] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {in.write, POLLOUT, 0}};
        if (::poll(fds, 3, 10000) <= 0) {
            if (errno == EINTR) continue;
            ::kill(pid, SIGKILL);
            break;
        }
        if (fds[2].revents != 0) {
            const ssize_t n = ::write(in.write, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n <= 0 || written == input.size()) in.closeWrite();
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else {
                (i == 0 ? out : err).closeRead();
            }
        }
    }
    in.closeWrite();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::vector<int>& ignoredSignals) {
    ::signal(SIGPIPE, SIG_IGN);
    Pipe in;
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::dup2(in.read, STDIN_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        startingSignals(ignoredSignals);
        // A signal that dumps core by default leaves no core file behind.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        execute(program, args);
    }
    in.closeRead();
    input_ = in.write;
    in.write = -1;
}

RunningProgram::~RunningProgram() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        wait();
    }
}

void RunningProgram::write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(input_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void RunningProgram::signal(int number) { ::kill(pid_, number); }

int RunningProgram::wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    endingSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace voska::test
