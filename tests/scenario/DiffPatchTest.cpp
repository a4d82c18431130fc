// voska-image's diff as a patch: what apply makes of it, and what its
// headings say.
#include <gtest/gtest.h>

#include <string>

#include "image/ImageModel.h"
#include "scenario/ScenarioHarness.h"

using namespace voska;
using namespace voska::test;

namespace {

CommandRun diffOf(const std::string& from, const std::string& to, bool everyByteRun = false) {
    return runCommand([&](cli::Output& io) { return cli::diff({from, to, everyByteRun}, io); });
}
CommandRun diffOf(const TempImage& from, const TempImage& to) { return diffOf(from.path(), to.path()); }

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

TEST(DiffPatch, BytesOutsideTheFieldsAreCountedAndListed) {
    // Byte 10 lies before every table, 42095 and 42096 in a US unit
    // record's last two bytes, which no field holds.
    Bytes other = sampleImage();
    other[10] ^= 1;
    other[UsAirUnitKind.field("type").offset(1) + 10] ^= 1;
    other[UsAirUnitKind.field("type").offset(1) + 11] ^= 1;
    const TempImage a(sampleImage());
    const TempImage b(other);
    // Fields equal, other bytes not: they differ, with only the comment.
    const CommandRun run = diffOf(a, b);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out.substr(run.out.find("\n\n")),
              "\n\n# Outside the known fields 3 bytes differ, in 2 runs, at\n# 10 (0x000A), 42095 (0xA46F).\n");
    const CommandRun every = diffOf(a.path(), b.path(), true);
    EXPECT_EQ(every.status, 1);
    EXPECT_NE(every.out.find("in 2 runs (offset, length):\n#   10 (0x000A), 1\n#   42095 (0xA46F), 2\n"),
              std::string::npos)
        << every.out;
    // The comment changes nothing when the diff is applied.
    EXPECT_TRUE(applied(every.out) == sampleImage());
    // A dump holds no such bytes: against one, only fields count.
    const TextFile dump(a, "dump", dumpOf(sampleImage()));
    EXPECT_EQ(diffOf(dump.path(), b.path()).status, 0);
    const CommandRun same = diffOf(a, a);
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
}
