#pragma once

#include <vector>

namespace voska::test {

// The image's writes and flushes as the program makes them, for a test
// program linked with --wrap=pwrite --wrap=fdatasync: the page cache hides
// a missing flush from every other test.
struct WriteCall {
    // 'w' for pwrite, 's' for fdatasync; where flush/OutputCalls.cpp is
    // linked, 'o' for write and 'r' for rename (whose fd is -1)
    char what;
    int fd;
    bool operator==(const WriteCall&) const = default;
};

// The calls since the last clear, recorded only while `recording` is set:
// the program's other tests write freely.
extern std::vector<WriteCall> writeCalls;
extern bool recordingWriteCalls;

}  // namespace voska::test
