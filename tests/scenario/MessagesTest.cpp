// What voska-image says, the real program as a process: outside text
// (keys, cells, names, arguments) reaches the terminal printable, an empty
// argument is a usage error, errors are bounded, and each message names
// what is at fault.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cli/Inputs.h"
#include "image/ImageModel.h"
#include "scenario/ImageToolRun.h"
#include "scenario/ScenarioHarness.h"
#include "support/WorkFolder.h"
#include "text/Utf8.h"

using namespace voska;
using namespace voska::test;
namespace fs = std::filesystem;

namespace {

// Starts voska-image as a process with awkward input and checks the messages, the exit status and
// the files left behind. Most tests build their own folder with a sample A.IMG, add the files they
// need, run a table of cases, and then read A.IMG again to see that a refusal wrote nothing.
// Expected messages are compared as text, often with line and column, so a change of wording in
// the program must be made here too. Some tests depend on the system: folder permissions, a run
// without privileges, and /dev/full.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Line ends are counted, so a last line without one is not included.
std::size_t linesIn(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Nothing a terminal would act on: no control but the line end, no broken
// UTF-8, no C1 control, no character that reorders the line.
bool printable(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The line end is let through because messages may take several lines. A raw one from a
        // file name thus passes here, and the cases catch it by their exact expected text.
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f) return false;
        const auto decoded = decodeUtf8(std::string_view(text).substr(i));
        if (!decoded) return false;
        const char32_t ch = decoded->first;
        // After the C1 controls come the marks and overrides that change the direction of text.
        // U+202E, used in the hostile file name below, falls in the range 202A to 202E.
        if ((ch >= 0x80 && ch <= 0x9f) || ch == 0x061c || ch == 0x200e || ch == 0x200f ||
            (ch >= 0x202a && ch <= 0x202e) || (ch >= 0x2066 && ch <= 0x2069)) {
            return false;
        }
        // Moves on by the length of the decoded character, so its later bytes are not taken for
        // characters of their own.
        i += decoded->second;
    }
    return true;
}

// A folder others may enter, for files of any name, with the sample image as A.IMG.
class Files : public WorkFolder {
public:
    // Each test makes its own object, so A.IMG starts as the sample image whatever another test
    // wrote.
    Files() : WorkFolder("voska-messages-") {
        ::chmod(path().c_str(), 0755);
        write("A.IMG", sampleImage());
    }
    // The path as handed to the program. The read and write calls of the tests take the bare name
    // within the folder instead.
    std::string image() const { return at("A.IMG"); }
};

// The key as TOML writes it, and as a message shows it.
constexpr const char* PwnedKey = "\\u001b]2;PWNED\\u0007\\u001b[2J\\u001b[H\\u001b[32mAll fields applied OK\\u001b[0m";
// The backslashes are doubled because the message must hold the visible characters \x1b, not the
// escape byte itself.
constexpr const char* PwnedShown = "\\x1b]2;PWNED\\x07\\x1b[2J\\x1b[H\\x1b[32mAll fields applied OK\\x1b[0m";
// An escape, a line end and a right-to-left override in one file name.
const std::string HostileName = "ev\x1b[31mil\nname\xe2\x80\xae" "GMI.IMG";
const std::string HostileShown = "ev\\x1b[31mil\\x0aname\\u202eGMI.IMG";

}  // namespace

