#pragma once

#include <optional>
#include <string>
#include <vector>

namespace voska::test {

// What a program run as a process gave back.
struct ProgramResult {
    int status = -1;  // the exit status; -1 when it ended by a signal
    std::string out;
    std::string err;
};

// How a program is run, beyond its arguments and input.
struct RunOptions {
    // A file size limit, with SIGXFSZ at its default as under ulimit -f: a
    // program that ignores the signal sees writes past it fail (EFBIG), as
    // on a full disk, without filling one.
    std::optional<long> fileSizeLimit;
    // Standard output to this file (/dev/full, say) instead of collected.
    std::string outputTo;
    // Standard input from this file instead of the input text.
    std::string inputFrom;
    std::string workingDirectory;
    // As the user nobody when the tests run as root, so that a file's
    // permissions hold for the program.
    bool withoutPrivileges = false;
};

// Runs the program with the arguments, its standard input fed from `input`,
// standard output and error collected.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {}, std::optional<long> fileSizeLimit = std::nullopt);
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const RunOptions& options);

// A program started and left running, its standard input a pipe kept open
// until closed here, its output thrown away: for a signal sent while it
// waits for the rest of its input. It starts with every signal at its
// default action but those it is to ignore, and makes no core file.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<int>& ignoredSignals = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    void write(const std::string& bytes);
    void signal(int number);
    // The exit status, or -1 when a signal ended it.
    int wait();
    // The signal that ended it, once waited for; 0 when it exited.
    int endingSignal() const { return endingSignal_; }

private:
    int pid_ = -1;
    int endingSignal_ = 0;
    int input_ = -1;
};

}  // namespace voska::test
