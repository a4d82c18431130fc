// apply -o and unapply -o: the changed image goes to a new file, through a
// temporary file renamed into place, and IMAGE is left byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "image/ImageModel.h"
#include "scenario/ImageToolRun.h"
#include "scenario/ScenarioHarness.h"
#include "support/WorkFolder.h"

using namespace voska;
using namespace voska::test;

namespace {

// Runs the image program in a scratch folder and judges it from outside: exit status, output text
// and the files left behind. The cases start from one sample image with extra bytes at its end and
// change a single field, aircraft 3's speed, so the expected result is that image with one byte
// replaced. After a successful or refused run in the table-driven tests, the folder listing is
// compared with the names that may be there, which shows up a leftover temporary or half-written
// file.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The sample image with bytes past its fields, which a copy keeps.
std::string longerSample() {
    // The text is 16 characters, and the NUL and 0xff make 18. The explicit length is needed
    // because a plain literal would end at the embedded NUL and lose both.
    return sampleText() + std::string("tail of the file\0\xff", 18);
}

const std::size_t SpeedAt = AircraftKind.field("speed").offset(3);

// Every file of the folder but those named: no temporary file stays.
std::vector<std::string> otherFiles(const WorkFolder& folder, const std::vector<std::string>& known) {
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        // Names are compared exactly, so a file that a test makes itself must be in the known list
        // or it counts as a leftover.
        if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
}

}  // namespace

TEST(ApplyCopy, TheChangedImageGoesToTheNewFileAndImageStaysAsItWas) {
    const std::string image = longerSample();
    std::string changed = image;
    // 160 does not fit a signed char, but the cast keeps the bit pattern 0xA0, which is the byte
    // the file must hold.
    changed[SpeedAt] = static_cast<char>(160);
    struct Case {
        const char* about;
        std::string patch;
        std::string command;
    };
    // The three commands reach the same image. The sample holds 150, so the first two set 160,
    // while the last mod has 150 as its value and 160 as its base, and taking it out puts the base
    // back.
    const std::vector<Case> cases = {
        {"a patch", "[aircraft.3]\nspeed = 160\n", "apply"},
        {"a mod", "[mod]\nname = \"m\"\n[aircraft.3]\nspeed = { value = 160, base = 150 }\n", "apply"},
        {"a mod taken out", "[mod]\nname = \"m\"\n[aircraft.3]\nspeed = { value = 150, base = 160 }\n", "unapply"},
    };
    for (const Case& c : cases) {
        // A new folder for each case means NEW.IMG never exists beforehand and one case's
        // leftovers cannot show in the next.
        const WorkFolder folder;
        folder.write("VOSKA.IMG", image);
        folder.write("patch.toml", c.patch);
        const ProgramResult run = runVoskaImageIn(folder.path(), {c.command, "patch.toml", "VOSKA.IMG", "-o", "NEW.IMG"});
        EXPECT_EQ(run.status, 0) << c.about << ": " << run.err;
        EXPECT_EQ(run.out, "1 field changed, written to NEW.IMG\n") << c.about;
        EXPECT_TRUE(folder.read("VOSKA.IMG") == image) << c.about;
        EXPECT_TRUE(folder.read("NEW.IMG") == changed) << c.about;
        EXPECT_EQ(otherFiles(folder, {"VOSKA.IMG", "patch.toml", "NEW.IMG"}), std::vector<std::string>{});
    }
}

TEST(ApplyCopy, AnOldFileIsReplacedWholeWithItsModeAndAHardLinkKeepsTheOld) {
    const WorkFolder folder;
    folder.write("VOSKA.IMG", longerSample());
    folder.write("patch.toml", "[aircraft.3]\nspeed = 160\n");
    folder.write("NEW.IMG", "the old copy");
    ::chmod(folder.at("NEW.IMG").c_str(), 0640);
    // The link is a second name for the old file's data. Renaming a new file over NEW.IMG leaves
    // that data alone, while writing into NEW.IMG in place would change LINK.IMG too.
    std::filesystem::create_hard_link(folder.at("NEW.IMG"), folder.at("LINK.IMG"));
    const ProgramResult run = runVoskaImageIn(folder.path(), {"apply", "patch.toml", "VOSKA.IMG", "-o", "NEW.IMG"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(static_cast<unsigned char>(folder.read("NEW.IMG")[SpeedAt]), 160);
    EXPECT_EQ(folder.read("LINK.IMG"), "the old copy");
    struct stat st {};
    ASSERT_EQ(::stat(folder.at("NEW.IMG").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission bits. A file newly created under
    // the common umask of 022 would not get 0640, so the mode has to be carried over from the old
    // file.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ApplyCopy, AnOutputThatIsAnInputOrCannotBeWrittenIsRefusedAndNothingIsLeft) {
    const WorkFolder folder;
    const std::string image = longerSample();
    folder.write("VOSKA.IMG", image);
    folder.write("patch.toml", "[aircraft.3]\nspeed = 160\n");
    // The added 1u << 20 bytes are 1024 KiB by themselves, so the file is over the limit by the
    // whole length of the image.
    folder.write("LONG.IMG", image + std::string(1u << 20, 'x'));
    // Both links give an input a second name, so comparing path strings would not find the clash.
    // The symbolic link's target is relative and is resolved from the folder that holds the link.
    std::filesystem::create_symlink("VOSKA.IMG", folder.at("link.img"));
    std::filesystem::create_hard_link(folder.at("patch.toml"), folder.at("hard.toml"));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // /dev/full is a Linux device that opens normally and fails each write for lack of space,
    // which reaches the write error without filling a disk.
    const std::vector<Case> cases = {
        {{"apply", "patch.toml", "VOSKA.IMG", "-o", "link.img"}, "the output link.img is the same file as the input"},
        {{"apply", "patch.toml", "VOSKA.IMG", "-o", "hard.toml"}, "is the same file as the input patch.toml"},
        {{"apply", "patch.toml", "VOSKA.IMG", "-o", "-"}, "cannot be standard output"},
        {{"apply", "patch.toml", "LONG.IMG", "-o", "NEW.IMG"}, "LONG.IMG is longer than 1024 KiB"},
        {{"apply", "patch.toml", "VOSKA.IMG", "-o", "no/such/NEW.IMG"}, "cannot write no/such/NEW.IMG"},
        {{"apply", "patch.toml", "VOSKA.IMG", "-o", "/dev/full"}, "cannot write /dev/full: No space left on device"},
        {{"apply", "patch.toml", "VOSKA.IMG", "-o", ""}, "names no file"},
    };
    for (const Case& c : cases) {
        const ProgramResult run = runVoskaImageIn(folder.path(), c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << c.message << ":\n" << run.err;
        EXPECT_TRUE(folder.read("VOSKA.IMG") == image) << c.message;
        // NEW.IMG is not among the known names, so an output created before the refusal fails the
        // case.
        EXPECT_EQ(otherFiles(folder, {"VOSKA.IMG", "patch.toml", "LONG.IMG", "link.img", "hard.toml"}),
                  std::vector<std::string>{})
            << c.message;
    }
}
