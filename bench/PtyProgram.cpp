#include "PtyProgram.h"

#include <signal.h>

#include <fstream>
#include <sstream>
#include <vector>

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

pty::ProcessOptions processOptions(const ProgramOptions& options) {
    pty::ProcessOptions process;
    if (options.straceLog) {
        // Every system call, with the wall-clock time of its entry in
        // microseconds, so that calls can be matched to the keys.
        process.command = {"strace", "-f", "-qq", "-ttt", "-s", "8", "-o", *options.straceLog, "--"};
    }
    process.command.push_back(options.program);
    process.command.insert(process.command.end(), options.arguments.begin(), options.arguments.end());
    process.term = options.term;
    process.workingDirectory = options.workingDirectory;
    // The editor's default escape delay, whatever the caller's environment says.
    process.environment = {{"ESCDELAY", std::nullopt}};
    process.rows = options.rows;
    process.columns = options.columns;
    return process;
}

}  // namespace

PtyProgram::PtyProgram(const ProgramOptions& options)
    : terminal_(options.rows, options.columns),
      process_(processOptions(options)),
      traced_(options.straceLog.has_value()),
      // The kernel keeps 15 characters of a program's name.
      name_(options.program.substr(options.program.rfind('/') + 1).substr(0, 15)) {
    if (!traced_) editor_ = process_.pid();
}

PtyProgram::~PtyProgram() { stop(); }

void PtyProgram::stop() {
    if (process_.ended()) return;
    // Under strace the editor is a process of its own, which goes too.
    if (editor_ > 0 && editor_ != process_.pid()) ::kill(editor_, SIGKILL);
    process_.kill();
}

pid_t PtyProgram::editorPid() {
    if (editor_ > 0) return editor_;
    // Under strace the program is strace's child, once it has exec'd.
    const pid_t child = process_.pid();
    const std::string children =
        readFile("/proc/" + std::to_string(child) + "/task/" + std::to_string(child) + "/children");
    std::istringstream list(children);
    pid_t pid = 0;
    while (list >> pid) {
        const std::string exe = readFile("/proc/" + std::to_string(pid) + "/comm");
        if (exe.rfind(name_, 0) == 0) return editor_ = pid;
    }
    return -1;
}

void PtyProgram::send(const std::string& bytes) { process_.send(bytes, [this] { pump(5); }); }

void PtyProgram::pump(int timeoutMs) {
    process_.read(timeoutMs, [this](std::string_view bytes) {
        outputBytes_ += bytes.size();
        recent_.append(bytes);
        terminal_.feed(bytes);
    });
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

bool PtyProgram::waitFor(const std::function<bool(const pty::VirtualScreen&)>& condition,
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
        [&](const pty::VirtualScreen& t) {
            const pty::Picture p = t.picture();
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
        if (process_.inputQueued() == 0 && blockedReadingTerminal()) {
            const std::size_t before = outputBytes_;
            pump(QuietMs);
            pump(0);
            if (outputBytes_ == before && blockedReadingTerminal()) return true;
        }
        if (std::chrono::steady_clock::now() > deadline || !running()) return false;
    }
}

}  // namespace voska::bench
