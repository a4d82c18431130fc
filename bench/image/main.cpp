// voska-image-bench VOSKA_IMAGE [--runs N]: what the real voska-image costs
// for a dump of the sample image (to a file, which replaces the old one, and
// to standard output), for applying a full dump to it, for the field map,
// for a diff that lists every run of bytes outside the fields, for mods
// (three of 100 fields applied at once, their status, one taken out) and
// for git's merge driver, alone and under a real git merge: the median wall
// time of N runs, and the system calls of one run under strace.
// A benchmark, not a test: it prints a Markdown table and asserts nothing.
#include <fcntl.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SampleImage.h"
#include "image/ImageModel.h"
#include "image/MemoryImage.h"
#include "image/FieldAccess.h"
#include "scenario/ImageValues.h"
#include "scenario/ModWrite.h"
#include "scenario/OutsideBytes.h"
#include "scenario/TextForms.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Usage = "usage: voska-image-bench VOSKA_IMAGE [--runs N]\n";

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string bytesOf(const std::vector<std::uint8_t>& image) { return std::string(image.begin(), image.end()); }

// The program run once with its output thrown away; its exit status.
int run(const std::vector<std::string>& argv) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// System calls by name in one traced run, the program's own after its exec.
std::map<std::string, int> traced(const std::vector<std::string>& argv, const std::string& log) {
    std::vector<std::string> strace = {"strace", "-f", "-qq", "-o", log};
    strace.insert(strace.end(), argv.begin(), argv.end());
    run(strace);
    std::map<std::string, int> calls;
    std::ifstream in(log);
    std::string line;
    bool started = false;
    while (std::getline(in, line)) {
        // "PID name(arguments) = result", the PID because of -f, padded
        // with spaces to five characters (a short PID is followed by more
        // than one).
        const std::size_t space = line.find(' ');
        const std::size_t start = line.find_first_not_of(' ', space);
        const std::size_t paren = line.find('(');
        if (space == std::string::npos || start == std::string::npos || paren == std::string::npos || paren < start) {
            continue;
        }
        const std::string name = line.substr(start, paren - start);
        if (name == "execve") {
            started = true;
            continue;
        }
        if (started) ++calls[name];
    }
    return calls;
}

// When and where the figures were taken, as the terminal benchmark says it.
void printMachine() {
    const std::time_t now = std::time(nullptr);
    char date[64];
    std::strftime(date, sizeof date, "%a %b %e %H:%M:%S UTC %Y", std::gmtime(&now));
    std::string cpu = "unknown CPU";
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
            cpu = line.substr(line.find_first_not_of(' ', line.find(':') + 1));
            break;
        }
    }
    utsname host{};
    ::uname(&host);
    std::cout << "- Date: " << date << "\n"
              << "- Machine: " << ::sysconf(_SC_NPROCESSORS_ONLN) << " processors (nproc), " << cpu << "\n"
              << "- Kernel: " << host.sysname << " " << host.release << " " << host.machine << "\n\n";
}

// The sample with `count` byte fields from `first` on (every seventh slot)
// one step on within their ranges.
std::string withFieldsChanged(const std::string& image, std::size_t first, std::size_t count) {
    voska::MemoryImage bytes(image);
    for (std::size_t slot = first, changed = 0; changed < count; slot += 7) {
        const voska::FieldRef ref = voska::refOf(slot % voska::slotCount());
        if (ref.field->isName()) continue;
        const int value = voska::readByteField(bytes, *ref.field, ref.record);
        voska::writeField(bytes, *ref.field, ref.record,
                          static_cast<long long>(value < ref.field->range.high ? value + 1 : ref.field->range.low));
        ++changed;
    }
    return bytes.bytes();
}

// The program run in a folder, its output thrown away; its exit status.
int runIn(const std::string& folder, const std::vector<std::string>& argv) {
    std::vector<std::string> inFolder = {"env", "-C", folder};
    inFolder.insert(inFolder.end(), argv.begin(), argv.end());
    return run(inFolder);
}

