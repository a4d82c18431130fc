// voska-image mod as a process: a mod made of two images holds the fields
// that differ, each with its base, names to their last byte, and what it
// says of itself; whatever it refuses leaves every file as it was.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/ImageToolRun.h"
#include "scenario/Layout.h"
#include "scenario/ModWrite.h"
#include "scenario/ScenarioHarness.h"
#include "support/WorkFolder.h"
#include "system/digest/Sha256.h"

using namespace voska;
using namespace voska::test;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The sample image, and the same with aircraft 3's speed, target 5's name
// (bytes after its NUL too) and one byte outside every field changed.
struct TwoImages {
    WorkFolder folder;
    std::string base = sampleText();
    // Starts as a copy of base. Members are initialised in the order they are declared, so this
    // line has to stay below base.
    std::string modded = base;
    std::size_t outside = outsideEveryField();

    TwoImages() {
        // 160 does not fit a signed char as a positive number, hence the cast; the byte stored is
        // 0xA0 either way.
        modded[AircraftKind.field("speed").offset(3)] = static_cast<char>(160);
        const std::size_t name = TargetKind.field("name").offset(5);
        // The length 10 is given because a literal with NULs in it would otherwise end at "Ab".
        // Ten bytes replace ten, so the image keeps its length and every later offset stays valid.
        modded.replace(name, 10, std::string("Ab\0\x01xyz\0\0q", 10));
        // XOR with a value other than zero changes any byte, so the two images differ here
        // whatever the sample holds.
        modded[outside] = static_cast<char>(modded[outside] ^ 0x55);
        // Written after the edits, so that the files agree with the two strings; untouched()
        // relies on that.
        folder.write("BASE.IMG", base);
        folder.write("MODDED.IMG", modded);
    }
    bool untouched() const { return folder.read("BASE.IMG") == base && folder.read("MODDED.IMG") == modded; }
};

}  // namespace

// The mod is checked through its reader and not by its text: information, base hash and fields are
// compared after parsing. The text itself matters once, when the -o file must equal standard
// output.
TEST(ModCommand, HoldsTheFieldsThatDifferWithTheirBasesAndWhatItIs) {
    const TwoImages images;
    // Kept in a variable because the second run repeats it with -o added. The line break is
    // allowed in a description, while a name with one is refused.
    const std::vector<std::string> args = {"mod",         images.folder.at("BASE.IMG"),
                                           images.folder.at("MODDED.IMG"),
                                           "--name",      "Long-range escorts",
                                           "--mod-version", "1.1",
                                           "--author",    "A. Modder",
                                           "--description", "Faster bombers.\nA new target name."};
    const ProgramResult out = runVoskaImage(args);
    // Stops the test on failure, since what follows parses out.out.
    ASSERT_EQ(out.status, 0) << out.err;
    // The one byte outside the fields is named, and left out.
    EXPECT_EQ(out.err, "voska-image: warning: " + images.folder.at("BASE.IMG") + " and " +
                           images.folder.at("MODDED.IMG") + " differ outside every field (1 byte in 1 run, at " +
                           std::to_string(images.outside) + " (" +
                           hexOffset(static_cast<std::uint32_t>(images.outside)) + ")); a mod holds fields only, so those bytes are not in it\n");
    const ModRead read = readMod(out.out);
    // The streamed message is evaluated only when the assertion fails, and then errors does have a
    // first element.
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
    EXPECT_EQ(read.mod.info.name, "Long-range escorts");
    EXPECT_EQ(read.mod.info.version, "1.1");
    EXPECT_EQ(read.mod.info.author, "A. Modder");
    EXPECT_EQ(read.mod.info.description, "Faster bombers.\nA new target name.");
    EXPECT_EQ(read.mod.info.baseSha256, sha256Hex(images.base));
    // Exactly the fields that differ, each value and base as the images hold them.
    const std::vector<ModField> expected = exactDifferences(images.base, images.modded);
    // Three edits give two fields, speed and name, as the third lies outside. The literal count
    // does not rest on exactDifferences, and it is checked before the loop indexes the fields.
    ASSERT_EQ(read.mod.fields.size(), 2u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read.mod.fields[i].slot, expected[i].slot);
        EXPECT_TRUE(read.mod.fields[i].value == expected[i].value) << slotPath(expected[i].slot);
        EXPECT_TRUE(read.mod.fields[i].base == expected[i].base) << slotPath(expected[i].slot);
    }
    // The name is compared again with literal bytes, independent of exactDifferences: what follows
    // the first NUL, down to the final q, must survive being written as text and read back.
    const std::size_t name = slotOf(TargetKind, 5, TargetKind.field("name"));
    for (const ModField& field : read.mod.fields) {
        if (field.slot != name) continue;
        EXPECT_TRUE(field.value == FieldValue(std::string("Ab\0\x01xyz\0\0q", 10)));
    }

    // -o writes the same text, and nothing on standard output.
    std::vector<std::string> toFile = args;
    toFile.insert(toFile.end(), {"-o", images.folder.at("escorts.toml")});
    const ProgramResult written = runVoskaImage(toFile);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(images.folder.read("escorts.toml"), out.out);
    EXPECT_TRUE(images.untouched());
}

