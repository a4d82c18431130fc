/*
 * Turns measured figures into Markdown text. One function returns a bullet list about the machine,
 * read from the clock, the kernel and /proc; the other builds two tables from results the caller
 * has already collected. The tables meet in one column: the idle system calls of a program's row
 * come from the scenario results. Small helpers format the numbers, and a dash stands for a figure
 * that was not taken.
 */
#include "Report.h"

#include <sys/utsname.h>
#include <unistd.h>


#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

// libtinfo has it, but only curses.h declares it, which the benchmark no
// longer needs.
extern "C" const char* curses_version();

namespace voska::bench {

namespace {

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The total is cast before dividing, so 7 over 2 gives 3.5 and not 3. A count of zero gives a dash
// instead of a division by zero. It also serves for figures per drawing, where the count is
// drawings.
std::string perKey(long total, int count, int decimals = 1) {
    return count == 0 ? "-" : fixed(static_cast<double>(total) / count, decimals);
}

std::string cpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 tests only the start of the line. The first match ends the search,
        // so one processor's entry speaks for them all.
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    }
    return "unknown CPU";
}

}  // namespace

std::string machineSummary() {
    const std::time_t now = std::time(nullptr);
    char date[64];
    // gmtime has to stay paired with the literal UTC in the format, which strftime copies as it
    // is.
    std::strftime(date, sizeof date, "%a %b %e %H:%M:%S UTC %Y", std::gmtime(&now));
    // Zeroed first, so that the three names print as empty strings if uname fails.
    utsname host{};
    ::uname(&host);
    std::ostringstream out;
    out << "- Date: " << date << "\n"
        << "- Machine: " << ::sysconf(_SC_NPROCESSORS_ONLN) << " processors (nproc), " << cpuModel() << "\n"
        << "- Kernel: " << host.sysname << " " << host.release << " " << host.machine << "\n"
        << "- Terminfo library: libtinfo of " << curses_version() << "\n";
    return out.str();
}

std::string markdownReport(const std::vector<ScenarioResult>& scenarios, const std::vector<ProcessResult>& processes) {
    std::ostringstream out;
    // The order of these headings must match the order of the values streamed in the loop below,
    // as nothing else ties them together.
    out << "| Scenario | TERM | keys | bytes/key | floor/key | ratio | write()/update | read()/key | poll()/key "
           "| ioctl()/key | image calls/drawing | fields/drawing | syscalls/key |\n"
        << "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n";
    for (const ScenarioResult& s : scenarios) {
        // A scenario without a floor shows 0.00 here; 300 bytes over a floor of 200 show 1.50.
        const double ratio = s.floor == 0 ? 0 : static_cast<double>(s.bytes) / static_cast<double>(s.floor);
        const std::string name = s.program == "voska-editor" ? s.name : s.program + ": " + s.name;
        out << "| " << name << " | " << s.term << " | " << s.keys << " | " << perKey(s.bytes, s.keys) << " | "
            << perKey(s.floor, s.keys) << " | " << fixed(ratio, 2) << " | " << perKey(s.calls.terminalWrites, s.keys, 2)
            << " | " << perKey(s.calls.terminalReads, s.keys, 2) << " | " << perKey(s.calls.terminalWaits, s.keys, 2)
            << " | " << perKey(s.calls.terminalControls, s.keys, 2) << " | " << perKey(s.calls.imageCalls, s.drawings, 1)
            << " | " << (s.drawings == 0 ? std::string("-") : std::to_string(s.fieldsPerDrawing)) << " | "
            << perKey(s.calls.total, s.keys, 1) << " |\n";
    }
    // The empty line ends the first table, or Markdown would take this heading as one more row of
    // it.
    out << "\n| Program | TERM | start to first full screen (ms, median) | peak memory (VmHWM kB) "
           "| of it the program's own (RssAnon kB) | idle CPU (ms in 5 s) | idle wake-ups/s "
           "| idle syscalls (5 s, traced) |\n"
        << "|---|---|--:|--:|--:|--:|--:|--:|\n";
    for (const ProcessResult& p : processes) {
        const bool idleMeasured = p.idleSeconds > 0;
        // -1 means that no idle stretch was traced, which prints as a dash; a traced stretch
        // without calls prints 0. If several scenarios match the program and TERM, the last one
        // counts.
        int idleCalls = -1;
        for (const ScenarioResult& s : scenarios) {
            if (s.program == p.program && s.term == p.term && s.idleSeconds > 0) idleCalls = s.idleCalls.total;
        }
        out << "| " << p.program << " | " << p.term << " | " << fixed(p.startupMs, 1) << " | " << p.peakKb << " | "
            << p.anonymousKb << " | " << (idleMeasured ? fixed(p.idleCpuMs, 1) : "-") << " | "
            << (idleMeasured ? fixed(p.idleWakeupsPerSecond, 2) : "-") << " | "
            << (idleCalls < 0 ? "-" : std::to_string(idleCalls)) << " |\n";
    }
    return out.str();
}

}  // namespace voska::bench
