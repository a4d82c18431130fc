// voska-image as git's diff and merge drivers, in a real repository with
// the .gitattributes and settings the manual page gives; and merge and
// textconv on their own, every byte of the images compared.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/ImageToolRun.h"
#include "scenario/Layout.h"
#include "scenario/ScenarioHarness.h"
#include "support/LockHolder.h"
#include "support/WorkFolder.h"

using namespace voska;
using namespace voska::test;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Takes the image by value and returns the changed copy, so calls nest to change several bytes and
// the caller's base stays as it was.
std::string withByte(std::string image, std::size_t offset, unsigned char value) {
    image[offset] = static_cast<char>(value);
    return image;
}

// Fields of two different record kinds, so a change to one never touches the other. The sample
// holds 150 at SpeedAt, which is why the tests expect "was 150" texts such as "-speed = 150".
const std::size_t SpeedAt = AircraftKind.field("speed").offset(3);
const std::size_t FlakAt = TargetKind.field("heavy_flak").offset(1);

// A repository in a folder of its own, set up as the manual page says,
// git's own settings and the user's left out.
class Repository {
public:
    // Only writes and configures; the first commit() stages .gitattributes along with its image.
    // The branch is named main outright because the tests check it out by that name, whatever
    // git's default would be.
    Repository() {
        git({"init", "-q", "-b", "main"});
        folder_.write(".gitattributes", "*.IMG diff=voska-image merge=voska-image\n");
        const std::string tool = VOSKA_IMAGE_TOOL;
        // Git appends the path of a file holding the blob to this command and compares what it
        // prints, so diffs show the dump's lines instead of "Binary files differ".
        git({"config", "diff.voska-image.textconv", tool + " textconv"});
        git({"config", "merge.voska-image.name", "voska-image field merge"});
        // Git fills in the base, ours and theirs as temporary files, takes the merged bytes from
        // the file given as %A, and reads exit status 0 as clean, a small nonzero one as a
        // conflict. %P is the path in the repository; passed as the label, it lets messages say
        // VOSKA.IMG instead of a temporary file's name.
        git({"config", "merge.voska-image.driver", tool + " merge %O %A %B --label %P"});
    }
    // git with its arguments, in the repository: its exit status and output.
    ProgramResult git(std::vector<std::string> args) const {
        // env takes the NAME=value words first, then the program to run. LC_ALL=C keeps git's
        // messages untranslated, and the -c pairs supply the identity a commit needs, since no
        // user settings are read. They must precede the subcommand, so the caller's arguments go
        // last.
        std::vector<std::string> all = {"GIT_CONFIG_GLOBAL=/dev/null", "GIT_CONFIG_NOSYSTEM=1", "LC_ALL=C",
                                        "GIT_PAGER=cat", VOSKA_GIT,   "-c",
                                        "user.name=Tester",          "-c",
                                        "user.email=tester@example.org"};
        all.insert(all.end(), args.begin(), args.end());
        RunOptions options;
        options.workingDirectory = folder_.path();
        return runProgram("/usr/bin/env", all, {}, options);
    }
    // The bytes must differ from the last commit: git refuses an empty commit with a nonzero
    // status, which fails here. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    void commit(const std::string& file, const std::string& bytes, const std::string& message) const {
        folder_.write(file, bytes);
        ASSERT_EQ(git({"add", "-A"}).status, 0);
        const ProgramResult done = git({"commit", "-q", "-m", message});
        ASSERT_EQ(done.status, 0) << done.err;
    }
    const WorkFolder& folder() const { return folder_; }

private:
    WorkFolder folder_{"voska-git-"};
};

}  // namespace

// Both branches get a commit after the base. Were main left at the base, git would fast-forward
// and never call the merge driver.
TEST(GitDrivers, TwoBranchesThatChangeDifferentFieldsMergeCleanlyEveryByteChecked) {
    const Repository repo;
    const std::string base = sampleText();
    const std::size_t outside = outsideEveryField();
    repo.commit("VOSKA.IMG", base, "base");
    ASSERT_EQ(repo.git({"checkout", "-q", "-b", "speed"}).status, 0);
    // Theirs: a field and a byte outside every field.
    repo.commit("VOSKA.IMG", withByte(withByte(base, SpeedAt, 160), outside, 0x5A), "speed");
    ASSERT_EQ(repo.git({"checkout", "-q", "main"}).status, 0);
    repo.commit("VOSKA.IMG", withByte(base, FlakAt, 90), "flak");
    // Without --no-edit git could open an editor for the merge commit's message.
    const ProgramResult merged = repo.git({"merge", "--no-edit", "speed"});
    EXPECT_EQ(merged.status, 0) << merged.out << merged.err;
    EXPECT_TRUE(repo.folder().read("VOSKA.IMG") == withByte(withByte(withByte(base, FlakAt, 90), SpeedAt, 160),
                                                             outside, 0x5A));
    // Empty output means the merge was committed and no untracked file was left in the working
    // tree.
    EXPECT_EQ(repo.git({"status", "--porcelain"}).out, "");
}

