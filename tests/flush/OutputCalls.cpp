// The calls that put an output named by -o in place, recorded beside the
// image's (flush/WriteCalls.h) in a program also linked with --wrap=write
// --wrap=rename: the text goes to a temporary file with write, which a
// rename puts over the old file.
#include <unistd.h>

#include <cstdio>

#include "flush/WriteCalls.h"

extern "C" {
ssize_t __real_write(int fd, const void* buffer, size_t count);
int __real_rename(const char* from, const char* to);

ssize_t __wrap_write(int fd, const void* buffer, size_t count) {
    if (voska::test::recordingWriteCalls) voska::test::writeCalls.push_back({'o', fd});
    return __real_write(fd, buffer, count);
}

int __wrap_rename(const char* from, const char* to) {
    if (voska::test::recordingWriteCalls) voska::test::writeCalls.push_back({'r', -1});
    return __real_rename(from, to);
}
}
