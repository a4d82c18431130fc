// An applied patch must survive a crash of the machine: apply flushes the
// image once, after its last write, and a patch that changes nothing writes
// and flushes nothing. The page cache hides a missing flush from every other
// test, so the calls are recorded as the program makes them
// (flush/WriteCalls.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flush/WriteCalls.h"
#include "scenario/ScenarioHarness.h"

namespace {

using namespace voska;
using namespace voska::test;

using Call = WriteCall;

std::vector<Call> callsOfApplying(const std::string& patch) {
    const TempImage image(sampleImage());
    writeCalls.clear();
    recordingWriteCalls = true;
    const CommandRun run = applyText(image, patch);
    recordingWriteCalls = false;
    EXPECT_EQ(run.status, 0) << run.err;
    return writeCalls;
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