TEST(GitDrivers, TheSameFieldChangedTwoWaysStopsWithTheFieldNamed) {
    const Repository repo;
    const std::string base = sampleText();
    repo.commit("VOSKA.IMG", base, "base");
    ASSERT_EQ(repo.git({"checkout", "-q", "-b", "other"}).status, 0);
    repo.commit("VOSKA.IMG", withByte(base, SpeedAt, 170), "170");
    ASSERT_EQ(repo.git({"checkout", "-q", "main"}).status, 0);
    // Ours also changes a field theirs leaves alone, so the later comparison shows the whole of
    // ours kept, not just the disputed speed.
    const std::string ours = withByte(withByte(base, SpeedAt, 160), FlakAt, 90);
    repo.commit("VOSKA.IMG", ours, "160");
    const ProgramResult merged = repo.git({"merge", "--no-edit", "other"});
    EXPECT_NE(merged.status, 0);
    EXPECT_TRUE(contains(merged.out + merged.err,
                         "VOSKA.IMG: conflict: aircraft.3.speed: ours 160, theirs 170, the base 150\n"))
        << merged.out << merged.err;
    EXPECT_TRUE(repo.folder().read("VOSKA.IMG") == ours);
    // UU is git's mark for a path changed on both sides and still unmerged.
    EXPECT_EQ(repo.git({"status", "--porcelain"}).out, "UU VOSKA.IMG\n");
}

// Five commits, one step each: base (HEAD~4), speed (HEAD~3), short, text and outside (HEAD). The
// last keeps speed at 160 and changes only a byte no field shows, so its patch can differ only in
// the dump's closing line.
TEST(GitDrivers, DiffAndLogShowTheChangedFieldsAndANoteForAFileThatIsNoImage) {
    const Repository repo;
    const std::string base = sampleText();
    repo.commit("VOSKA.IMG", base, "base");
    repo.commit("VOSKA.IMG", withByte(base, SpeedAt, 160), "speed");
    repo.commit("SHORT.IMG", "just a few bytes", "short");
    repo.commit("TEXT.IMG", "[aircraft.3]\nspeed = 160\n", "text");
    repo.commit("VOSKA.IMG", withByte(withByte(base, SpeedAt, 160), outsideEveryField(), 1), "outside");
    const ProgramResult log = repo.git({"log", "-p"});
    EXPECT_EQ(log.status, 0) << log.err;
    EXPECT_TRUE(contains(log.out, "-speed = 150\n+speed = 160\n")) << log.out;
    EXPECT_TRUE(contains(log.out, "+# voska-image: 16 bytes, fewer than a scenario image's 45121; not shown here\n"))
        << log.out;
    EXPECT_TRUE(contains(log.out, "+# voska-image: a text, not a scenario image; its lines are not shown here\n"))
        << log.out;
    // A byte no field shows changes the dump's last line.
    EXPECT_TRUE(contains(log.out, "-# 45121 bytes; of those no field shows, the SHA-256 ")) << log.out;
    // The notes on files that are no images travel in the converted text, so nothing may reach
    // standard error.
    EXPECT_EQ(log.err, "");
    const ProgramResult diff = repo.git({"diff", "HEAD~4", "HEAD~3"});
    EXPECT_EQ(diff.status, 0);
    EXPECT_TRUE(contains(diff.out, "-speed = 150\n+speed = 160\n")) << diff.out;
}

