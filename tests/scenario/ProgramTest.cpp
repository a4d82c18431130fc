// The real voska-image binary as a process: arguments, standard input and
// output, and diff's exit statuses 0, 1 and 2.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "cli/CommandTable.h"
#include "image/ImageModel.h"
#include "scenario/ScenarioHarness.h"
#include "support/ProgramRun.h"
#include "support/WritableBytes.h"

using namespace voska;
using namespace voska::test;

namespace {

// Runs the built program once and waits for its result. The input goes to its standard input,
// which is empty unless given, and a file size limit is set only when a test asks for one.
ProgramResult voskaImage(const std::vector<std::string>& args, const std::string& input = {},
                         std::optional<long> fileSizeLimit = std::nullopt) {
    return runProgram(VOSKA_IMAGE_TOOL, args, input, fileSizeLimit);
}

}  // namespace

TEST(Program, DumpsToStandardOutputFromAFileOrStandardInput) {
    const Bytes bytes = sampleImage();
    const TempImage image(bytes);
    const ProgramResult fromFile = voskaImage({"dump", image.path()});
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both whole dumps on a mismatch.
    EXPECT_TRUE(fromFile.out == dumpOf(bytes));
    // A fixed piece of the text, so that the test does not rest on dumpOf alone.
    EXPECT_NE(fromFile.out.find("[aircraft.3]\nname = \"B-24D\"\ncannon = 10\n"), std::string::npos);
    const ProgramResult fromInput = voskaImage({"dump", "-"}, asString(bytes));
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_TRUE(fromInput.out == fromFile.out);
    const ProgramResult csv = voskaImage({"dump", "--csv", "aircraft", image.path()});
    EXPECT_EQ(csv.status, 0);
    // Only the header line is compared, up to the first CRLF. Without a CRLF, find gives npos and
    // substr the whole output, so the check fails instead of throwing.
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
              "aircraft,name,cannon,maneuver,durability,load,speed,fuel,ceiling,climb_rate,class,replacement_pool,"
              "replacement_rate,arrival_month");
}

TEST(Program, AppliesAPatchFromStandardInputAndDiffsTheResult) {
    const Bytes bytes = sampleImage();
    const TempImage image(bytes);
    // apply writes into the image itself, so the diff below needs a second file that still holds
    // the old bytes.
    const TempImage original(bytes);
    const ProgramResult applied = voskaImage({"apply", "-", image.path()}, "[aircraft.3]\nspeed = 160\n");
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(applied.out, "1 field changed\n");
    EXPECT_EQ(image.read()[AircraftKind.field("speed").offset(3)], 160);

    const ProgramResult differs = voskaImage({"diff", original.path(), image.path()});
    // Status 1 means that differences were found, not that the run failed; trouble is status 2.
    EXPECT_EQ(differs.status, 1);
    EXPECT_NE(differs.out.find("[aircraft.3]\nspeed = 160  # was 150\n"), std::string::npos) << differs.out;
    // A dump on standard input against the image: told apart by the content.
    const ProgramResult same = voskaImage({"diff", "-", image.path()}, dumpOf(image.read()));
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");
}

TEST(Program, ChecksAnImage) {
    Bytes bytes = sampleImage();
    const TempImage clean(bytes);
    // Changed after the first file is made, so the two images differ in this one byte. 18 is the
    // first number past the range of 1 to 17.
    bytes[UsAirUnitKind.field("type").offset(1)] = 18;
    const TempImage odd(bytes);
    EXPECT_EQ(voskaImage({"check", clean.path()}).status, 0);
    const ProgramResult found = voskaImage({"check", odd.path()});
    // A finding gives status 1, as a difference does in diff, and is printed to standard output.
    EXPECT_EQ(found.status, 1);
    EXPECT_EQ(found.out, "us_unit.1.type = 18: no unit type; the editor stores 1 to 17\n");
}

TEST(Program, TroubleIsStatusTwoWithTheReason) {
    const TempImage image(sampleImage());
    // The message also labels a failing case, as there is no separate name.
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string message;  // a part of standard error
    };
    const std::vector<Case> cases = {
        {{}, "", "voska-image: a command is required; commands: dump, apply, diff, check, layout, report"},
        {{"dump"}, "", "IMAGE is required"},
        {{"frobnicate"}, "", "voska-image: unknown command \"frobnicate\""},
        {{"dump", image.missingPath()}, "", ": No such file or directory"},
        {{"dump", "--csv", "planes", image.path()}, "", "no table \"planes\""},
        {{"apply", "-", image.missingPath()}, "[aircraft.1]\nspeed = 1\n", ": No such file or directory"},
        {{"apply", "-", image.path()}, "[aircraft.1]\nsped = 1\n", "(standard input):2:1: error: aircraft has no field"},
        {{"apply", "-", "-"}, "", "cannot be standard input"},
        {{"diff", image.path(), image.missingPath()}, "", ": No such file or directory"},
        {{"check", image.missingPath()}, "", ": No such file or directory"},
    };
    for (const Case& c : cases) {
        const ProgramResult run = voskaImage(c.args, c.input);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message << ":\n" << run.err;
    }
    // One of the cases applies a patch with an unknown key to this very image: a refused patch
    // must leave the file as it was.
    EXPECT_EQ(image.read(), sampleImage());
}

