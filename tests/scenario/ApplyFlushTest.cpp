// An applied patch must survive a crash of the machine: apply flushes the
// image once, after its last write, and a patch that changes nothing writes
// and flushes nothing. The page cache hides a missing flush from every other
// test, so here the calls are recorded as the program makes them: this
// program is linked with --wrap for pwrite and fdatasync.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "scenario/ScenarioHarness.h"

namespace {

struct Call {
    char what;  // 'w' for pwrite, 's' for fdatasync
    int fd;
    bool operator==(const Call&) const = default;
};

// Only while a test records: the other tests of this program write freely.
bool recording = false;
std::vector<Call> calls;

}  // namespace

extern "C" {
ssize_t __real_pwrite(int fd, const void* buffer, size_t count, off_t offset);
int __real_fdatasync(int fd);

ssize_t __wrap_pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    if (recording) calls.push_back({'w', fd});
    return __real_pwrite(fd, buffer, count, offset);
}

int __wrap_fdatasync(int fd) {
    if (recording) calls.push_back({'s', fd});
    return __real_fdatasync(fd);
}
}

namespace {

using namespace voska;
using namespace voska::test;

std::vector<Call> callsOfApplying(const std::string& patch) {
    const TempImage image(sampleImage());
    calls.clear();
    recording = true;
    const CommandRun run = applyText(image, patch);
    recording = false;
    EXPECT_EQ(run.status, 0) << run.err;
    return calls;
}

TEST(ApplyFlush, TheImageIsFlushedOnceAfterItsWrites) {
    const std::vector<Call> made =
        callsOfApplying("[aircraft.3]\nspeed = 160\ncannon = 11\n[target.2]\nname = \"Rail Yard\"\n");
    ASSERT_GE(made.size(), 4u);
    for (std::size_t i = 0; i + 1 < made.size(); ++i) {
        EXPECT_EQ(made[i], (Call{'w', made.front().fd})) << i;
    }
    EXPECT_EQ(made.back(), (Call{'s', made.front().fd}));
}

TEST(ApplyFlush, NothingChangedIsNeitherWrittenNorFlushed) {
    EXPECT_EQ(callsOfApplying("[aircraft.3]\nspeed = 150\n"), std::vector<Call>{});
}

}  // namespace
