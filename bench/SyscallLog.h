#pragma once

#include <string>
#include <vector>

namespace voska::bench {

// What the program asked of the kernel in a stretch of time.
struct SyscallCounts {
    int total = 0;
    int terminalWrites = 0;  // write() to standard output
    int terminalReads = 0;   // read() from standard input
    int terminalWaits = 0;   // poll()/select() on standard input
    int terminalControls = 0;  // ioctl() on standard input or output
    int imageCalls = 0;      // any call on the image file, its opening included
    SyscallCounts& operator+=(const SyscallCounts& other);
};

// A trace written by strace -ttt, read once the program has ended. Each call
// counts at the time it was entered.
class SyscallLog {
public:
    // imageName is the file name the program opens the image by.
    SyscallLog(const std::string& path, const std::string& imageName);
    SyscallCounts between(double from, double to) const;

private:
    struct Call {
        double time = 0;
        bool terminalWrite = false;
        bool terminalRead = false;
        bool terminalWait = false;
        bool terminalControl = false;
        bool image = false;
    };
    std::vector<Call> calls_;
};

// Wall-clock seconds, the clock strace stamps calls with.
double wallClock();

}  // namespace voska::bench
