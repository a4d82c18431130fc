#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    bool operator==(const TermCell&) const = default;
};

// All cells and the cursor, for comparing one moment with another.
struct ScreenShot {
    std::vector<TermCell> cells;
    int cursorRow = 0;
    int cursorColumn = 0;
    bool operator==(const ScreenShot&) const = default;
};

// How the process ended.
struct ExitStatus {
    bool exited = false;  // by exit(); else by a signal
    int code = 0;         // exit code, or the signal number
    std::string describe() const;
};

struct SessionOptions {
    std::string term = "xterm-256color";
    std::string workingDirectory;
    // Variables to set (a nullopt value removes the variable).
    std::map<std::string, std::optional<std::string>> environment = {{"ESCDELAY", "25"}};
    int rows = 25;
    int columns = 80;
    // Run through these first (for example a privilege drop).
    std::vector<std::string> wrapper;
};

// The built editor in a pseudo-terminal, its output read into libvterm. The
// parent keeps the slave side open, so the terminal settings and the last
// output outlive the child, and so that the input queue can be watched.
class PtySession {
public:
    explicit PtySession(SessionOptions options);
    ~PtySession();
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
    bool cursorVisible() const { return cursorVisible_; }
    bool altScreen() const { return altScreen_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // Every byte the program wrote.
    const std::string& output() const { return output_; }

    // Sets the terminal size as a window system would: the kernel signals
    // the program.
    void resize(int rows, int columns);
    void signal(int signo);

    std::optional<ExitStatus> exitStatus();
    std::optional<ExitStatus> waitExit(std::chrono::milliseconds bound = WaitBound);
    bool running();

    // The terminal settings now, and as they were before the program ran.
    termios currentSettings() const;
    const termios& initialSettings() const { return initial_; }

    pid_t pid() const { return pid_; }

private:
    void pump(int timeoutMs);
    void drainAfterExit();
    void feed(const char* bytes, std::size_t length);
    static int onSetTermProp(VTermProp prop, VTermValue* value, void* user);
    static void onOutput(const char* bytes, std::size_t length, void* user);

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
    termios initial_{};
    int rows_;
    int columns_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursorVisible_ = true;
    bool altScreen_ = false;
    bool drainedAfterExit_ = false;
    std::string output_;
};

// UTF-8 of a text of code points.
std::string toUtf8(const std::u32string& text);

}  // namespace voska::e2e
