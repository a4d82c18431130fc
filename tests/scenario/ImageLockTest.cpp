// voska-image apply holds the image's writers' lock from its read to its
// flush: the real program as a process beside another process that holds
// the lock, and two real applies at once on one image.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "image/AircraftTables.h"
#include "scenario/ImageToolRun.h"
#include "scenario/ScenarioHarness.h"
#include "support/LockHolder.h"
#include "support/ProgramRun.h"

using namespace voska;
using namespace voska::test;

namespace {

const std::string SpeedPatch = "[aircraft.3]\nspeed = 160\n";

// A patch that sets the first `count` byte fields of the aircraft records
// to one value, so that two such patches' fields would mix visibly.
std::string patchSetting(int count, int value) {
    std::string text;
    for (int record = 1; count > 0 && record <= AircraftKind.count; ++record) {
        text += "[aircraft." + std::to_string(record) + "]\n";
        for (const Field& field : AircraftKind.fields) {
            if (field.isName() || count == 0) continue;
            text += std::string(field.key) + " = " + std::to_string(value) + "\n";
            --count;
        }
    }
    return text;
}

}  // namespace

TEST(ImageLock, ApplyRefusesAnImageAnotherProgramIsChanging) {
    const TempImage image(sampleImage());
    const LockHolder other(image.path());
    ASSERT_TRUE(other.holds());
    const ProgramResult run = runVoskaImage({"apply", "-", image.path()}, SpeedPatch);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "voska-image: " + image.path() + " is being changed by another program; nothing is written\n");
    EXPECT_EQ(image.read(), sampleImage());

    // A dry run writes nothing and takes no lock: it is not held up.
    const ProgramResult dry = runVoskaImage({"apply", "-n", "-", image.path()}, SpeedPatch);
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "aircraft.3.speed = 160  # was 150\n1 field would change; nothing is written\n");
}

TEST(ImageLock, ApplyWaitsForAnotherProgramThatLetsGoSoon) {
    const TempImage image(sampleImage());
    // Well within apply's patience of two seconds.
    const LockHolder other(image.path(), std::chrono::milliseconds(300));
    ASSERT_TRUE(other.holds());
    const ProgramResult run = runVoskaImage({"apply", "-", image.path()}, SpeedPatch);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1 field changed\n");
    EXPECT_EQ(image.read()[AircraftKind.field("speed").offset(3)], 160);
}

TEST(ImageLock, TwoAppliesAtOnceNeverMix) {
    // Each sets the same 140 fields, one to 100, the other to 200: one
    // image whole from either, then the other over it, never a mixture.
    const TempImage image(sampleImage());
    const TextFile first(image, "first.toml", patchSetting(140, 100));
    const TextFile second(image, "second.toml", patchSetting(140, 200));
    Bytes allFirst = sampleImage();
    Bytes allSecond = sampleImage();
    for (int record = 1, count = 140; count > 0; ++record) {
        for (const Field& field : AircraftKind.fields) {
            if (field.isName() || count == 0) continue;
            allFirst[field.offset(record)] = 100;
            allSecond[field.offset(record)] = 200;
            --count;
        }
    }
    for (int round = 0; round < 60; ++round) {
        std::FILE* reset = std::fopen(image.path().c_str(), "r+b");
        ASSERT_NE(reset, nullptr);
        const Bytes sample = sampleImage();
        std::fwrite(sample.data(), 1, sample.size(), reset);
        std::fclose(reset);
        RunningProgram one(VOSKA_IMAGE_TOOL, {"apply", "--exact", first.path(), image.path()});
        RunningProgram other(VOSKA_IMAGE_TOOL, {"apply", "--exact", second.path(), image.path()});
        EXPECT_EQ(one.wait(), 0) << "round " << round;
        EXPECT_EQ(other.wait(), 0) << "round " << round;
        const Bytes after = image.read();
        ASSERT_TRUE(after == allFirst || after == allSecond)
            << "round " << round << ": " << changedOffsets(after, allFirst).size() << " bytes differ from the first, "
            << changedOffsets(after, allSecond).size() << " from the second";
    }
}
