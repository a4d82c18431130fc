/*
 * Checks the generated sample image against offsets and ranges written out by hand, and the tool
 * that writes it by its exit statuses, messages and effect on files. The image test collects the
 * offsets that a range or a name covers and demands filler at the others, so a field added to the
 * image must be listed here too. The tool runs as a separate process: through the shell where the
 * status is enough, directly and in a folder of its own where the output counts.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SampleImage.h"
#include "support/ProgramRun.h"
#include "support/TempImage.h"
#include "system/Version.h"

using namespace voska;

namespace {

// One byte of the image: its offset, counted from 0, and the lowest and highest value allowed,
// both included.
struct Range {
    std::uint32_t offset;
    int low;
    int high;
};

// Every byte the editors write, with the range they write into it, at the
// positions the image format gives (not taken from the field model).
std::vector<Range> editableRanges() {
    std::vector<Range> r;
    static constexpr int AircraftHigh[9] = {255, 255, 250, 249, 249, 255, 100, 249, 8};
    for (std::uint32_t t = 1; t <= 24; ++t) {
        // Types count from 1, so the first 9-byte record starts at 43609. The three one-byte
        // columns below lie before it, with one filler byte between neighbours: pool 43526 to
        // 43549, rate 43551 to 43574, arrival 43576 to 43599.
        for (std::uint32_t b = 0; b < 9; ++b) r.push_back({43600 + 9 * t + b, 0, AircraftHigh[b]});
        r.push_back({43550 + t, 0, 249});  // replacement rate
        r.push_back({43525 + t, 0, 249});  // replacement pool
        r.push_back({43575 + t, 0, 48});   // arrival month
    }
    static constexpr int UsLow[10] = {1, 0, 0, 0, 1, 0, 1, 1, 0, 0};
    static constexpr int UsHigh[10] = {17, 99, 9, 250, 4, 250, 250, 24, 250, 250};
    // Records start 12 bytes apart but 10 bytes are listed, so the last two must be filler: record
    // 1 covers 42085 to 42094 and record 2 starts at 42097.
    for (std::uint32_t n = 1; n <= 107; ++n)
        for (std::uint32_t b = 0; b < 10; ++b) r.push_back({42085 + 12 * (n - 1) + b, UsLow[b], UsHigh[b]});
    static constexpr int LwLow[10] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    static constexpr int LwHigh[10] = {17, 100, 250, 250, 250, 250, 250, 24, 250, 250};
    for (std::uint32_t n = 1; n <= 115; ++n)
        for (std::uint32_t b = 0; b < 10; ++b) r.push_back({40561 + 12 * (n - 1) + b, LwLow[b], LwHigh[b]});
    // Records start 19 bytes apart with 17 listed, which leaves two of filler.
    for (std::uint32_t n = 1; n <= 92; ++n)
        for (std::uint32_t b = 0; b <= 16; ++b) {
            const bool slot = b >= 12 && b <= 14;
            r.push_back({38649 + 19 * (n - 1) + b, 0, slot ? 24 : 250});
        }
    for (std::uint32_t c = 0; c < 12; ++c) {
        r.push_back({45081 + c, 0, 250});  // defense ratings
        r.push_back({38634 + c, 0, 250});  // optimum levels
        r.push_back({45095 + c, 0, 250});  // rebuild rates
    }
    r.push_back({45075, 0, 50});  // year
    r.push_back({45076, 1, 12});  // month
    r.push_back({45077, 1, 31});  // day
    for (std::uint32_t o : {45078u, 45079u, 45080u}) r.push_back({o, 0, 250});  // unknowns, fuel reserve
    r.push_back({45115, 0, 250});  // weather zone 1
    // Zone 6 falls on 45120, the last byte of the image.
    for (std::uint32_t z = 2; z <= 6; ++z) r.push_back({45114 + z, 0, 100});
    return r;
}

// The shell splits args into words, so one string can hold a path and a flag, and "" passes no
// argument at all. Gives -1 when the tool did not exit by itself, as after a signal.
int runTool(const std::string& args) {
    const int status = std::system((std::string(VOSKA_SAMPLE_TOOL) + " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SampleImage, EveryValueIsInsideWhatTheEditorsWrite) {
    const auto image = makeSampleImage();
    // Fatal, because the loops below index the image up to its last byte.
    ASSERT_EQ(image.size(), 45121u);
    EXPECT_EQ(image, makeSampleImage());
    std::set<std::uint32_t> used;
    for (const Range& r : editableRanges()) {
        used.insert(r.offset);
        EXPECT_GE(image[r.offset], r.low) << r.offset;
        EXPECT_LE(image[r.offset], r.high) << r.offset;
    }
    // Names are real text; everything outside the tables is filler.
    for (std::uint32_t t = 1; t <= 24; ++t)
        for (std::uint32_t i = 0; i < 6; ++i) used.insert(38252 + 6 * t + i);
    for (std::uint32_t n = 1; n <= 92; ++n)
        for (std::uint32_t i = 0; i < 10; ++i) used.insert(37252 + 10 * (n - 1) + i);
    for (std::uint32_t o = 0; o < image.size(); ++o) {
        if (!used.count(o)) {
            EXPECT_EQ(image[o], SampleFiller) << o;
        }
    }
    // The length is given because a plain literal would end at the NUL that fills the sixth byte.
    // "Regensburg" fills its ten bytes and has none.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[38258]), 6), std::string("B-17F\0", 6));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[37262]), 10), "Regensburg");
    EXPECT_EQ(image[45075], 43);
}

TEST(SampleImage, ToolRefusesToOverwriteWithoutForce) {
    const voska::test::TempImage existing(voska::test::Bytes{1, 2, 3});
    EXPECT_EQ(runTool(existing.path()), 1);
    EXPECT_EQ(existing.read(), (voska::test::Bytes{1, 2, 3}));
    EXPECT_EQ(runTool(existing.path() + " --force"), 0);
    EXPECT_EQ(existing.read(), makeSampleImage());
    EXPECT_EQ(runTool(existing.missingPath()), 0);
    // The run before has just made a file at this path, so nothing can be created beneath it.
    EXPECT_EQ(runTool(existing.missingPath() + "/no/such/dir"), 1);
    EXPECT_EQ(runTool(""), 2);
}

TEST(SampleImage, ToolTakesHelpVersionAndRefusesUnknownOptions) {
    const std::string folder = voska::test::makeTempFolder("voska-sample-");
    voska::test::RunOptions inFolder;
    inFolder.workingDirectory = folder;
    const auto run = [&](const std::vector<std::string>& args) {
        return voska::test::runProgram(VOSKA_SAMPLE_TOOL, args, {}, inFolder);
    };
    const voska::test::ProgramResult help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: voska-sample-image [--force] [--] PATH\n")) << help.out;
    // Measures each line without its newline: the usage line runs from 0 to 45, and the next
    // search starts at 46.
    for (std::size_t start = 0, end; (end = help.out.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 80u) << help.out.substr(start, end - start);
    }
    const voska::test::ProgramResult version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, voska::versionNotice("voska-sample-image"));
    // "--forc" makes sure that a shortened option is refused and not taken for --force.
    for (const std::string option : {"-x", "--frob", "--forc"}) {
        const voska::test::ProgramResult refused = run({option, "S.IMG"});
        EXPECT_EQ(refused.status, 2) << option;
        EXPECT_EQ(refused.err, "voska-sample-image: unknown option " + option +
                                   "\nusage: voska-sample-image [--force] [--] PATH\n");
    }
    EXPECT_EQ(run({""}).err,
              "voska-sample-image: an empty name names no file\nusage: voska-sample-image [--force] [--] PATH\n");
    // Help and the version that cannot be written are trouble, said.
    voska::test::RunOptions full = inFolder;
    // Each write to /dev/full fails with "No space left on device", which gives the message
    // expected below.
    full.outputTo = "/dev/full";
    for (const char* asked : {"--help", "--version"}) {
        const voska::test::ProgramResult lost = voska::test::runProgram(VOSKA_SAMPLE_TOOL, {asked}, {}, full);
        EXPECT_EQ(lost.status, 2) << asked;
        EXPECT_EQ(lost.err, "voska-sample-image: cannot write (standard output): No space left on device\n") << asked;
    }
    // An argument from outside reaches the terminal escaped, never as a sequence.
    const voska::test::ProgramResult hostile = run({"-\x1b]2;x\x07", "S.IMG"});
    EXPECT_EQ(hostile.err, "voska-sample-image: unknown option -\\x1b]2;x\\x07\nusage: voska-sample-image [--force] [--] PATH\n");
    // Nothing of those made a file; after --, a name that starts with - is a name.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Must come after the check for an empty folder, since this run creates a file there.
    EXPECT_EQ(run({"--", "--help"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder + "/--help"));
    // The checks in this test are all non-fatal, so a failed one still reaches this removal.
    std::filesystem::remove_all(folder);
}
