// voska-image's diff as a patch: what apply makes of it, and what its
// headings say.
#include <gtest/gtest.h>

#include <string>

#include "scenario/ScenarioHarness.h"

using namespace voska;
using namespace voska::test;

namespace {

CommandRun diffOf(const TempImage& from, const TempImage& to) {
    return runCommand([&](cli::Output& io) { return cli::diff(from.path(), to.path(), io); });
}

// The image the patch makes of the sample.
Bytes applied(const std::string& patch) {
    const TempImage image(sampleImage());
    const CommandRun run = applyText(image, patch);
    EXPECT_EQ(run.status, 0) << run.err;
    return image.read();
}

}  // namespace

// Changes in several records of one kind, and of another kind between them:
// the diff applied to the old image gives the new one, byte for byte.
TEST(DiffPatch, ChangesInSeveralRecordsOfAKindApplyBackExactly) {
    const Bytes changed = applied(
        "[aircraft.1]\ncannon = 11\n[aircraft.2]\nspeed = 141\n[aircraft.3]\nname = \"B-24J\"\n"
        "[aircraft.5]\nspeed = 133\ncannon = 3\n[target.2]\nname = \"Rail Yard\"\n[target.4]\nname = \"Docks\"\n");
    const TempImage before(sampleImage());
    const TempImage after(changed);
    const CommandRun diff = diffOf(before, after);
    ASSERT_EQ(diff.status, 1) << diff.err;

    const CommandRun back = applyText(before, diff.out);
    ASSERT_EQ(back.status, 0) << back.err << diff.out;
    EXPECT_EQ(back.out, "7 fields changed\n");
    EXPECT_TRUE(before.read() == changed) << "changed at " << ::testing::PrintToString(changedOffsets(before.read(), changed))
                                          << "\n"
                                          << diff.out;
}

// Each heading's comment names the record as the new image has it.
TEST(DiffPatch, HeadingsNameTheRecordsAfterARename) {
    const TempImage before(sampleImage());
    const TempImage after(applied("[aircraft.13]\nname = \"Me109\"\nspeed = 99\n"));
    const CommandRun diff = diffOf(before, after);
    ASSERT_EQ(diff.status, 1) << diff.err;
    EXPECT_NE(diff.out.find("\n# Aircraft 13: Me109\n[aircraft.13]\nname = \"Me109\"  # was \"Bf109G\"\n"),
              std::string::npos)
        << diff.out;
    EXPECT_EQ(diff.out.find("Aircraft 13: Bf109G"), std::string::npos) << diff.out;
}
