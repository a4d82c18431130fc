/*
 * Drives the editor, and hexedit for comparison, on a pseudo-terminal and collects what they cost
 * in bytes, system calls, time and memory. A session is a PtyProgram that is sent keys and then
 * given time to settle; a failed check throws with the screen in its message. runScenario and the
 * last part of runHexedit work under strace: they note a time window around each measured key, let
 * the program exit, then count the logged calls in those windows. Start-up, CPU and memory figures
 * come from sessions without strace, start-up and memory as medians.
 */
#include "Measure.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Floor.h"
#include "PtyProgram.h"
#include "Terminfo.h"

namespace voska::bench {

namespace {

const std::string FilePrompt = "Enter complete file name to edit (ex: VOSKA.IMG) or enter 'q' to quit:";

// True only once the title is complete: the warning may be on any row, but the prompt must be row
// 21 and the cursor must stand right behind the "?" on row 22. Rows count from 0, so the screen
// needs at least 23.
bool showsTitle(const pty::VirtualScreen& t) {
    const Picture p = t.picture();
    bool warning = false;
    for (int r = 0; r < p.rows; ++r) warning = warning || p.rowText(r) == "Make sure CAPS LOCK is OFF";
    return warning && p.rowText(21) == FilePrompt && p.rowText(22) == "?" && p.cursorRow == 22 && p.cursorColumn == 1;
}

std::string screenDump(const pty::VirtualScreen& t) {
    const Picture p = t.picture();
    std::string out;
    for (int r = 0; r < p.rows; ++r) out += "  |" + p.rowText(r) + "\n";
    return out;
}

// Throws, so the caller's PtyProgram is destroyed on the way out and stops its process.
[[noreturn]] void fail(const std::string& what, const pty::VirtualScreen& t) {
    throw std::runtime_error(what + "; the screen shows:\n" + screenDump(t));
}

// For keys outside the measurements. The text is looked for without waiting, because the screen
// has already settled; an empty expect skips the check.
void navigate(PtyProgram& program, const std::string& keys, const std::string& expect) {
    program.send(keys);
    if (!program.waitIdle()) fail("the program did not settle after a key", program.terminal());
    if (!expect.empty() && !program.waitForText(expect, std::chrono::milliseconds(0))) {
        fail("expected \"" + expect + "\" on the screen", program.terminal());
    }
}

std::string escaped(const std::string& bytes) {
    std::string out;
    // Unsigned, so UTF-8 bytes from 0x80 up are not taken for negative control codes and pass
    // unchanged. A carriage return becomes \x0d.
    for (unsigned char c : bytes) {
        if (c == 0x1B) {
            out += "\\e";
        } else if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// utime + stime in clock ticks.
long cpuTicks(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The name in parentheses may itself hold spaces or parentheses, so counting begins after the
    // last one. The first field read is then the state, field 3 of stat, which puts utime (14) at
    // index 11 and stime (15) at index 12.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int i = 0; fields >> field; ++i) {
        if (i == 11) utime = std::stol(field);
        if (i == 12) stime = std::stol(field);
    }
    return utime + stime;
}

// Gives the number after the key, or -1 when no line has it. Matching at the line's start keeps
// voluntary_ctxt_switches from finding the nonvoluntary line; stol skips leading blanks and stops
// at a unit such as kB.
long statusValue(pid_t pid, const std::string& key) {
    std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

long contextSwitches(pid_t pid) {
    return statusValue(pid, "voluntary_ctxt_switches") + statusValue(pid, "nonvoluntary_ctxt_switches");
}

// Keeps the default grid of 25 x 80, which the pictures given to floorBytes must match. The entry
// may be local because MoveCosts reads it only while being built.
MoveCosts moveCostsOf(const std::string& term) {
    const TerminfoEntry entry(term);
    return MoveCosts([&](const char* name, int first, int second) { return entry.format(name, first, second); },
                     entry.flag("bce"));
}

// The title can be on the screen before the editor waits for input, so the image name is sent only
// after both waits.
void startAtMenu(PtyProgram& program, const Setup& setup) {
    if (!program.waitFor(showsTitle)) fail("the title screen did not come", program.terminal());
    if (!program.waitIdle()) fail("the program did not settle at the title", program.terminal());
    navigate(program, setup.imageName + "\r", "Select Editing Option");
}

// Leaves the editor and the program the ordinary way, so that strace ends
// by itself and its trace is complete.
void quit(PtyProgram& program) {
    program.send("\x1b");
    if (!program.waitForText("Select Editing Option")) fail("Esc did not lead back to the menu", program.terminal());
    program.waitIdle();
    program.send("q");
    if (!program.waitExit()) fail("the program did not end after q", program.terminal());
}

}  // namespace

// Plays one scenario under strace and sums up its measured keys. The calls are counted only after
// the editor has gone, when its log is complete.
ScenarioResult runScenario(const Setup& setup, const std::string& term, const Scenario& scenario, int idleSeconds) {
    const MoveCosts costs = moveCostsOf(term);
    // Keeps spaces out of the file name: "page down" becomes page-down. Terminal and scenario are
    // both in it, so different pairs have traces of their own.
    std::string name = scenario.name;
    std::replace(name.begin(), name.end(), ' ', '-');
    const std::string log = setup.workingDirectory + "/trace-" + term + "-" + name + ".txt";
    ProgramOptions options;
    options.program = setup.editor;
    options.term = term;
    options.workingDirectory = setup.workingDirectory;
    options.straceLog = log;
    ScenarioResult result;
    result.name = scenario.name;
    result.term = term;
    result.fieldsPerDrawing = scenario.fieldsPerDrawing;

    struct Window {
        double from, to;
        bool drawing;
    };
    std::vector<Window> windows;
    double idleFrom = 0;
    double idleTo = 0;
    {
        PtyProgram program(options);
        startAtMenu(program, setup);
        navigate(program, std::string(1, scenario.menuKey), scenario.title);
        // Starts as the terminal's real pen; floorBytes then moves it on as its own writer would,
        // so the two may come to differ.
        Pen pen = program.terminal().pen();
        int shown = 0;
        // Handles one key from settled screen to settled screen. The old picture is taken and
        // leftover output dropped before the key is sent, so that bytes and floor describe the
        // same change.
        auto measure = [&](const std::string& keys, bool drawing) {
            const Picture before = program.terminal().picture();
            program.takeOutput();
            const double from = wallClock();
            program.send(keys);
            if (!program.waitIdle()) fail("the program did not settle after a measured key", program.terminal());
            // Read after waitIdle, so the window also holds the quiet time spent there.
            const double to = wallClock();
            const std::string output = program.takeOutput();
            const Picture after = program.terminal().picture();
            result.bytes += static_cast<long>(output.size());
            result.floor += floorBytes(before, after, pen, costs);
            ++result.keys;
            result.drawings += drawing ? 1 : 0;
            windows.push_back({from, to, drawing});
            if (setup.showOutput && shown < 3) {
                std::cerr << scenario.name << " [" << term << "] key " << escaped(keys) << ": " << output.size()
                          << " bytes: " << escaped(output) << "\n";
                ++shown;
            }
        };
        for (const Step& step : scenario.steps) {
            switch (step.kind) {
            case Step::Navigate:
                navigate(program, step.keys, step.expect);
                // The floor's pen has not followed this unmeasured output, so it starts again from
                // the real one.
                pen = program.terminal().pen();
                break;
            // Repeats the key as long as the text is on the screen, each press a measurement of
            // its own: none if the text is missing at first, three if the third press removes it.
            // The key must remove it in the end.
            case Step::MeasureWhileShown:
                while (program.waitForText(step.expect, std::chrono::milliseconds(0))) measure(step.keys, false);
                break;
            case Step::Measure:
            case Step::MeasureDrawing:
                measure(step.keys, step.kind == Step::MeasureDrawing);
                break;
            }
        }
        // The steps before have settled, so this window holds the calls made while waiting for a
        // key.
        if (idleSeconds > 0) {
            idleFrom = wallClock();
            std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
            idleTo = wallClock();
            result.idleSeconds = idleSeconds;
        }
        quit(program);
    }
    const SyscallLog calls(log, setup.imageName);
    // A drawing key counts in both sums, so calls includes drawingCalls.
    for (const Window& w : windows) {
        const SyscallCounts counts = calls.between(w.from, w.to);
        result.calls += counts;
        if (w.drawing) result.drawingCalls += counts;
    }
    if (idleSeconds > 0) result.idleCalls = calls.between(idleFrom, idleTo);
    // Skipped when a check throws, so a failed run leaves its trace behind whatever keepTraces
    // says.
    if (!setup.keepTraces) std::remove(log.c_str());
    return result;
}

namespace {

// Sessions whose memory is measured, for each program and terminal.
constexpr int MemoryRuns = 5;

// Resident memory at one moment of a session.
struct MemoryFigures {
    long peakKb = 0;
    long anonymousKb = 0;
};

// Each figure's median over the sessions.
MemoryFigures medianOf(std::vector<MemoryFigures> runs) {
    // For five runs this is index 2, the third smallest. The list must not be empty, as middle is
    // dereferenced. Both selections only reorder the copy, so the iterator stays good; the two
    // medians may come from different sessions.
    const auto middle = runs.begin() + static_cast<std::ptrdiff_t>(runs.size() / 2);
    MemoryFigures median;
    std::nth_element(runs.begin(), middle, runs.end(),
                     [](const MemoryFigures& a, const MemoryFigures& b) { return a.peakKb < b.peakKb; });
    median.peakKb = middle->peakKb;
    std::nth_element(runs.begin(), middle, runs.end(),
                     [](const MemoryFigures& a, const MemoryFigures& b) { return a.anonymousKb < b.anonymousKb; });
    median.anonymousKb = middle->anonymousKb;
    return median;
}

// VmHWM is the highest resident size so far, RssAnon the size at this moment, so the process must
// still be running and the time of the call matters.
MemoryFigures memoryOf(pid_t pid) { return {statusValue(pid, "VmHWM"), statusValue(pid, "RssAnon")}; }

// From the aircraft editor: back to the menu, a whole list, the other
// editors; the figures at the end.
MemoryFigures walkForPeak(PtyProgram& program) {
    program.send("\x1b");
    program.waitForText("Select Editing Option");
    program.waitIdle();
    navigate(program, "b", "VOSKA Luftwaffe Unit Editor");
    navigate(program, "v", "Press (s) to select a Unit");
    for (int page = 0; page < 6; ++page) navigate(program, "x", "");
    // Each round returns to the menu and opens the next choice. The last one stays open, which
    // quit needs: its Esc has to lead from there to the menu.
    for (const char key : std::string("cdeh")) {
        program.send("\x1b");
        program.waitForText("Select Editing Option");
        program.waitIdle();
        navigate(program, std::string(1, key), "");
    }
    return memoryOf(program.editorPid());
}

}  // namespace

// The medians come back in the order of setups. starts must be at least 1, or there is no middle
// value to take.
std::vector<double> startupMedians(const std::vector<Setup>& setups, const std::string& term, int starts) {
    std::vector<std::vector<double>> times(setups.size());
    for (int i = 0; i < starts; ++i) {
        for (std::size_t s = 0; s < setups.size(); ++s) {
            ProgramOptions options;
            options.program = setups[s].editor;
            options.term = term;
            options.workingDirectory = setups[s].workingDirectory;
            // Read before the PtyProgram exists, so creating the process counts too.
            const auto start = std::chrono::steady_clock::now();
            PtyProgram program(options);
            if (!program.waitFor(showsTitle)) fail("the title screen did not come", program.terminal());
            times[s].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& each : times) {
        std::sort(each.begin(), each.end());
        // With ten starts this is index 5, the sixth fastest; even counts are not averaged.
        medians.push_back(each[each.size() / 2]);
    }
    return medians;
}

// idleSeconds divides the number of context switches, so it must not be 0.
ProcessResult runProcessChecks(const Setup& setup, const std::string& term, int starts, int idleSeconds) {
    ProcessResult result;
    result.term = term;
    result.idleSeconds = idleSeconds;
    ProgramOptions options;
    options.program = setup.editor;
    options.term = term;
    options.workingDirectory = setup.workingDirectory;

    result.startupMs = startupMedians({setup}, term, starts)[0];

    PtyProgram program(options);
    startAtMenu(program, setup);
    navigate(program, "a", "VOSKA Aircraft Editor");
    const pid_t pid = program.editorPid();
    const long ticksBefore = cpuTicks(pid);
    const long switchesBefore = contextSwitches(pid);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const long ticksAfter = cpuTicks(pid);
    const long switchesAfter = contextSwitches(pid);
    // sysconf gives the ticks per second: at 100, a difference of 3 ticks is 30 ms, and the finest
    // step is 10 ms.
    result.idleCpuMs = 1000.0 * static_cast<double>(ticksAfter - ticksBefore) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    // Voluntary and forced switches both count: 20 of them in 10 seconds give 2.
    result.idleWakeupsPerSecond = static_cast<double>(switchesAfter - switchesBefore) / idleSeconds;

    // The peak after every kind of screen: a list, the editors, the menu.
    // Where the shared libraries' pages land differs from start to start
    // (their addresses are random, and the kernel maps the pages around each
    // one touched in aligned blocks), by up to 100 kB: the median of
    // several sessions is the figure.
    std::vector<MemoryFigures> memory{walkForPeak(program)};
    quit(program);
    // Starts at 1 because the session above already gave the first figures, which makes five in
    // all.
    for (int run = 1; run < MemoryRuns; ++run) {
        PtyProgram again(options);
        startAtMenu(again, setup);
        navigate(again, "a", "VOSKA Aircraft Editor");
        memory.push_back(walkForPeak(again));
        quit(again);
    }
    const MemoryFigures median = medianOf(memory);
    result.peakKb = median.peakKb;
    result.anonymousKb = median.anonymousKb;
    return result;
}

namespace {

// hexedit's first screen: the first rows of the dump, and its status line
// with the file's name at the bottom.
bool showsHexdump(const pty::VirtualScreen& t, const std::string& imageName) {
    // Row 0 must show offset 0 and the last row but one offset 0x170. At 16 bytes a row that is
    // 368 / 16 = row 23, so the check fits a screen of 25 rows. The image name shows that the
    // status line has been drawn too.
    const Picture p = t.picture();
    return p.rowText(0).rfind("00000000 ", 0) == 0 && p.rowText(p.rows - 2).rfind("00000170 ", 0) == 0 &&
           p.rowText(p.rows - 1).find(imageName) != std::string::npos;
}

}  // namespace

// Works in three rounds: timed starts, sessions for memory, then one traced session for bytes and
// calls. starts must be at least 1 for the median.
YardstickResults runHexedit(const std::string& hexedit, const Setup& setup, const std::string& term, int starts,
                            int pages) {
    YardstickResults results;
    results.process.program = results.pages.program = "hexedit";
    results.process.term = results.pages.term = term;
    results.pages.name = "page down";
    ProgramOptions options;
    options.program = hexedit;
    options.term = term;
    options.workingDirectory = setup.workingDirectory;
    options.arguments = {setup.imageName};
    const auto ready = [&](const pty::VirtualScreen& t) { return showsHexdump(t, setup.imageName); };
    // Sends what the terminal type names for the key, or the common sequence when it names none.
    const std::string pageDown = TerminfoEntry(term).string("knp").value_or("\x1b[6~");

    std::vector<double> times;
    for (int i = 0; i < starts; ++i) {
        const auto start = std::chrono::steady_clock::now();
        PtyProgram program(options);
        if (!program.waitFor(ready)) fail("hexedit's first screen did not come", program.terminal());
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    results.process.startupMs = times[times.size() / 2];

    // The peak after the pages, without strace; the median of several
    // sessions, as for the editor.
    std::vector<MemoryFigures> memory;
    for (int run = 0; run < MemoryRuns; ++run) {
        PtyProgram program(options);
        if (!program.waitFor(ready) || !program.waitIdle()) fail("hexedit did not settle", program.terminal());
        for (int page = 0; page < pages; ++page) {
            program.send(pageDown);
            if (!program.waitIdle()) fail("hexedit did not settle after a page", program.terminal());
        }
        // Read while hexedit still runs; the end of the loop body then stops it.
        memory.push_back(memoryOf(program.editorPid()));
    }
    const MemoryFigures median = medianOf(memory);
    results.process.peakKb = median.peakKb;
    results.process.anonymousKb = median.anonymousKb;

    // The pages again under strace, each beside its floor.
    const MoveCosts costs = moveCostsOf(term);
    // Set only now, because the sessions above share these options and would have run under strace
    // too.
    options.straceLog = setup.workingDirectory + "/trace-hexedit-" + term + ".txt";
    std::vector<std::pair<double, double>> windows;
    {
        PtyProgram program(options);
        if (!program.waitFor(ready) || !program.waitIdle()) fail("hexedit did not settle", program.terminal());
        // Taken once and carried from page to page by floorBytes, as no unmeasured keys come
        // between.
        Pen pen = program.terminal().pen();
        for (int page = 0; page < pages; ++page) {
            const Picture before = program.terminal().picture();
            program.takeOutput();
            const double from = wallClock();
            program.send(pageDown);
            if (!program.waitIdle()) fail("hexedit did not settle after a page", program.terminal());
            windows.emplace_back(from, wallClock());
            results.pages.bytes += static_cast<long>(program.takeOutput().size());
            results.pages.floor += floorBytes(before, program.terminal().picture(), pen, costs);
            ++results.pages.keys;
        }
        // Ctrl+C leaves hexedit without a question when nothing changed.
        program.send("\x03");
        // The exit has to come before the log is read, since strace is still writing until then.
        if (!program.waitExit()) fail("hexedit did not end after Ctrl+C", program.terminal());
    }
    const SyscallLog calls(*options.straceLog, setup.imageName);
    for (const auto& [from, to] : windows) results.pages.calls += calls.between(from, to);
    if (!setup.keepTraces) std::remove(options.straceLog->c_str());
    return results;
}

}  // namespace voska::bench