// Each case sends hostile text in by another way: a key, a heading, a cell, a file name, an option
// or a command. The shown form must be there and the raw form must not, so both the expected part
// and the whole of each stream are checked.
TEST(Messages, OutsideTextReachesTheTerminalPrintable) {
    const Files files;
    files.write(HostileName, sampleImage());
    Bytes shortImage = sampleImage();
    // Too short for an image, so check reports its size, and apply refuses it as the target. Given
    // as the patch, it is read as one and fails under its own name.
    shortImage.resize(30000);
    files.write(HostileName + ".short", shortImage);
    files.write("pwned.toml", std::string("[aircraft.1]\n\"") + PwnedKey + "\" = 1\n");
    // The literal is split since "eed" are hex digits and would be drawn into the escape \x01.
    files.write("header.csv", "aircraft,sp\x01" "eed\n1,1\n");
    files.write("cell.csv", "aircraft,speed\n1,\x1b[2J\n");
    struct Case {
        std::vector<std::string> args;
        std::string shown;  // a part of standard error
        // Cases that leave this out expect 2. The short image given to check is the exception with
        // 1, because there the file was read and found wanting.
        int status = 2;
    };
    const std::vector<Case> cases = {
        {{"apply", files.at("pwned.toml"), files.image()}, std::string("aircraft has no field \"") + PwnedShown + "\""},
        {{"check", files.at("\x1b[31mSHORT.IMG")}, "cannot open " + files.at("\\x1b[31mSHORT.IMG") + ": "},
        {{"check", files.at(HostileName + ".short")}, files.at(HostileShown) + ".short holds 30000 bytes", 1},
        {{"apply", "-", files.at(HostileName + ".short")}, "nothing is written to " + files.at(HostileShown)},
        {{"apply", files.at(HostileName + ".short"), files.image()}, files.at(HostileShown) + ".short:"},
        {{"dump", files.at(HostileName), "-o", files.at("none/" + HostileName)},
         "cannot write " + files.at("none/" + HostileShown) + ": "},
        {{"dump", files.at(HostileName), "-o", files.at(HostileName)}, "the output " + files.at(HostileShown)},
        {{"apply", files.at("header.csv"), files.image()}, "aircraft has no field \"sp\\x01eed\""},
        {{"apply", files.at("cell.csv"), files.image()}, "aircraft.1.speed takes a whole number, not \"\\x1b[2J\""},
        {{"dump", "--csv", "\x1b[2J", files.image()}, "the image has no table \"\\x1b[2J\""},
        // CLI11's own message quotes the argument.
        {{"layout", "--fr\x1b[2Job"}, "--fr\\x1b[2Job"},
        {{"apply", "--base", files.image(), "--ours", "--theirs\x07", "-", files.image()}, "--theirs\\x07"},
        {{"\x1b[31mfrobnicate"}, "unknown command \"\\x1b[31mfrobnicate\""},
    };
    for (const Case& c : cases) {
        // The same input is offered in all cases, but it only matters for those that name "-" as
        // the patch.
        const ProgramResult run = runVoskaImage(c.args, "[aircraft.1]\nspeed = 1\n");
        EXPECT_EQ(run.status, c.status) << c.shown;
        EXPECT_TRUE(contains(run.err, c.shown)) << c.shown << ":\n" << run.err;
        EXPECT_TRUE(printable(run.err)) << run.err;
        EXPECT_TRUE(printable(run.out)) << run.out;
    }
    EXPECT_TRUE(files.read("A.IMG") == sampleText());
}

// The diff puts file names into a "#" comment. A raw line end in a name would close that comment,
// and the rest of the name would stand in the patch as a line of its own. Applying the output to
// A.IMG, which equals the diff's first image, shows that the patch still reads whole.
TEST(Messages, AFileNameInADiffsCommentAddsNoLineToThePatch) {
    const Files files;
    files.write(HostileName, sampleImage());
    Bytes changed = sampleImage();
    changed[AircraftKind.field("speed").offset(3)] = 160;
    files.write("B.IMG", changed);
    const ProgramResult diff = runVoskaImage({"diff", files.at(HostileName), files.at("B.IMG")});
    // A diff that finds differences ends with 1, as the diff tool does, so this is no failure.
    EXPECT_EQ(diff.status, 1) << diff.err;
    EXPECT_TRUE(printable(diff.out)) << diff.out;
    EXPECT_TRUE(diff.out.starts_with("# From " + files.at(HostileShown) + " to " + files.at("B.IMG") + ":"))
        << diff.out;
    // The patch goes back in whole: every comment line is still one.
    const ProgramResult apply = runVoskaImage({"apply", "-", files.image()}, diff.out);
    EXPECT_EQ(apply.status, 0) << apply.err;
    EXPECT_EQ(apply.out, "1 field changed\n");
    EXPECT_TRUE(files.read("A.IMG") == asString(changed));
}

