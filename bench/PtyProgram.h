#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pty/PtyProcess.h"
#include "pty/VirtualScreen.h"

namespace voska::bench {

using namespace std::chrono_literals;

struct ProgramOptions {
    std::string program;            // the editor, or the program it is measured beside
    std::string term;               // TERM
    std::string workingDirectory;   // where the image is
    std::optional<std::string> straceLog;  // run under strace, writing here
    int rows = 25;
    int columns = 80;
    std::vector<std::string> arguments;
};

// The editor (or another program) in a pseudo-terminal, its output fed into
// a virtual screen, with the wait for the moment it has finished with a key.
class PtyProgram {
public:
    explicit PtyProgram(const ProgramOptions& options);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    void send(const std::string& bytes);
    // Reads output until the condition holds; false when the bound passes.
    bool waitFor(const std::function<bool(const pty::VirtualScreen&)>& condition,
                 std::chrono::milliseconds bound = 10s);
    bool waitForText(const std::string& text, std::chrono::milliseconds bound = 10s);
    // Waits until the program has read all input, is blocked reading the
    // terminal and has written nothing for a moment; false when the bound passes.
    bool waitIdle(std::chrono::milliseconds bound = 10s);

    const pty::VirtualScreen& terminal() const { return terminal_; }
    // Bytes the program has written so far, and those since the last take.
    std::size_t outputBytes() const { return outputBytes_; }
    std::string takeOutput();
    // Waits for the program to end by itself; false when the bound passes.
    bool waitExit(std::chrono::milliseconds bound = 10s);
    // The program's own process (not strace's), once it runs.
    pid_t editorPid();
    bool running() { return process_.running(); }
    void stop();

private:
    void pump(int timeoutMs);
    bool blockedReadingTerminal();

    pty::VirtualScreen terminal_;
    pty::PtyProcess process_;
    bool traced_ = false;
    std::string name_;  // what /proc calls the program
    pid_t editor_ = -1;
    std::size_t outputBytes_ = 0;
    std::string recent_;
};

}  // namespace voska::bench
