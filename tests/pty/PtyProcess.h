#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voska::pty {

// How the process ended.
struct ExitStatus {
    bool exited = false;  // by exit(); else by a signal
    int code = 0;         // exit code, or the signal number
    std::string describe() const;
};

// Variables to set in the child's environment (a nullopt value removes one).
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

struct ProcessOptions {
    // The program and its arguments; the program is looked up in PATH.
    std::vector<std::string> command;
    std::string term;
    // Where the program starts; empty for the parent's own folder.
    std::string workingDirectory;
    // Applied over the parent's environment after TERM, a UTF-8 locale and
    // the removal of the variables that would tell the program a size other
    // than the terminal's.
    EnvironmentChanges environment;
    int rows = 25;
    int columns = 80;
    // The largest file the program may write (RLIMIT_FSIZE), in bytes.
    std::optional<long> fileSizeLimit;
    // Signals the program starts with ignored, as nohup leaves SIGHUP.
    std::vector<int> ignoredSignals;
};

// A program on the slave side of a pseudo-terminal. The parent keeps the
// slave side open, so that the terminal settings and the last output outlive
// the child, and so that the input queue can be watched.
class PtyProcess {
public:
    explicit PtyProcess(const ProcessOptions& options);
    // Kills the program if it still runs.
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    // Writes all bytes; whileFull runs whenever the input queue is full, so
    // that the caller can read output while the program catches up.
    void send(std::string_view bytes, const std::function<void()>& whileFull);
    // Writes what fits and drops the rest: for a terminal's answers.
    void reply(std::string_view bytes);
    // Waits up to timeoutMs for output, then hands every piece that is there
    // to sink.
    void read(int timeoutMs, const std::function<void(std::string_view)>& sink);
    // The output still on its way once the program has ended, read up to a
    // marker written behind it; bound limits the wait.
    std::string readAfterExit(std::chrono::milliseconds bound);
    // Bytes sent that the program has not read yet.
    std::size_t inputQueued() const;

    // Sets the terminal size as a window system would: the kernel signals
    // the program.
    void resize(int rows, int columns);
    // Writes to the terminal as another program on it would (a shell
    // telling of a stopped job): the bytes show, the program is not told.
    void writeToTerminal(std::string_view bytes);
    // Stops the terminal's output as Ctrl+S or a stalled link would: the
    // program's writes wait (tcflow TCOOFF on the terminal), or go on again.
    void stopOutput(bool stopped);
    // Closes the terminal's other side, as a closed window or a dropped
    // connection would: the program's terminal hangs up.
    void hangUp();
    void signal(int signo);
    // Sends SIGKILL and waits for the end.
    void kill();

    std::optional<ExitStatus> exitStatus();
    bool running() { return !exitStatus().has_value(); }
    // Whether the end has been seen, without looking again.
    bool ended() const { return status_.has_value(); }

    // The terminal settings now, and as they were before the program ran.
    termios currentSettings() const;
    const termios& initialSettings() const { return initial_; }

    pid_t pid() const { return pid_; }

private:
    class Descriptor {
    public:
        Descriptor() = default;
        ~Descriptor();
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        int* out() { return &fd_; }
        int get() const { return fd_; }
        void close();

    private:
        int fd_ = -1;
    };

    void record(int raw);

    Descriptor master_;
    Descriptor slave_;
    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
    termios initial_{};
};

}  // namespace voska::pty