// An empty argument often comes from an unset shell variable, and treating it as absent would
// change what the command does. Both spellings are covered, the value as a separate empty argument
// and the form "--base=" with nothing after it.
TEST(Messages, AnEmptyArgumentIsAUsageErrorNeverAnOptionLeftOut) {
    const Files files;
    // The user's own value the patch would overwrite without its base.
    Bytes own = sampleImage();
    // Three different values are in play: 150 in the base, 111 in the image and 160 in the patch.
    // Only with the base can the program tell that 111 is a change of the user's own.
    own[AircraftKind.field("speed").offset(3)] = 111;
    files.write("A.IMG", own);
    files.write("B.IMG", sampleImage());
    const std::string base = files.write("base.toml", dumpOf(sampleImage()));
    const std::string mod = files.write("mod.toml", "[aircraft.3]\nspeed = 160\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"apply", "--base", "", "--ours", mod, files.image()}, "--base: an empty name names no file"},
        {{"apply", "--base=", "--ours", mod, files.image()}, "--base= gives an empty value"},
        {{"apply", "", files.image()}, "PATCH: an empty name names no file"},
        {{"apply", mod, ""}, "IMAGE: an empty name names no file"},
        {{"dump", "-o", "", files.image()}, "--output: an empty name names no file"},
        // CLI11 would take the next argument for the value and write over it.
        {{"dump", "--output=", files.image(), files.at("B.IMG")}, "--output= gives an empty value"},
        {{"dump", "--csv", "", files.image()}, "--csv: an empty name names no record kind"},
        {{"dump", ""}, "IMAGE: an empty name names no file"},
        {{"diff", "", files.image()}, "A: an empty name names no file"},
        {{"diff", files.image(), ""}, "B: an empty name names no file"},
        {{"check", ""}, "IMAGE: an empty name names no file"},
        {{"report", files.image(), ""}, "B: an empty name names no file"},
        {{"report", files.image(), "-o", ""}, "--output: an empty name names no file"},
        {{"report", "", files.image()}, "IMAGE: an empty name names no file"},
        {{"apply", mod, "", files.image()}, "PATCH: an empty name names no file"},
        {{"apply", mod, files.image(), "-o", ""}, "--output: an empty name names no file"},
        {{"mod", files.image(), "", "--name", "m"}, "MODDED: an empty name names no file"},
        {{"mod", files.image(), files.at("B.IMG"), "--name", ""}, "--name: an empty name names no mod"},
        {{"mod", files.image(), files.at("B.IMG"), "--name", "m", "--description", ""},
         "--description: an empty name names no description"},
        {{"unapply", "", files.image()}, "MOD: an empty name names no file"},
        {{"unapply", mod, ""}, "IMAGE: an empty name names no file"},
        {{"status", "", files.image()}, "MOD: an empty name names no file"},
        {{"status", mod, ""}, "IMAGE: an empty name names no file"},
        {{"merge", files.image(), "", files.at("B.IMG")}, "OURS: an empty name names no file"},
        {{"merge", files.image(), files.at("A.IMG"), files.at("B.IMG"), "--label", ""},
         "--label: an empty name names no label"},
        {{"textconv", ""}, "FILE: an empty name names no file"},
    };
    for (const Case& c : cases) {
        const ProgramResult run = runVoskaImage(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        // Output must be empty even for dump, diff and textconv, so the refusal comes before
        // anything is printed.
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_TRUE(run.err.starts_with("voska-image: " + c.message)) << c.message << ":\n" << run.err;
    }
    // If "--output=" took the next argument as its value, the dump of B.IMG would land on A.IMG.
    // Reading both images back would show it.
    EXPECT_TRUE(files.read("A.IMG") == asString(own));
    EXPECT_TRUE(files.read("B.IMG") == sampleText());
    // With its base the same patch is a conflict, the user's value kept.
    const ProgramResult merged = runVoskaImage({"apply", "--base", base, mod, files.image()});
    EXPECT_EQ(merged.status, 2);
    EXPECT_TRUE(contains(merged.err, "conflict: aircraft.3.speed: the image holds 111, the base 150 and the patch 160"))
        << merged.err;
    EXPECT_TRUE(files.read("A.IMG") == asString(own));
}

// The limit holds for TOML and CSV alike. Both inputs produce thousands of errors, and the output
// must stop at a hundred and then give the exact number left over.
TEST(Messages, ErrorsAreListedToAHundredThenCounted) {
    const Files files;
    std::string tables;
    for (int i = 1; i <= 5000; ++i) tables += "[t" + std::to_string(i) + "]\n";
    std::string rows = "aircraft,speed\n";
    for (int i = 0; i < 5000; ++i) rows += "1,1\n";
    struct Case {
        std::string name;
        std::string text;
        std::string first;  // the first error listed
        // Errors beyond the hundred listed. All 5000 tables are unknown, which leaves 4900. Of the
        // 5000 rows the first is valid, so 4999 are repeats and 4899 are left.
        std::size_t more;
    };
    const Case cases[] = {
        {"tables.toml", tables, ":1:2: error: the image has no table \"t1\"", 4900},
        // Each repeat points at the first row, the one that stands.
        {"rows.csv", rows, ":3:3: error: aircraft.1.speed is given twice (first on line 2)", 4899},
    };
    for (const Case& c : cases) {
        const std::string path = files.write(c.name, c.text);
        const ProgramResult run = runVoskaImage({"apply", path, files.image()});
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_TRUE(run.err.starts_with(path + c.first)) << run.err.substr(0, 300);
        EXPECT_TRUE(contains(run.err, "\n" + path + ": ... and " + std::to_string(c.more) + " more errors\n"))
            << run.err.substr(run.err.size() - std::min<std::size_t>(run.err.size(), 300));
        EXPECT_EQ(linesIn(run.err), 102u) << c.name;  // 100 errors, the count, nothing written
    }
    const ProgramResult last = runVoskaImage({"apply", files.at("rows.csv"), files.image()});
    EXPECT_TRUE(contains(last.err, ":102:3: error: aircraft.1.speed is given twice (first on line 2)\n")) << last.err;
    EXPECT_TRUE(files.read("A.IMG") == sampleText());
}

// The two cases end differently: a value that is too long is cut and stored with a warning, while
// an unknown key refuses the patch. Neither message may carry the million characters along.
TEST(Messages, AHugeNameOrKeyIsCutAndItsLengthSaid) {
    const Files files;
    const std::string huge(1000000, 'A');
    // Sixty characters and then an ellipsis, U+2026, whose three UTF-8 bytes are written out. The
    // full length follows outside the quotes.
    const std::string cut = std::string(60, 'A') + "\xe2\x80\xa6";
    const std::string name = files.write("name.toml", "[aircraft.1]\nname = \"" + huge + "\"\n");
    const ProgramResult stored = runVoskaImage({"apply", name, files.image()});
    EXPECT_EQ(stored.status, 0) << stored.err.substr(0, 300);
    // The whole of standard error is compared, so a second warning would fail too. Column 8 is the
    // opening quote of the value.
    EXPECT_EQ(stored.err, name + ":2:8: warning: aircraft.1.name: \"" + cut +
                              "\" (1000000 characters) is longer than 6 characters; cut to \"AAAAAA\" as the editor "
                              "does\n");
    const std::string key = files.write("key.toml", "[aircraft.1]\n" + huge + " = 1\n");
    const ProgramResult refused = runVoskaImage({"apply", key, files.image()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(contains(refused.err, "aircraft has no field \"" + cut + "\" (1000000 characters); its fields are"))
        << refused.err.substr(0, 300);
    // The message also lists the fields of the kind, so the bound leaves room for them while still
    // ruling out the full key.
    EXPECT_LT(refused.err.size(), 1000u);
}

TEST(Messages, ATextPastTheLimitIsRefusedNamingIt) {
    const Files files;
    // Fields on both sides of the limit: never read in part.
    const std::string text =
        "[aircraft.1]\nspeed = 1\n" + std::string(cli::TextLimit, '#') + "\n[aircraft.2]\nspeed = 2\n";
    const std::string big = files.write("big.toml", text);
    const std::string refusal = ": longer than 1280 KiB, the most voska-image reads as a text\n";
    // The long text is tried as a patch, as a base and as either kind of input to a comparison. In
    // the case with "-", the valid patch from standard input must not be applied once the base is
    // refused.
    for (const auto& args : std::vector<std::vector<std::string>>{{"apply", big, files.image()},
                                                                  {"apply", "--base", big, "-", files.image()},
                                                                  {"diff", big, files.image()},
                                                                  {"report", files.image(), big}}) {
        const ProgramResult run = runVoskaImage(args, "[aircraft.3]\nspeed = 1\n");
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_TRUE(contains(run.err, "voska-image: cannot read " + big + refusal)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(files.read("A.IMG") == sampleText());
}

TEST(Messages, EachMessageNamesWhatIsAtFault) {
    const Files files;
    struct Case {
        std::string name;
        std::string text;
        std::string message;
    };
    // Columns count from 1. In "1,Caf" the bad byte is the sixth of its line, and after the
    // opening quote at column 8 it is the twelfth. The hint about spreadsheets is given for CSV
    // alone.
    const Case cases[] = {
        // Saved in the system's code page, as spreadsheets do unless asked.
        {"latin.csv", "aircraft,name\n1,Caf\xe9\n",
         ":2:6: error: not UTF-8 text: the byte 0xE9 here is no UTF-8 character; save it as UTF-8 (in a "
         "spreadsheet: \"CSV UTF-8\")\n"},
        {"latin.toml", "[aircraft.1]\nname = \"Caf\xe9\"\n",
         ":2:12: error: not UTF-8 text: the byte 0xE9 here is no UTF-8 character; save it as UTF-8\n"},
        // toml++ echoes the key garbled ('"spspeed" '); the text's own is shown.
        {"quoted.toml", "[aircraft.1]\n\"speed\" = 1\n\"speed\" = 2\n",
         ":3:11: error: not TOML: Error while parsing key-value pair: cannot redefine existing integer '\"speed\"'\n"},
        {"dotted.toml", "[aircraft]\n\"1\".'speed' = 1\n\"1\" . 'speed' = 2\n",
         "error: not TOML: Error while parsing key-value pair: cannot redefine existing integer '\"1\" . 'speed''\n"},
        {"heading.toml", "[\"aircraft\".\"1\"]\nspeed = 1\n[\"aircraft\".\"1\"]\n",
         ":3:1: error: not TOML: Error while parsing table header: cannot redefine existing table "
         "'\"aircraft\".\"1\"'\n"},
    };
    for (const Case& c : cases) {
        const std::string path = files.write(c.name, c.text);
        const ProgramResult run = runVoskaImage({"apply", path, files.image()});
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_TRUE(contains(run.err, c.message)) << c.name << ":\n" << run.err;
    }
    EXPECT_TRUE(files.read("A.IMG") == sampleText());
}

// The output file itself could be written, so a message that blamed it would send the user to the
// wrong permissions. The error must name the folder as well, and the old content must survive.
TEST(Messages, AFolderThatTakesNoNewFileIsNamedNotTheFile) {
    const Files files;
    fs::create_directory(files.at("locked"));
    // The file may be written; the folder takes no temporary file beside it.
    const std::string out = files.write("locked/out.toml", "old\n");
    ::chmod(out.c_str(), 0666);
    ::chmod(files.at("locked").c_str(), 0555);
    // Root passes over folder permissions, so in a run as root the write would succeed and the
    // test would prove nothing.
    RunOptions unprivileged;
    unprivileged.withoutPrivileges = true;
    const ProgramResult run = runVoskaImage({"dump", files.image(), "-o", out}, {}, unprivileged);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "voska-image: cannot write " + out + ": cannot make a file in the folder " + files.at("locked") +
                           ": Permission denied\n");
    ::chmod(files.at("locked").c_str(), 0755);
    EXPECT_TRUE(files.read("locked/out.toml") == "old\n");
}

TEST(Messages, AnApplyWhoseOutputIsFullSaysTheImageChanged) {
    const Files files;
    RunOptions full;
    // On Linux this device accepts being opened but fails each write for lack of space, so the
    // failure shows up only when the result is printed.
    full.outputTo = "/dev/full";
    const ProgramResult run =
        runVoskaImage({"apply", "-", files.image()}, "[aircraft.3]\nspeed = 160\nload = 3\n", full);
    // The status reports the failed output although the patch was applied. The message about the
    // changed image is what keeps a user from taking status 2 to mean that nothing was written.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(contains(run.err, "voska-image: " + files.image() + " is changed all the same: 2 fields written\n"))
        << run.err;
    EXPECT_TRUE(contains(run.err, "voska-image: cannot write (standard output): No space left on device\n")) << run.err;
    // Where char is signed, the byte 160 would read as -96, so it is cast before the comparison.
    EXPECT_EQ(static_cast<unsigned char>(files.read("A.IMG")[AircraftKind.field("speed").offset(3)]), 160);
}
