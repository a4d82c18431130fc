#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pty/PtyProcess.h"
#include "pty/VirtualScreen.h"

namespace voska::e2e {

using namespace std::chrono_literals;

// How long any wait for the program may take before a test gives up; generous
// so that a loaded machine only makes the suite slower, never red.
inline constexpr std::chrono::milliseconds WaitBound = 10s;

// One cell as the terminal shows it.
struct TermCell {
    std::u32string text;   // empty for a cell never written
    bool indexed = false;  // foreground is a palette index (else default or RGB)
    int fgIndex = -1;      // the palette index when indexed
    bool defaultFg = false;
    bool bold = false;
    int bg = pty::DefaultColour;  // palette index, or the terminal's own
    bool operator==(const TermCell&) const = default;
};

// All cells and the cursor as they look, for comparing one moment with
// another: a blank shows its background only, so its foreground and bold do
// not count, nor whether it was ever written.
struct ScreenShot {
    std::vector<TermCell> cells;
    int cursorRow = 0;
    int cursorColumn = 0;
    bool operator==(const ScreenShot&) const = default;
};

using pty::ExitStatus;
using pty::toUtf8;

struct SessionOptions {
    std::string term = "xterm-256color";
    std::string workingDirectory;
    // Variables to set (a nullopt value removes the variable).
    std::map<std::string, std::optional<std::string>> environment = {{"ESCDELAY", "25"}};
    int rows = 25;
    int columns = 80;
    // Run through these first (for example a privilege drop).
    std::vector<std::string> wrapper;
    // The program run, when not the editor under test; and its arguments.
    std::string program;
    std::vector<std::string> arguments;
    // The largest file the program may write, in bytes.
    std::optional<long> fileSizeLimit;
    // Signals the program starts with ignored.
    std::vector<int> ignoredSignals;
};

// The built editor in a pseudo-terminal, its output read into libvterm, with
// the waits a test needs; every byte the program wrote is kept as well.
class PtySession {
public:
    explicit PtySession(const SessionOptions& options);
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void send(const std::string& bytes);
    // Waits until the program has read everything sent so far.
    bool waitInputConsumed(std::chrono::milliseconds bound = WaitBound);

    // Reads output until the condition holds or the bound passes; false then.
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = WaitBound);
    bool waitForRow(int row, const std::string& text, std::chrono::milliseconds bound = WaitBound);
    // Reads whatever output is already there, without waiting.
    void drain();

    // The row as UTF-8 text without trailing blanks.
    std::string row(int r) const;
    std::string screenText() const;
    TermCell cell(int r, int c) const;
    ScreenShot shot() const;
    int cursorRow() const;
    int cursorColumn() const;
    bool cursorVisible() const { return screen_.cursorVisible(); }
    bool altScreen() const { return screen_.altScreen(); }
    int rows() const { return screen_.rows(); }
    int columns() const { return screen_.columns(); }

    // Every byte the program wrote.
    const std::string& output() const { return output_; }

    // Sets the terminal size as a window system would: the kernel signals
    // the program.
    void resize(int rows, int columns);
    void signal(int signo);
    // Whether the program is stopped (by SIGSTOP, SIGTSTP...).
    bool stopped() const;
    // Bytes that another program on the terminal writes over the screen.
    void writeToTerminal(const std::string& bytes) { process_.writeToTerminal(bytes); }
    void stopOutput(bool stopped) { process_.stopOutput(stopped); }
    void hangUp() { process_.hangUp(); }
    // The pen the terminal writes the next character with.
    pty::Pen pen() const { return screen_.pen(); }

    std::optional<ExitStatus> exitStatus();
    std::optional<ExitStatus> waitExit(std::chrono::milliseconds bound = WaitBound);
    bool running();

    // The terminal settings now, and as they were before the program ran.
    termios currentSettings() const;
    const termios& initialSettings() const { return process_.initialSettings(); }

    pid_t pid() const { return process_.pid(); }

private:
    void pump(int timeoutMs);
    void drainAfterExit();
    void feed(std::string_view bytes);

    pty::VirtualScreen screen_;
    pty::PtyProcess process_;
    bool drainedAfterExit_ = false;
    std::string output_;
};

}  // namespace voska::e2e