// Runs merge without git, so that lengths and an empty base can be chosen freely. Status 0 means
// merged, 1 a conflict with OURS left alone.
TEST(MergeCommand, BytesOutsideTheFieldsAndLengthsByTheSameRule) {
    const std::string base = sampleText();
    const std::size_t outside = outsideEveryField();
    struct Case {
        const char* about;
        std::string ours, theirs;
        int status;
        std::string result;   // OURS after
        std::string message;  // part of standard error
    };
    const std::vector<Case> cases = {
        {"theirs alone changed a byte outside the fields: taken", base, withByte(base, outside, 7), 0,
         withByte(base, outside, 7), ""},
        {"both changed it the same way", withByte(base, outside, 7), withByte(base, outside, 7), 0,
         withByte(base, outside, 7), ""},
        {"both changed it two ways: a conflict by its offset", withByte(base, outside, 7), withByte(base, outside, 9),
         1, withByte(base, outside, 7),
         "OURS.IMG: conflict: the byte at " + std::to_string(outside) + " (" +
             hexOffset(static_cast<std::uint32_t>(outside)) + "), outside every field: ours 0x07, theirs 0x09, the base 0x00\n"},
        {"a name's bytes after its NUL are its own: changed both ways, the field is named",
         withByte(base, TargetKind.field("name").offset(5) + 9, 1), withByte(base, TargetKind.field("name").offset(5) + 9, 2),
         1, withByte(base, TargetKind.field("name").offset(5) + 9, 1), "OURS.IMG: conflict: target.5.name: ours "},
        {"lengths differ", base + "x", base, 1, base + "x",
         "OURS.IMG: conflict: the images differ in length: the base holds 45121 bytes, ours 45122, theirs 45121\n"},
        {"no base: git's empty one for two images added apart", base, withByte(base, SpeedAt, 160), 1, base,
         "OURS.IMG: conflict: the images differ in length: the base holds 0 bytes, ours 45121, theirs 45121\n"},
        {"nothing of theirs to take: OURS untouched", withByte(base, SpeedAt, 1), base, 0, withByte(base, SpeedAt, 1),
         ""},
    };
    // A new folder for each case, because a clean merge rewrites OURS.IMG in place.
    for (const Case& c : cases) {
        const WorkFolder folder;
        // The case's description decides its base: one that starts with "no base" gets an empty
        // file, so rewording it changes what is tested.
        const std::string baseBytes = std::string(c.about).starts_with("no base") ? std::string() : base;
        folder.write("BASE.IMG", baseBytes);
        folder.write("OURS.IMG", c.ours);
        folder.write("THEIRS.IMG", c.theirs);
        RunOptions options;
        options.workingDirectory = folder.path();
        const ProgramResult run = runVoskaImage({"merge", "BASE.IMG", "OURS.IMG", "THEIRS.IMG"}, {}, options);
        EXPECT_EQ(run.status, c.status) << c.about << ": " << run.err;
        EXPECT_TRUE(folder.read("OURS.IMG") == c.result) << c.about;
        EXPECT_TRUE(folder.read("THEIRS.IMG") == c.theirs && folder.read("BASE.IMG") == baseBytes) << c.about;
        // An empty message is found in any text, so the clean cases check nothing here; the next
        // line covers them.
        EXPECT_TRUE(contains(run.err, c.message)) << c.about << ":\n" << run.err;
        // Compares two truths: the line must appear when the case expects a conflict and must be
        // absent when it expects a clean merge.
        EXPECT_EQ(contains(run.err, "voska-image: OURS.IMG is left as it was\n"), c.status == 1) << run.err;
    }
}

// Status 2 is trouble, apart from a conflict's 1.
TEST(MergeCommand, TroubleLeavesOursAsItWas) {
    const WorkFolder folder;
    const std::string base = sampleText();
    folder.write("BASE.IMG", base);
    folder.write("OURS.IMG", base);
    // OURS equals the base and THEIRS has a change to take, so a merge that went ahead would set
    // speed to 160 in OURS and fail the comparison.
    folder.write("THEIRS.IMG", withByte(base, SpeedAt, 160));
    folder.write("dump.toml", dumpOf(sampleImage()));
    folder.write("SHORT.IMG", base.substr(0, 100));
    RunOptions options;
    options.workingDirectory = folder.path();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"merge", "BASE.IMG", "OURS.IMG", "dump.toml"}, "dump.toml is text"},
        {{"merge", "BASE.IMG", "OURS.IMG", "SHORT.IMG"}, "SHORT.IMG holds 100 bytes"},
        {{"merge", "BASE.IMG", "OURS.IMG", "OURS.IMG"}, "is the same file as the input"},
        {{"merge", "BASE.IMG", "-", "THEIRS.IMG"}, "it cannot be standard input"},
        {{"merge", "BASE.IMG", "missing.IMG", "THEIRS.IMG"}, "cannot open missing.IMG"},
        {{"merge", "BASE.IMG", "OURS.IMG", "THEIRS.IMG", "--label", ""}, "names no label"},
    };
    // The cases share one folder; each relies on the one before having left OURS.IMG equal to the
    // base.
    for (const Case& c : cases) {
        const ProgramResult run = runVoskaImage(c.args, {}, options);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << c.message << ":\n" << run.err;
        EXPECT_TRUE(folder.read("OURS.IMG") == base) << c.message;
    }
    // Another writer holds OURS: refused, and OURS left.
    const LockHolder other(folder.at("OURS.IMG"));
    // The same arguments would merge cleanly without the lock, so the refusal proves something
    // only if the lock is held before the program starts.
    ASSERT_TRUE(other.holds());
    const ProgramResult locked = runVoskaImage({"merge", "BASE.IMG", "OURS.IMG", "THEIRS.IMG"}, {}, options);
    EXPECT_EQ(locked.status, 2);
    EXPECT_TRUE(contains(locked.err, "is being changed by another program")) << locked.err;
    EXPECT_TRUE(folder.read("OURS.IMG") == base);
}
