// An image given where a patch goes: all of its fields as its dump gives
// them, and with a base image, the three-way merge of two images.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/Apply.h"
#include "scenario/ImagePatch.h"
#include "scenario/ScenarioHarness.h"

using namespace voska;
using namespace voska::test;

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
