#pragma once

#include <string>
#include <vector>

#include "Scenario.h"
#include "SyscallLog.h"

namespace voska::bench {

// Where the program runs: the editor, and a folder holding the image.
struct Setup {
    std::string editor;
    std::string workingDirectory;
    std::string imageName;
    bool showOutput = false;  // print the first keys' output, escaped, to stderr
    bool keepTraces = false;  // leave strace's logs in the working folder
};

// The sums over a scenario's measured keys.
struct ScenarioResult {
    std::string program = "voska-editor";
    std::string name;
    std::string term;
    int keys = 0;
    int drawings = 0;
    int fieldsPerDrawing = 0;
    long bytes = 0;
    long floor = 0;
    SyscallCounts calls;        // over every measured key
    SyscallCounts drawingCalls; // over the keys that draw from the file
    int idleSeconds = 0;
    SyscallCounts idleCalls;
};

// What a session without tracing shows about the program as a whole.
struct ProcessResult {
    std::string program = "voska-editor";
    std::string term;
    double startupMs = 0;   // median time to the complete title screen
    long peakKb = 0;        // VmHWM
    long anonymousKb = 0;   // RssAnon: what is the program's own, not shared libraries
    double idleCpuMs = 0;   // CPU time while waiting for a key
    double idleWakeupsPerSecond = 0;
    int idleSeconds = 0;
};

ScenarioResult runScenario(const Setup& setup, const std::string& term, const Scenario& scenario, int idleSeconds);
ProcessResult runProcessChecks(const Setup& setup, const std::string& term, int starts, int idleSeconds);
// The median time from start to the complete title screen of each editor,
// their starts taken in turn, so that what else the machine does falls on
// each alike.
std::vector<double> startupMedians(const std::vector<Setup>& setups, const std::string& term, int starts);

// hexedit, a full-screen hex editor on curses, on the same terminal and the
// same image: the yardstick for start-up (to its first full screen), a full
// page change (PgDn, `pages` times) and memory.
struct YardstickResults {
    ScenarioResult pages;
    ProcessResult process;
};
YardstickResults runHexedit(const std::string& hexedit, const Setup& setup, const std::string& term, int starts,
                            int pages);

}  // namespace voska::bench
