// An image given where a patch goes: all of its fields as its dump gives
// them, and with a base image, the three-way merge of two images.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/Apply.h"
#include "scenario/ImagePatch.h"
#include "scenario/ImageToolRun.h"
#include "scenario/ScenarioHarness.h"
#include "support/WorkFolder.h"

using namespace voska;
using namespace voska::test;

namespace {

std::string_view textOf(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

ProgramResult runIn(const WorkFolder& folder, const std::vector<std::string>& args) {
    RunOptions options;
    options.workingDirectory = folder.path();
    return runVoskaImage(args, {}, options);
}

}  // namespace

TEST(ImagePatch, EveryFieldAsTheDumpGivesIt) {
    Bytes bytes = sampleImage();
    putText(bytes, TargetKind.field("name").offset(5), std::string("Kiel\0xyz", 8));
    const Patch patch = imagePatch(textOf(bytes));
    ASSERT_EQ(patch.entries.size(), slotCount());
    const PatchRead dump = readPatch(dumpOf(bytes));
    ASSERT_TRUE(dump.errors.empty());
    for (std::size_t i = 0; i < patch.entries.size(); ++i) {
        EXPECT_EQ(patch.entries[i].slot, i);
        EXPECT_EQ(patch.entries[i].value, dump.patch.entries[i].value) << slotPath(i);
    }
    // An image is one line of bytes: a field stands at its offset.
    const std::size_t name = slotOf(TargetKind, 5, TargetKind.field("name"));
    EXPECT_EQ(patch.entries[name].value, FieldValue(std::string("Kiel")));
    EXPECT_EQ(patch.entries[name].at.line, 1);
    EXPECT_EQ(patch.entries[name].at.column, static_cast<int>(TargetKind.field("name").offset(5)) + 1);
}

TEST(ImagePatch, TwoImagesMergeThreeWays) {
    const Bytes base = sampleImage();
    const std::uint32_t speed = AircraftKind.field("speed").offset(3);
    const std::uint32_t load = AircraftKind.field("load").offset(3);
    const std::uint32_t year = DateWeatherKind.field("year").offset(1);
    Bytes ours = base;
    ours[speed] = 200;  // ours alone
    ours[year] = 45;    // both, the same way
    Bytes theirs = base;
    theirs[load] = 9;   // theirs alone
    theirs[year] = 45;
    MemoryImage image(ours);
    const ScenarioValues baseValues = valuesOf(base);
    const ApplyPlan plan = planApply(imagePatch(textOf(theirs)), image, {.base = &baseValues});
    ASSERT_TRUE(plan.accepted());
    ASSERT_EQ(plan.changes.size(), 1u);
    EXPECT_EQ(plan.changes[0].slot, slotOf(AircraftKind, 3, AircraftKind.field("load")));
    EXPECT_EQ(plan.changes[0].to, FieldValue(9LL));

    // The same field two ways: a conflict, named where theirs stands.
    theirs[speed] = 100;
    MemoryImage again(ours);
    const ApplyPlan refused = planApply(imagePatch(textOf(theirs)), again, {.base = &baseValues});
    ASSERT_EQ(refused.conflicts.size(), 1u);
    EXPECT_EQ(refused.conflicts[0].at.column, static_cast<int>(speed) + 1);
    EXPECT_NE(refused.conflicts[0].message.find("aircraft.3.speed: the image holds 200"), std::string::npos)
        << refused.conflicts[0].message;
}

TEST(ImagePatch, AnImageGivenToApplyIsTakenAsItsDumpWouldBe) {
    // Values the editors would clamp, and a name with bytes after its NUL.
    Bytes modded = sampleImage();
    modded[AircraftKind.field("speed").offset(3)] = 252;
    modded[UsAirUnitKind.field("type").offset(2)] = 3;
    putText(modded, TargetKind.field("name").offset(5), std::string("Kiel\0xyz", 8));
    Bytes target = patternedImage(45121 + 40, 7);
    const WorkFolder folder;
    folder.write("MOD.IMG", std::string(textOf(modded)));
    folder.write("mod.toml", dumpOf(modded));
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--exact"}}) {
        folder.write("BY-IMAGE.IMG", std::string(textOf(target)));
        folder.write("BY-DUMP.IMG", std::string(textOf(target)));
        std::vector<std::string> byImage = {"apply", "MOD.IMG", "BY-IMAGE.IMG"};
        std::vector<std::string> byDump = {"apply", "mod.toml", "BY-DUMP.IMG"};
        byImage.insert(byImage.end(), options.begin(), options.end());
        byDump.insert(byDump.end(), options.begin(), options.end());
        const ProgramResult image = runIn(folder, byImage);
        const ProgramResult dump = runIn(folder, byDump);
        EXPECT_EQ(image.status, 0) << image.err;
        EXPECT_EQ(dump.status, 0) << dump.err;
        EXPECT_EQ(image.out, dump.out);
        EXPECT_TRUE(folder.read("BY-IMAGE.IMG") == folder.read("BY-DUMP.IMG"));
        EXPECT_FALSE(folder.read("BY-IMAGE.IMG") == std::string(textOf(target)));
    }
    EXPECT_TRUE(folder.read("MOD.IMG") == std::string(textOf(modded)));
}

