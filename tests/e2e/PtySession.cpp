/*
 * Runs a program in a pseudo-terminal and keeps a model of its screen that a test can query.
 * Output takes one path: pump and drainAfterExit take bytes from the process, and feed records
 * them, draws them and returns the screen's replies. Nothing reads in the background, so the
 * screen advances only inside calls that pump, such as waitFor or waitExit; row, cell and shot
 * show the state as of the last read.
 */
#include "e2e/PtySession.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace voska::e2e {

namespace {

pty::ProcessOptions processOptions(const SessionOptions& options) {
    pty::ProcessOptions process;
    // The wrapper must start the rest of its command line: wrapper {"w", "-x"} with argument
    // "PIPE" gives w -x, the program, then PIPE.
    process.command = options.wrapper;
    process.command.push_back(options.program.empty() ? std::string(VOSKA_EDITOR_PATH) : options.program);
    process.command.insert(process.command.end(), options.arguments.begin(), options.arguments.end());
    process.term = options.term;
    process.workingDirectory = options.workingDirectory;
    // Like LINES and COLUMNS, a termcap entry or terminfo folder of the
    // caller's could tell the program a size other than the terminal's.
    process.environment = {{"TERMCAP", std::nullopt}, {"TERMINFO", std::nullopt}};
    // Applied last, so a TERMCAP or TERMINFO set in the options wins over the removal above.
    for (const auto& [name, value] : options.environment) process.environment[name] = value;
    process.rows = options.rows;
    process.columns = options.columns;
    process.fileSizeLimit = options.fileSizeLimit;
    process.ignoredSignals = options.ignoredSignals;
    return process;
}

}  // namespace

PtySession::PtySession(const SessionOptions& options)
    : screen_(options.rows, options.columns), process_(processOptions(options)) {}

// The terminal's answers to the program's queries go back at once, as a real
// terminal's would.
void PtySession::feed(std::string_view bytes) {
    output_.append(bytes);
    screen_.feed(bytes);
    process_.reply(screen_.takeReplies());
}

void PtySession::send(const std::string& bytes) {
    // When the input queue is full, let the program read while we read its output.
    process_.send(bytes, [this] { pump(5); });
}

// An empty queue means the bytes were read, not that the program has acted on them. Pumping
// meanwhile keeps a program that is blocked on writing output from never getting back to its
// input.
bool PtySession::waitInputConsumed(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (process_.inputQueued() == 0) return true;
        if (std::chrono::steady_clock::now() > deadline || !running()) return false;
        pump(1);
    }
}

void PtySession::pump(int timeoutMs) {
    process_.read(timeoutMs, [this](std::string_view bytes) { feed(bytes); });
}

void PtySession::drain() { pump(0); }

void PtySession::drainAfterExit() {
    if (drainedAfterExit_) return;
    drainedAfterExit_ = true;
    feed(process_.readAfterExit(WaitBound));
}

bool PtySession::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        drain();
        if (condition()) return true;
        // The last output may still be unread when the program ends, so it is fed in and the
        // condition gets one final test.
        if (!running()) {
            drainAfterExit();
            return condition();
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // Waits of at most 50 ms let conditions that no output announces, such as stopped(), be
        // tested again.
        pump(static_cast<int>(std::min<long long>(left.count(), 50)));
    }
}

bool PtySession::waitForRow(int r, const std::string& text, std::chrono::milliseconds bound) {
    return waitFor([&] { return row(r) == text; }, bound);
}

TermCell PtySession::cell(int r, int c) const {
    TermCell result;
    // A position without a cell gives the default TermCell, not an error.
    const std::optional<pty::Cell> shown = screen_.cell(r, c);
    if (!shown) return result;
    result.text = shown->text;
    result.defaultFg = shown->pen.fg == pty::DefaultColour;
    result.indexed = pty::isPaletteIndex(shown->pen.fg);
    if (result.indexed) result.fgIndex = shown->pen.fg;
    result.bold = shown->pen.bold;
    result.bg = shown->pen.bg;
    return result;
}

std::string PtySession::row(int r) const { return screen_.rowText(r); }

std::string PtySession::screenText() const {
    std::string text;
    for (int r = 0; r < rows(); ++r) text += std::to_string(r) + (r < 10 ? " |" : "|") + row(r) + "\n";
    return text;
}

ScreenShot PtySession::shot() const {
    ScreenShot s;
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            TermCell look = cell(r, c);
            if (look.text.empty() || look.text == U" ") look = TermCell{U" ", false, -1, false, false, look.bg};
            s.cells.push_back(look);
        }
    }
    s.cursorRow = cursorRow();
    s.cursorColumn = cursorColumn();
    return s;
}

int PtySession::cursorRow() const { return screen_.cursorRow(); }

int PtySession::cursorColumn() const { return screen_.cursorColumn(); }

void PtySession::resize(int rows, int columns) {
    // Output already waiting was drawn for the old size, so it is read first. The screen then
    // changes before the process is told, so that the redraw lands on the new size.
    drain();
    screen_.resize(rows, columns);
    process_.resize(rows, columns);
}

void PtySession::signal(int signo) { process_.signal(signo); }

// The state letter of /proc/PID/stat: T when stopped.
bool PtySession::stopped() const {
    std::ifstream in("/proc/" + std::to_string(process_.pid()) + "/stat");
    std::stringstream text;
    text << in.rdbuf();
    const std::string stat = text.str();
    // The command name stands in parentheses and may hold ")" itself, hence the last one: in "42
    // (a) b) T 1" the state is two places after it. An unreadable file counts as not stopped.
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T';
}

std::optional<ExitStatus> PtySession::exitStatus() { return process_.exitStatus(); }

bool PtySession::running() { return process_.running(); }

std::optional<ExitStatus> PtySession::waitExit(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        pump(10);
    }
    // Lets a test check the closing screen once the exit status is returned.
    drainAfterExit();
    return process_.exitStatus();
}

termios PtySession::currentSettings() const { return process_.currentSettings(); }

}  // namespace voska::e2e