TEST(ModCommand, TwoImagesAlikeInEveryFieldMakeAModOfNothingWithAWarning) {
    const TwoImages images;
    // The same path twice, so no field can differ. This is a success with a warning, and the
    // output still has to read as a mod.
    const ProgramResult out =
        runVoskaImage({"mod", images.folder.at("BASE.IMG"), images.folder.at("BASE.IMG"), "--name", "none"});
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(contains(out.err, "no field differs")) << out.err;
    const ModRead read = readMod(out.out);
    EXPECT_TRUE(read.errors.empty());
    EXPECT_TRUE(read.mod.fields.empty());
}

TEST(ModCommand, RefusesWhatWouldMakeNoSoundModAndTouchesNothing) {
    const TwoImages images;
    const WorkFolder& f = images.folder;
    f.write("dump.toml", dumpOf(sampleImage()));
    f.write("SHORT.IMG", images.base.substr(0, 45000));
    // The added 1 << 20 bytes are 1024 KiB by themselves, so with the image in front the file is
    // over the limit whatever the image's size.
    f.write("LONG.IMG", images.base + std::string((1u << 20), 'x'));
    const std::string base = f.at("BASE.IMG");
    const std::string modded = f.at("MODDED.IMG");
    // Never created by the test: if this file exists after a run, a refused command has written
    // it.
    const std::string mod = f.at("mod.toml");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Cases without -o would show a wrongly made mod on standard output, those with -o in the
    // file, so both are checked after each run. The case with -o on the modded image is caught by
    // untouched().
    const std::vector<Case> cases = {
        {{"mod", base, modded}, "--name is required"},
        {{"mod", base, modded, "--name", ""}, "names no mod"},
        {{"mod", base, modded, "--name", "two\nlines"}, "--name: mod.name is one line of text; it holds the control"},
        {{"mod", base, modded, "--name", "m", "--author", ""}, "names no author"},
        {{"mod", base, modded, "--name", "m", "--mod-version", "1\x1b[2J"}, "mod.version is one line of text"},
        {{"mod", f.at("dump.toml"), modded, "--name", "m", "-o", mod}, "is text (a dump, a patch or a CSV)"},
        {{"mod", base, f.at("SHORT.IMG"), "--name", "m", "-o", mod}, "holds 45000 bytes; a scenario image holds"},
        {{"mod", f.at("LONG.IMG"), modded, "--name", "m", "-o", mod}, "is longer than 1024 KiB"},
        {{"mod", base, f.at("missing.IMG"), "--name", "m", "-o", mod}, "No such file or directory"},
        {{"mod", base, modded, "--name", "m", "-o", modded}, "is the same file as the input"},
        {{"mod", "-", "-", "--name", "m"}, "standard input can be read once"},
        {{"mod", base, modded, "--name", "m", "-o", f.at("no/such/folder.toml")}, "cannot write"},
    };
    // The cases share one folder, so a file changed by one refusal would also fail the cases after
    // it.
    for (const Case& c : cases) {
        const ProgramResult run = runVoskaImage(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << c.message << ":\n" << run.err;
        EXPECT_EQ(run.out, "") << c.message;
        // Every message is printable, whatever the arguments held.
        EXPECT_FALSE(contains(run.err, "\x1b")) << c.message;
        EXPECT_FALSE(f.exists("mod.toml")) << c.message;
        EXPECT_TRUE(images.untouched()) << c.message;
    }
}
