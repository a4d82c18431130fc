// Runs scripted sessions of the real editor in a pseudo-terminal and prints,
// as Markdown, what each key costs beside the least it could cost: bytes to
// the terminal, system calls, and the program's idle cost, start-up time and
// peak memory.
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Measure.h"
#include "Report.h"
#include "SampleImage.h"
#include "Terminfo.h"

namespace {

constexpr const char* Usage =
    "usage: voska-bench EDITOR [--repeat N] [--term TERM]... [--show-output] [--hexedit PATH] [--portable PATH]\n"
    "  EDITOR          the built voska-editor\n"
    "  --repeat N      measured keys per scenario (default 50)\n"
    "  --term TERM     terminal types to run (default xterm-256color and linux)\n"
    "  --show-output   print the first keys' output of each scenario to stderr\n"
    "  --keep-traces   keep strace's logs (and the folder they are in)\n"
    "  --hexedit PATH  the hexedit to measure beside the editor (default: hexedit in PATH; none: skip)\n"
    "  --portable PATH the portable (static-pie) editor, measured beside the first in the same run\n";

// Where a program is in PATH, or empty.
std::string inPath(const std::string& name) {
    // A name with a slash is taken as a path as it stands and not searched for; it counts only if
    // it can be executed.
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    // Takes the folders between colons one by one; the first executable match wins. With
    // "/usr/bin:/bin" the first end is 8 and the next start 9; the second end is the size, 13, and
    // start 14 ends the loop.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Seconds of idling: given to the first scenario of each editor on each terminal type, and to the
// process checks.
constexpr int IdleSeconds = 5;
// Starts of each editor, in turn, for the start-ups compared.
constexpr int PairedStarts = 30;
// How the portable editor's rows are named.
constexpr const char* PortableName = "voska-editor (portable)";
// Starts for each editor's process checks and for hexedit; the paired comparison uses PairedStarts
// instead.
constexpr int Starts = 10;
// hexedit's pages measured, each a full page of its dump.
constexpr int HexeditPages = 20;

// A folder of its own holding the sample image; removed at the end.
class Workspace {
public:
    // mkdtemp writes the folder's name over the X's in place, so the pattern must be a writable
    // string and holds the real path afterwards. If it fails, the constructor throws before dir_
    // is set, and the destructor does not run.
    Workspace() {
        std::string pattern = (std::filesystem::temp_directory_path() / "voska-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        const std::vector<std::uint8_t> image = voska::makeSampleImage();
        std::ofstream out(dir_ + "/VOSKA.IMG", std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    // Removal errors go into an error code because a destructor must not throw, least of all while
    // an exception in main unwinds.
    ~Workspace() {
        if (keep) return;
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    const std::string& dir() const { return dir_; }
    // Read only by the destructor, so it can be set after construction.
    bool keep = false;

private:
    std::string dir_;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace voska::bench;
    // --help is recognised only as the first argument and exits with 0; a missing EDITOR prints
    // the same text but exits with 2.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::cerr << Usage;
        return argc < 2 ? 2 : 0;
    }
    int repeat = 50;
    bool showOutput = false;
    bool keepTraces = false;
    std::string hexedit = "hexedit";
    std::string portable;
    std::vector<std::string> terms;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            // atoi gives 0 for text that is no number, so such a value, like any below 5, becomes
            // 5.
            repeat = std::max(5, std::atoi(argv[++i]));
        } else if (arg == "--term" && i + 1 < argc) {
            terms.push_back(argv[++i]);
        } else if (arg == "--show-output") {
            showOutput = true;
        } else if (arg == "--keep-traces") {
            keepTraces = true;
        } else if (arg == "--hexedit" && i + 1 < argc) {
            hexedit = argv[++i];
        } else if (arg == "--portable" && i + 1 < argc && argv[i + 1][0] != '\0') {
            // An empty path does not get here: it falls through to the usage message.
            portable = argv[++i];
        } else {
            std::cerr << Usage;
            return 2;
        }
    }
    // Any --term replaces both defaults rather than adding to them.
    if (terms.empty()) terms = {"xterm-256color", "linux"};
    try {
        Workspace workspace;
        workspace.keep = keepTraces;
        if (keepTraces) std::cerr << "traces in " << workspace.dir() << "\n";
        const Setup setup{std::filesystem::absolute(argv[1]).string(), workspace.dir(), "VOSKA.IMG", showOutput, keepTraces};
        // Shares the workspace, image and flags with the first editor; only the program differs,
        // so that the two sets of rows can be compared.
        Setup portableSetup = setup;
        if (!portable.empty()) portableSetup.editor = std::filesystem::absolute(portable).string();
        std::vector<ScenarioResult> scenarioResults;
        std::vector<ProcessResult> processResults;
        for (const std::string& term : terms) {
            // The bytes this terminal type sends for the right arrow key, from its terminfo entry;
            // ESC [ C stands in when the entry has none.
            const std::string right = TerminfoEntry(term).string("kcuf1").value_or("\x1b[C");
            bool first = true;
            for (const Scenario& scenario : scenarios(right, repeat)) {
                std::cerr << "running " << scenario.name << " on " << term << "\n";
                scenarioResults.push_back(runScenario(setup, term, scenario, first ? IdleSeconds : 0));
                first = false;
            }
            std::cerr << "running start-up, idle and memory checks on " << term << "\n";
            processResults.push_back(runProcessChecks(setup, term, Starts, IdleSeconds));
            if (!portable.empty()) {
                first = true;
                for (const Scenario& scenario : scenarios(right, repeat)) {
                    std::cerr << "running " << scenario.name << " of the portable editor on " << term << "\n";
                    scenarioResults.push_back(runScenario(portableSetup, term, scenario, first ? IdleSeconds : 0));
                    // Names the row just pushed, which would otherwise not be told apart from the
                    // first editor's.
                    scenarioResults.back().program = PortableName;
                    first = false;
                }
                processResults.push_back(runProcessChecks(portableSetup, term, Starts, IdleSeconds));
                processResults.back().program = PortableName;
                // The two start-ups beside each other, taken in turn.
                const std::vector<double> both = startupMedians({setup, portableSetup}, term, PairedStarts);
                // The paired medians replace the start-up times that runProcessChecks took for
                // each editor separately. The last two rows are now this terminal's editor and
                // portable editor, so this must stay ahead of the push of hexedit's row.
                processResults[processResults.size() - 2].startupMs = both[0];
                processResults.back().startupMs = both[1];
            }
            // The word none skips the search and the message below; a program that is not found
            // only leaves hexedit's rows out.
            if (const std::string found = hexedit == "none" ? "" : inPath(hexedit); !found.empty()) {
                std::cerr << "running hexedit on " << term << "\n";
                const YardstickResults yardstick = runHexedit(found, setup, term, Starts, HexeditPages);
                scenarioResults.push_back(yardstick.pages);
                processResults.push_back(yardstick.process);
            } else if (hexedit != "none") {
                std::cerr << "hexedit not found; it is not measured\n";
            }
        }
        // Printed once everything has run, while main's progress lines go to stderr, so a failure
        // above leaves no half table.
        std::cout << machineSummary() << "\n" << markdownReport(scenarioResults, processResults);
    } catch (const std::exception& error) {
        // The workspace lives inside the try block, so it has already been destroyed, and its
        // folder removed unless kept, when this runs.
        std::cerr << "voska-bench: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
