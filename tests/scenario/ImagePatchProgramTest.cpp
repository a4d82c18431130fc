// An image given to apply where a patch goes, through the program: taken
// as its dump would be, merged three ways with a base image, and anything
// that is no whole image read as a patch and refused with its reason.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/ImageToolRun.h"
#include "scenario/ScenarioHarness.h"
#include "support/WorkFolder.h"

using namespace voska;
using namespace voska::test;

// Runs voska-image as a process on files in a work folder and judges it by exit status, printed
// text and the bytes left on disk. The first test sends the same values through as an image and as
// a dump and wants identical results. The second lets OURS.IMG be both input and output, so its
// refused run starts from what its merge wrote. The third feeds in patches that must fail and
// checks that the target keeps its bytes.
TEST(ImagePatchProgram, AnImageGivenToApplyIsTakenAsItsDumpWouldBe) {
    // Values the editors would clamp, and a name with bytes after its NUL.
    Bytes modded = sampleImage();
    modded[AircraftKind.field("speed").offset(3)] = 252;
    modded[UsAirUnitKind.field("type").offset(2)] = 3;
    // The length 8 is given because a string built from the bare literal would stop at the NUL.
    // With it, "Kiel", the NUL and "xyz" all reach the record.
    putText(modded, TargetKind.field("name").offset(5), std::string("Kiel\0xyz", 8));
    Bytes target = patternedImage(45121 + 40, 7);
    const WorkFolder folder;
    folder.write("MOD.IMG", modded);
    folder.write("mod.toml", dumpOf(modded));
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--exact"}}) {
        // Both targets are written afresh for each set of options. Otherwise the --exact pass
        // would start from images that already hold the patch.
        folder.write("BY-IMAGE.IMG", target);
        folder.write("BY-DUMP.IMG", target);
        std::vector<std::string> byImage = {"apply", "MOD.IMG", "BY-IMAGE.IMG"};
        std::vector<std::string> byDump = {"apply", "mod.toml", "BY-DUMP.IMG"};
        byImage.insert(byImage.end(), options.begin(), options.end());
        byDump.insert(byDump.end(), options.begin(), options.end());
        const ProgramResult image = runVoskaImageIn(folder.path(), byImage);
        const ProgramResult dump = runVoskaImageIn(folder.path(), byDump);
        EXPECT_EQ(image.status, 0) << image.err;
        EXPECT_EQ(dump.status, 0) << dump.err;
        EXPECT_EQ(image.out, dump.out);
        EXPECT_TRUE(folder.read("BY-IMAGE.IMG") == folder.read("BY-DUMP.IMG"));
        // Two runs that changed nothing would also agree with each other, so the result must
        // differ from the target as it was.
        EXPECT_FALSE(folder.read("BY-IMAGE.IMG") == asString(target));
    }
    EXPECT_TRUE(folder.read("MOD.IMG") == asString(modded));
}

TEST(ImagePatchProgram, TwoImagesMergeThreeWaysThroughTheProgram) {
    const Bytes base = sampleImage();
    const std::uint32_t speed = AircraftKind.field("speed").offset(3);
    const std::uint32_t load = AircraftKind.field("load").offset(3);
    Bytes ours = base;
    ours[speed] = 200;
    Bytes theirs = base;
    theirs[load] = 9;
    const WorkFolder folder;
    folder.write("BASE.IMG", base);
    folder.write("OURS.IMG", ours);
    folder.write("THEIRS.IMG", theirs);
    const ProgramResult merged = runVoskaImageIn(folder.path(), {"apply", "--base", "BASE.IMG", "THEIRS.IMG", "OURS.IMG"});
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, "1 field changed\n");
    // Theirs still has the base speed, so the 200 in ours stands. Only load differs from the base
    // on their side, hence one field changed.
    Bytes both = ours;
    both[load] = 9;
    EXPECT_TRUE(folder.read("OURS.IMG") == asString(both));

    // OURS.IMG already holds load 9 from the merge, the same as theirs, so speed is the one field
    // in dispute: 200 in the image, 150 in the base, 100 in the patch. One conflict must stop the
    // whole write.
    theirs[speed] = 100;
    folder.write("THEIRS.IMG", theirs);
    const ProgramResult refused = runVoskaImageIn(folder.path(), {"apply", "--base", "BASE.IMG", "THEIRS.IMG", "OURS.IMG"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("THEIRS.IMG:1:" + std::to_string(speed + 1) +
                               ": conflict: aircraft.3.speed: the image holds 200, the base 150 and the patch 100"),
              std::string::npos)
        << refused.err;
    EXPECT_TRUE(folder.read("OURS.IMG") == asString(both));
}

TEST(ImagePatchProgram, WhatIsNoWholeImageIsReadAsAPatchAndRefusedWithItsReason) {
    const WorkFolder folder;
    folder.write("VOSKA.IMG", sampleText());
    const std::string dump = dumpOf(sampleImage());
    std::string utf16 = "\xFF\xFE";
    // A zero byte after each character makes little-endian UTF-16 of ASCII text, behind the
    // byte-order mark FF FE. The first of those bytes is what the error names, at 1:1.
    for (const char c : dump) utf16 += std::string(1, c) + '\0';
    struct Case {
        const char* about;
        std::string patch;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"the start of an image", sampleText().substr(0, 45000), "PATCH:1:"},
        {"a dump saved as UTF-16", utf16, "PATCH:1:1: error: not UTF-8 text: the byte 0xFF"},
        {"a long dump with one Latin-1 byte", dump + "# caf\xE9\n", "error: not UTF-8 text: the byte 0xE9"},
    };
    for (const Case& c : cases) {
        folder.write("PATCH", c.patch);
        const ProgramResult run = runVoskaImageIn(folder.path(), {"apply", "PATCH", "VOSKA.IMG"});
        EXPECT_EQ(run.status, 2) << c.about;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.about << ":\n" << run.err;
        EXPECT_TRUE(folder.read("VOSKA.IMG") == sampleText()) << c.about;
    }
}
