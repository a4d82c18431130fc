/*
 * Wraps pwrite and fdatasync so that, while recording is on, their calls join one shared list in
 * order, then go on unchanged.
 */
#include "flush/WriteCalls.h"

#include <unistd.h>

namespace voska::test {

std::vector<WriteCall> writeCalls;
bool recordingWriteCalls = false;

}  // namespace voska::test

extern "C" {
ssize_t __real_pwrite(int fd, const void* buffer, size_t count, off_t offset);
int __real_fdatasync(int fd);

ssize_t __wrap_pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    // Noted before the real call, so a write that fails is listed too.
    if (voska::test::recordingWriteCalls) voska::test::writeCalls.push_back({'w', fd});
    return __real_pwrite(fd, buffer, count, offset);
}

int __wrap_fdatasync(int fd) {
    if (voska::test::recordingWriteCalls) voska::test::writeCalls.push_back({'s', fd});
    return __real_fdatasync(fd);
}
}
