// voska-image's diff as a patch: what apply makes of it, and what its
// headings say.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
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
              "\n\n# Bytes no field shows (outside every field, or in a name after its NUL)\n"
              "# are not in this patch: 3 differ, in 2 runs, at\n# 10 (0x000A), 42095 (0xA46F).\n");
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

namespace {

// Two images alike but for the six bytes of aircraft 1's name.
struct NamePair {
    std::size_t at = AircraftKind.field("name").offset(1);
    TempImage from;
    TempImage to;
    NamePair(std::string_view fromName, std::string_view toName)
        : from(withName(fromName)), to(withName(toName)) {}
    Bytes withName(std::string_view name) const {
        Bytes bytes = sampleImage();
        putText(bytes, at, name);
        return bytes;
    }
};

}  // namespace

// A name's bytes after its NUL belong to no field's value: they differ as
// bytes no field shows, and a patch neither carries nor undoes them.
TEST(DiffPatch, BytesOfANameAfterItsNulAreCountedAndListed) {
    const NamePair names(std::string_view("AB\0XYZ", 6), std::string_view("AB\0QQQ", 6));
    const CommandRun run = diffOf(names.from, names.to);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out.find("[aircraft"), std::string::npos) << "no field differs\n" << run.out;
    EXPECT_NE(run.out.find("# are not in this patch: 3 differ, in 1 run, at\n# 38261 (0x9575).\n"), std::string::npos)
        << run.out;
    const CommandRun every = diffOf(names.from.path(), names.to.path(), true);
    EXPECT_EQ(every.status, 1);
    EXPECT_NE(every.out.find("in 1 run (offset, length):\n#   38261 (0x9575), 3, in aircraft.1.name after its NUL\n"),
              std::string::npos)
        << every.out;
    // The reversed diff restores every field and only reports these bytes.
    const CommandRun back = diffOf(names.to, names.from);
    EXPECT_EQ(back.status, 1);
    EXPECT_NE(back.out.find("3 differ, in 1 run"), std::string::npos) << back.out;
    const Bytes before = names.to.read();
    EXPECT_EQ(applyText(names.to, back.out).status, 0);
    EXPECT_TRUE(names.to.read() == before);
    // The mod's page counts them as diff does.
    const std::string page = names.to.path() + ".html";
    const CommandRun report = runCommand(
        [&](cli::Output& io) { return cli::report({names.from.path(), names.to.path(), page}, io); });
    ASSERT_EQ(report.status, 0) << report.err;
    std::ifstream in(page, std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(page.c_str());
    EXPECT_NE(html.find("<li>3 bytes "), std::string::npos);
    EXPECT_NE(html.find(", in 1 run</li>"), std::string::npos);
}

// Which bytes of a changed name the patch leaves: those after the NUL of
// the name it writes, and only where they differ.
TEST(DiffPatch, AChangedNameIsAFieldAndOnlyWhatFollowsItsNulIsLeft) {
    struct Case {
        std::string_view from, to;
        std::size_t left;  // bytes after the new name's NUL that differ
    };
    const std::vector<Case> cases = {
        // The whole field written: nothing is left to differ.
        {std::string_view("AB\0XYZ", 6), "QRSTUV", 0},
        {"ABCDEF", "QRSTUV", 0},
        {std::string_view("AB\0XYZ", 6), std::string_view("ABCDE\0", 6), 0},
        // "QR" and its NUL written; what follows stays as it was.
        {std::string_view("ABCDE\0", 6), std::string_view("QR\0DE\0", 6), 0},
        {std::string_view("ABCDE\0", 6), std::string_view("QR\0XY\0", 6), 2},
        {"QRSTUV", std::string_view("AB\0XYZ", 6), 3},
    };
    for (const Case& c : cases) {
        const NamePair names(c.from, c.to);
        const CommandRun run = diffOf(names.from, names.to);
        EXPECT_EQ(run.status, 1) << c.to;
        EXPECT_NE(run.out.find("[aircraft.1]\nname = "), std::string::npos) << run.out;
        const std::string comment = c.left == 0 ? "# are the same on both sides.\n"
                                                : "# are not in this patch: " + std::to_string(c.left) + " differ, in 1 run";
        EXPECT_NE(run.out.find(comment), std::string::npos) << c.to << "\n" << run.out;
        // Applied, the patch gives the new image but for what it reports.
        EXPECT_EQ(applyText(names.from, run.out).status, 0);
        EXPECT_EQ(changedOffsets(names.from.read(), names.to.read()).size(), c.left) << c.to;
    }
}

// Every byte of every field of every record belongs to its field: an image
// that differs from the sample in all of them, its names filling their
// fields, differs in no byte no field shows, and its diff applied to the
// sample gives it byte for byte.
TEST(DiffPatch, EveryByteOfEveryFieldIsTheFieldsNotOneNoFieldShows) {
    const Bytes from = sampleImage();
    Bytes to = from;
    for (const RecordKind* kind : ImageKinds) {
        for (int record = 1; record <= kind->count; ++record) {
            for (const Field& field : kind->fields) {
                for (std::size_t i = field.offset(record); i < field.offset(record) + field.width; ++i) {
                    to[i] = field.isName() ? 'Q' : to[i] ^ 1;
                }
            }
        }
    }
    const TempImage before(from);
    const TempImage after(to);
    const CommandRun diff = diffOf(before, after);
    ASSERT_EQ(diff.status, 1) << diff.err;
    EXPECT_TRUE(diff.out.ends_with("\n# are the same on both sides.\n"))
        << diff.out.substr(diff.out.rfind("\n# Bytes"));
    cli::ApplyArguments exactly;
    exactly.exact = true;
    ASSERT_EQ(applyText(before, diff.out, exactly).status, 0);
    EXPECT_EQ(changedOffsets(before.read(), to), std::vector<std::size_t>{});
}