TEST(ImagePatch, TwoImagesMergeThreeWaysThroughTheProgram) {
    const Bytes base = sampleImage();
    const std::uint32_t speed = AircraftKind.field("speed").offset(3);
    const std::uint32_t load = AircraftKind.field("load").offset(3);
    Bytes ours = base;
    ours[speed] = 200;
    Bytes theirs = base;
    theirs[load] = 9;
    const WorkFolder folder;
    folder.write("BASE.IMG", std::string(textOf(base)));
    folder.write("OURS.IMG", std::string(textOf(ours)));
    folder.write("THEIRS.IMG", std::string(textOf(theirs)));
    const ProgramResult merged = runIn(folder, {"apply", "--base", "BASE.IMG", "THEIRS.IMG", "OURS.IMG"});
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, "1 field changed\n");
    Bytes both = ours;
    both[load] = 9;
    EXPECT_TRUE(folder.read("OURS.IMG") == std::string(textOf(both)));

    theirs[speed] = 100;
    folder.write("THEIRS.IMG", std::string(textOf(theirs)));
    const ProgramResult refused = runIn(folder, {"apply", "--base", "BASE.IMG", "THEIRS.IMG", "OURS.IMG"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("THEIRS.IMG:1:" + std::to_string(speed + 1) +
                               ": conflict: aircraft.3.speed: the image holds 200, the base 150 and the patch 100"),
              std::string::npos)
        << refused.err;
    EXPECT_TRUE(folder.read("OURS.IMG") == std::string(textOf(both)));
}

TEST(ImagePatch, WhatIsNoWholeImageIsReadAsAPatchAndRefusedWithItsReason) {
    const WorkFolder folder;
    folder.write("VOSKA.IMG", std::string(textOf(sampleImage())));
    const std::string dump = dumpOf(sampleImage());
    std::string utf16 = "\xFF\xFE";
    for (const char c : dump) utf16 += std::string(1, c) + '\0';
    struct Case {
        const char* about;
        std::string patch;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"the start of an image", std::string(textOf(sampleImage())).substr(0, 45000), "PATCH:1:"},
        {"a dump saved as UTF-16", utf16, "PATCH:1:1: error: not UTF-8 text: the byte 0xFF"},
        {"a long dump with one Latin-1 byte", dump + "# caf\xE9\n", "error: not UTF-8 text: the byte 0xE9"},
    };
    for (const Case& c : cases) {
        folder.write("PATCH", c.patch);
        const ProgramResult run = runIn(folder, {"apply", "PATCH", "VOSKA.IMG"});
        EXPECT_EQ(run.status, 2) << c.about;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.about << ":\n" << run.err;
        EXPECT_TRUE(folder.read("VOSKA.IMG") == std::string(textOf(sampleImage()))) << c.about;
    }
}
