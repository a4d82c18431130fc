/*
 * Reads a system call trace into a list of timed calls, then counts those in a given stretch of
 * time. The constructor parses the whole file line by line and follows which descriptors belong to
 * the image, so the order of the lines matters. Each call gets flags from its name and first
 * argument, and between() only adds them up. wallClock() gives callers times they can compare with
 * those in the trace.
 */
#include "SyscallLog.h"

#include <sys/time.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace voska::bench {

namespace {

// The first argument of a call as a descriptor, or -1.
int firstFd(const std::string& arguments) {
    // stoi stops at the first character that is no digit, so "3, ..." gives 3, while AT_FDCWD or
    // an empty text throws and gives -1. Results go through here too: "-1 ENOENT" gives -1.
    try {
        std::size_t used = 0;
        const int fd = std::stoi(arguments, &used);
        return used > 0 ? fd : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// Calls classified by their first argument. A call that is neither here nor named in the
// constructor still counts in the total, without a flag.
const std::set<std::string> FdCalls = {"read",  "write", "pread64", "pwrite64", "lseek",     "close",    "fstat",
                                      "fcntl", "flock", "fsync",   "fdatasync", "ftruncate", "readv",   "writev",
                                      "preadv", "pwritev", "newfstatat", "statx", "ioctl", "mmap", "dup", "dup2", "dup3"};

}  // namespace

// A count added to the struct has to be added here and in between() as well, or sums leave it out.
SyscallCounts& SyscallCounts::operator+=(const SyscallCounts& other) {
    total += other.total;
    terminalWrites += other.terminalWrites;
    terminalReads += other.terminalReads;
    terminalWaits += other.terminalWaits;
    terminalControls += other.terminalControls;
    imageCalls += other.imageCalls;
    return *this;
}

double wallClock() {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1e6;
}

SyscallLog::SyscallLog(const std::string& path, const std::string& imageName) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the trace " + path);
    // The descriptors open on the image at this point of the trace.
    std::set<int> imageFds;
    std::string line;
    while (std::getline(in, line)) {
        // "PID SECONDS.MICROS name(arguments) = result", or a continuation
        // of a call that another process interrupted, or a signal.
        std::istringstream fields(line);
        long pid = 0;
        double time = 0;
        // Lines that do not begin with a process number and a time are passed over.
        if (!(fields >> pid >> time)) continue;
        std::string rest;
        std::getline(fields, rest);
        rest.erase(0, rest.find_first_not_of(' '));
        // The resumed half of an interrupted call is dropped because its first half was already
        // counted when the call was entered.
        if (rest.rfind("<...", 0) == 0 || rest.rfind("---", 0) == 0 || rest.rfind("+++", 0) == 0) continue;
        const auto open = rest.find('(');
        if (open == std::string::npos) continue;
        const std::string name = rest.substr(0, open);
        const std::string arguments = rest.substr(open + 1);
        // Searched from the end, since a string among the arguments may itself contain an equals
        // sign.
        const auto equals = rest.rfind(" = ");
        const std::string result = equals == std::string::npos ? "" : rest.substr(equals + 3);
        Call call;
        call.time = time;
        int fd = firstFd(arguments);
        if (name == "openat" || name == "open") {
            // The name must fill the whole quoted path or follow a slash, so a longer file name
            // that merely ends in it does not match.
            const bool ofImage = arguments.find("\"" + imageName + "\"") != std::string::npos ||
                                 arguments.find("/" + imageName + "\"") != std::string::npos;
            if (ofImage) {
                call.image = true;
                // A failed open counts as an image call but yields no descriptor to follow.
                const int opened = firstFd(result);
                if (opened >= 0) imageFds.insert(opened);
            }
        } else if (FdCalls.count(name) != 0) {
            call.image = imageFds.count(fd) != 0;
            // The flag is set before the descriptor is forgotten, so the close itself counts.
            // Without the erase, another file given the same number later would be taken for the
            // image.
            if (name == "close" && call.image) imageFds.erase(fd);
            call.terminalWrite = fd == 1 && (name == "write" || name == "writev");
            call.terminalRead = fd == 0 && name == "read";
            call.terminalControl = (fd == 0 || fd == 1) && name == "ioctl";
        } else if (name == "poll" || name == "ppoll") {
            call.terminalWait = arguments.find("fd=0,") != std::string::npos;
        } else if (name == "select" || name == "pselect6") {
            call.terminalWait = true;
        }
        calls_.push_back(call);
    }
}

// Both ends are included, so a call stamped exactly at a limit shared by two stretches counts in
// both.
SyscallCounts SyscallLog::between(double from, double to) const {
    SyscallCounts counts;
    for (const Call& call : calls_) {
        if (call.time < from || call.time > to) continue;
        ++counts.total;
        counts.terminalWrites += call.terminalWrite ? 1 : 0;
        counts.terminalReads += call.terminalRead ? 1 : 0;
        counts.terminalWaits += call.terminalWait ? 1 : 0;
        counts.terminalControls += call.terminalControl ? 1 : 0;
        counts.imageCalls += call.image ? 1 : 0;
    }
    return counts;
}

}  // namespace voska::bench