struct Case {
    std::string name;
    std::vector<std::string> argv;
    std::string prepare;  // an image copied over the working image before each run
    std::string changed;  // what the run changes, for the table
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << Usage;
        return 2;
    }
    const std::string program = fs::absolute(argv[1]).string();
    int runs = 20;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::cerr << Usage;
            return 2;
        }
    }

    std::string pattern = (fs::temp_directory_path() / "voska-image-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const std::string dir = pattern;
    const std::vector<std::uint8_t> sample = voska::makeSampleImage();
    const std::string samplePath = dir + "/SAMPLE.IMG";
    const std::string work = dir + "/VOSKA.IMG";
    writeFile(samplePath, bytesOf(sample));

    // The sample's own dump, and a dump in which every field differs from it:
    // each number one step on within its range, each name another.
    voska::MemoryImage image(sample);
    voska::ScenarioValues values = voska::readAllValues(image);
    const std::string sameDump = voska::writeDump(values, image.size());
    std::size_t fields = 0;
    for (std::size_t slot = 0; slot < values.size(); ++slot, ++fields) {
        const voska::FieldRef ref = voska::refOf(slot);
        voska::FieldValue value = *values.at(slot);
        if (voska::isName(value)) {
            std::string& name = std::get<std::string>(value);
            name = name.empty() || name[0] != 'Z' ? "Z" + name.substr(0, ref.field->width - 1) : "Y";
        } else {
            long long& number = std::get<long long>(value);
            number = number < ref.field->range.high ? number + 1 : ref.field->range.low;
        }
        values.set(slot, value);
    }
    const std::string otherDump = voska::writeDump(values, image.size());
    writeFile(dir + "/same.toml", sameDump);
    writeFile(dir + "/other.toml", otherDump);
    // An image whose every byte outside the fields differs from the sample's.
    std::string outside = bytesOf(sample);
    std::size_t outsideBytes = 0;
    for (std::size_t i = 0; i < outside.size(); ++i) {
        if (voska::inField(i)) continue;
        outside[i] = static_cast<char>(outside[i] ^ 0x5A);
        ++outsideBytes;
    }
    writeFile(dir + "/OUTSIDE.IMG", outside);
    // A mod of two fields, for the report of what it changes.
    std::string mod = bytesOf(sample);
    mod[voska::AircraftKind.field("speed").offset(3)] = static_cast<char>(160);
    mod[voska::TargetKind.field("heavy_flak").offset(1)] = static_cast<char>(90);
    writeFile(dir + "/MOD.IMG", mod);

    // Three mods of 100 fields each, none sharing a field, made on the
    // sample; the sample with all three in it.
    std::vector<std::string> mods;
    std::string allThree = bytesOf(sample);
    for (std::size_t m = 0; m < 3; ++m) {
        const std::string modded = withFieldsChanged(bytesOf(sample), 1 + m * 2, 100);
        const std::string path = dir + "/mod" + std::to_string(m + 1) + ".toml";
        const voska::ModInfo info{"mod " + std::to_string(m + 1), "", "", "", "", ""};
        writeFile(path, voska::makeMod(bytesOf(sample), modded, info).text);
        mods.push_back(path);
        allThree = withFieldsChanged(allThree, 1 + m * 2, 100);
    }
    writeFile(dir + "/THREE.IMG", allThree);
    // Two images of one base that change different fields, for the merge driver.
    const std::string theirs = withFieldsChanged(bytesOf(sample), 1, 100);
    const std::string ours = withFieldsChanged(bytesOf(sample), 3, 100);
    writeFile(dir + "/THEIRS.IMG", theirs);
    writeFile(dir + "/OURS.IMG", ours);

    const std::vector<Case> cases = {
        {"dump of the sample image to a file", {program, "dump", samplePath, "-o", dir + "/out.toml"}, "", "none"},
        {"dump of the sample image to standard output", {program, "dump", samplePath}, "", "none"},
        {"apply the sample's own dump to it", {program, "apply", dir + "/same.toml", work}, samplePath, "none"},
        {"apply a dump that changes every field", {program, "apply", dir + "/other.toml", work}, samplePath,
         std::to_string(fields) + " fields"},
        {"layout", {program, "layout"}, "", "none"},
        {"layout --all", {program, "layout", "--all"}, "", "none"},
        {"diff --bytes, every byte outside the fields differs", {program, "diff", "--bytes", samplePath,
         dir + "/OUTSIDE.IMG"}, "", "none (" + std::to_string(outsideBytes) + " bytes)"},
        {"report of the sample image to a file", {program, "report", samplePath, "-o", dir + "/report.html"}, "",
         "none"},
        {"report of a two-field mod to a file", {program, "report", samplePath, dir + "/MOD.IMG", "-o",
         dir + "/mod.html"}, "", "none"},
        {"apply three mods of 100 fields each", {program, "apply", mods[0], mods[1], mods[2], work}, samplePath,
         "300 fields"},
        {"status of the three mods", {program, "status", mods[0], mods[1], mods[2], dir + "/THREE.IMG"}, "", "none"},
        {"unapply a mod of 100 fields", {program, "unapply", mods[0], work}, dir + "/THREE.IMG", "100 fields"},
        {"merge (git's driver) of two images that change 100 fields each", {program, "merge", samplePath, work,
         dir + "/THEIRS.IMG"}, dir + "/OURS.IMG", "100 fields"},
    };

    printMachine();
    std::cout << "| voska-image | changes | time (ms, median of " << runs
              << ") | system calls | pread64 | pwrite64 | fdatasync | read | write |\n"
              << "|---|---|--:|--:|--:|--:|--:|--:|--:|\n";
    for (const Case& c : cases) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            if (!c.prepare.empty()) fs::copy_file(c.prepare, work, fs::copy_options::overwrite_existing);
            const auto start = std::chrono::steady_clock::now();
            const int status = run(c.argv);
            const auto end = std::chrono::steady_clock::now();
            // diff's 1 says the images differ.
            if (status != 0 && !(status == 1 && c.argv[1] == "diff")) {
                std::cerr << c.name << ": exit status " << status << "\n";
                return 1;
            }
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        std::sort(times.begin(), times.end());
        if (!c.prepare.empty()) fs::copy_file(c.prepare, work, fs::copy_options::overwrite_existing);
        std::map<std::string, int> calls = traced(c.argv, dir + "/trace");
        int total = 0;
        for (const auto& [name, count] : calls) total += count;
        char time[32];
        std::snprintf(time, sizeof time, "%.2f", times[times.size() / 2]);
        std::cout << "| " << c.name << " | " << c.changed << " | " << time << " | " << total << " | "
                  << calls["pread64"] << " | " << calls["pwrite64"] << " | " << calls["fdatasync"] << " | "
                  << calls["read"] << " | " << calls["write"] << " |\n";
    }
    // A real git merge of two branches through the driver: the repository
    // set up once, the merge undone between runs.
    const std::string repo = dir + "/repo";
    fs::create_directory(repo);
    const std::string git = "git";
    const std::vector<std::string> config = {git, "-c", "user.name=bench", "-c", "user.email=bench@example.org"};
    const auto gitIn = [&](std::vector<std::string> args) {
        std::vector<std::string> all = config;
        all.insert(all.end(), args.begin(), args.end());
        return runIn(repo, all);
    };
    writeFile(repo + "/.gitattributes", "*.IMG diff=voska-image merge=voska-image\n");
    writeFile(repo + "/VOSKA.IMG", bytesOf(sample));
    const bool ready =
        gitIn({"init", "-q", "-b", "main"}) == 0 &&
        gitIn({"config", "merge.voska-image.driver", program + " merge %O %A %B --label %P"}) == 0 &&
        gitIn({"add", "-A"}) == 0 && gitIn({"commit", "-q", "-m", "base"}) == 0 &&
        gitIn({"checkout", "-q", "-b", "theirs"}) == 0 && (writeFile(repo + "/VOSKA.IMG", theirs), true) &&
        gitIn({"commit", "-q", "-am", "theirs"}) == 0 && gitIn({"checkout", "-q", "main"}) == 0 &&
        (writeFile(repo + "/VOSKA.IMG", ours), true) && gitIn({"commit", "-q", "-am", "ours"}) == 0 &&
        gitIn({"tag", "before"}) == 0;
    if (!ready) {
        std::cerr << "git merge: the repository could not be set up\n";
        return 1;
    }
    std::vector<double> merges;
    for (int i = 0; i < runs; ++i) {
        gitIn({"reset", "-q", "--hard", "before"});
        const auto start = std::chrono::steady_clock::now();
        const int status = gitIn({"merge", "-q", "--no-edit", "theirs"});
        const auto end = std::chrono::steady_clock::now();
        if (status != 0) {
            std::cerr << "git merge: exit status " << status << "\n";
            return 1;
        }
        merges.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(merges.begin(), merges.end());
    char mergeTime[32];
    std::snprintf(mergeTime, sizeof mergeTime, "%.2f", merges[merges.size() / 2]);
    std::cout << "| git merge of two branches through the driver | 100 fields | " << mergeTime
              << " | | | | | | |\n";

    std::cout << "\nThe report pages: the sample's " << fs::file_size(dir + "/report.html") << " bytes, the two-field "
              << "mod's " << fs::file_size(dir + "/mod.html") << " bytes.\n";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