TEST(Program, AFileWithoutEndIsReadNoFurtherThanItsUse) {
    // An image's fields lie in its first bytes; a patch has an end.
    const ProgramResult dump = voskaImage({"dump", "/dev/zero"});
    // /dev/zero has no end, so this line is reached only if dump stops reading by itself. The
    // fields it finds are all zero bytes.
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(dump.out.find("weather_6 = 0\n"), std::string::npos);
    const TempImage image(sampleImage());
    const ProgramResult apply = voskaImage({"apply", "/dev/zero", image.path()});
    // A patch is read as a whole text, so here a size limit has to end the reading, and the run
    // fails instead of using the part read so far.
    EXPECT_EQ(apply.status, 2);
    EXPECT_NE(apply.err.find("cannot read /dev/zero: longer than 1280 KiB, the most voska-image reads as a text"), std::string::npos) << apply.err;
}

// Every command's help, and the program's, in a terminal's 80 columns.
TEST(Program, EveryCommandPrintsItsUsageOnHelpIn80Columns) {
    // The empty name stands for the program's own help, asked for without a command. The others
    // come from the command table, so a command added there is tested without a change here.
    std::vector<std::string> commands = {""};
    for (const cli::Command& row : cli::commandTable()) commands.emplace_back(row.name);
    for (const std::string& command : commands) {
        std::vector<std::string> args = {"--help"};
        // The command has to come before --help; otherwise the program's own help would be asked
        // for.
        if (!command.empty()) args.insert(args.begin(), command);
        const ProgramResult help = voskaImage(args);
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.out.find("Usage: voska-image " + (command.empty() ? "[OPTIONS]" : command)), std::string::npos)
            << help.out;
        std::size_t start = 0;
        for (std::size_t end; (end = help.out.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = help.out.substr(start, end - start);
            std::size_t columns = 0;
            // Counts the bytes that do not continue a UTF-8 character, those not of the form
            // 10xxxxxx. For é, C3 A9, the first byte counts and the second does not, which gives
            // one column.
            for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            EXPECT_LE(columns, 80u) << command << ": " << line;
        }
    }
}

TEST(Program, AFailedWriteSaysWhichFieldsLandedBeforeIt) {
    // Past a file size limit of 42000 bytes every write fails as on a full
    // disk: the Luftwaffe unit lies before it, the US unit after.
    const Bytes before = sampleImage();
    const TempImage image(before);
    // Three fields are sent, two below the limit and one above. On POSIX a write past the limit
    // also raises SIGXFSZ, which ends a process that leaves it at its default, so status 2 and a
    // message show that the program outlives it.
    const ProgramResult run = voskaImage({"apply", "-", image.path()},
                                         "[luftwaffe_unit.1]\npilots = 1\nmorale = 2\n[us_unit.1]\nmorale = 3\n", 42000);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "voska-image: cannot write " + image.path() +
                           ": File too large\nvoska-image: 2 fields written before that: luftwaffe_unit.1.pilots "
                           "luftwaffe_unit.1.morale\n");
    const Bytes after = image.read();
    // Fields written before the failure stay written; nothing is rolled back, which is why the
    // message has to name them.
    EXPECT_EQ(after[LuftwaffeUnitKind.field("pilots").offset(1)], 1);
    EXPECT_EQ(after[UsAirUnitKind.field("morale").offset(1)], before[UsAirUnitKind.field("morale").offset(1)]);
    // Two changed bytes in all, which also needs the sample to hold values other than 1 and 2 in
    // these fields.
    EXPECT_EQ(changedOffsets(before, after).size(), 2u);
}

#ifdef VOSKA_IMAGE_MANPAGE
TEST(Program, TheManualPageListsEveryKey) {
    std::ifstream in(VOSKA_IMAGE_MANPAGE);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A page that cannot be opened reads as empty; stopping here avoids a failure for each key
    // below.
    ASSERT_FALSE(page.empty());
    for (const RecordKind* kind : ImageKinds) {
        EXPECT_NE(page.find(".SS " + std::string(kind->key)), std::string::npos) << kind->key;
        for (const Field& field : kind->fields) {
            // The line end makes the whole key match: ".B aircraft_slot_1" does not pass for the
            // key aircraft.
            EXPECT_NE(page.find(".B " + std::string(field.key) + "\n"), std::string::npos) << field.key;
        }
    }
}
#endif
