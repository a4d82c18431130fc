// voska-image.exe under wine beside the Linux voska-image on the same
// files: the same bytes on standard output and in -o files (TOML with LF,
// CSV with CRLF, never the C runtime's text mode), LF and CRLF patches
// taken alike, and the same refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SampleImage.h"
#include "support/ProgramRun.h"
#include "support/TempImage.h"

namespace voska::e2e {
namespace {

namespace fs = std::filesystem;
using test::ProgramResult;
using test::RunOptions;

// Binary mode hands back the bytes unchanged, CR included. A path that cannot be opened gives an
// empty string, not an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream is flushed and closed on return, so a program started
// next finds the whole file.
void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// One folder, both programs run in it with the same relative names, so that
// names the output repeats are the same too.
class SameText : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts with its own folder and the
    // same three images. The settings go into this process's environment: WINEDEBUG=-all silences
    // Wine's own debug lines, which would otherwise mix with the standard error compared here, and
    // the empty override for mscoree and mshtml keeps Wine from offering to install Mono and
    // Gecko. Without a display variable Wine opens no windows.
    SameText() : folder_(test::makeTempFolder("voska-same-text-")) {
        ::setenv("WINEPREFIX", VOSKA_WINE_PREFIX, 1);
        ::setenv("WINEDEBUG", "-all", 1);
        ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        // O.IMG and the file with blanks in its name get equal bytes, which differ from S.IMG at
        // offset 10 and, as set below, at the speed.
        const std::vector<std::uint8_t> sample = makeSampleImage();
        writeAll(at("S.IMG"), std::string(sample.begin(), sample.end()));
        std::string other(sample.begin(), sample.end());
        other[10] = 'x';  // outside every field
        // The offset is 43613 + 18 = 43631, so the sample must be longer than that. 160 is past a
        // signed char's 127; the cast keeps the bit pattern 0xA0.
        other[43613 + 9 * 2] = static_cast<char>(160);  // aircraft 3's speed
        writeAll(at("O.IMG"), other);
        // A name with blanks and a letter past ASCII, as the command line holds it.
        writeAll(at("mod \xC3\xBC 2.IMG"), other);
    }
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the whole test program.
    ~SameText() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Path for the test's own reads and writes; the programs get the bare name instead. An empty
    // name gives the folder itself with a trailing slash.
    std::string at(const std::string& name) const { return folder_ + "/" + name; }

    // Wine takes the program to run as its first argument and passes on the rest, so args means
    // the same here as in linux(). The input is fed to standard input.
    ProgramResult windows(const std::vector<std::string>& args, const std::string& input = {}) const {
        std::vector<std::string> wineArgs = {VOSKA_WINDOWS_IMAGE_TOOL};
        wineArgs.insert(wineArgs.end(), args.begin(), args.end());
        return test::runProgram("/usr/bin/wine", wineArgs, input, options());
    }
    // GCC's GNU dialects predefine linux as a macro, so this name needs a strict ISO language
    // mode.
    ProgramResult linux(const std::vector<std::string>& args, const std::string& input = {}) const {
        return test::runProgram(VOSKA_LINUX_IMAGE_TOOL, args, input, options());
    }
    // Like windows(), but for a program of the caller's choice and with no input.
    ProgramResult underWine(const std::string& program, const std::vector<std::string>& args) const {
        std::vector<std::string> wineArgs = {program};
        wineArgs.insert(wineArgs.end(), args.begin(), args.end());
        return test::runProgram("/usr/bin/wine", wineArgs, {}, options());
    }
    ProgramResult onLinux(const std::string& program, const std::vector<std::string>& args) const {
        return test::runProgram(program, args, {}, options());
    }

private:
    // Sets the folder as working directory, which is what makes bare names such as S.IMG resolve
    // alike for both programs.
    RunOptions options() const {
        RunOptions options;
        options.workingDirectory = folder_;
        return options;
    }

    // Owned by the fixture: made in the constructor, removed with everything in it by the
    // destructor.
    std::string folder_;
};

TEST_F(SameText, StandardOutputHoldsTheSameBytes) {
    const std::vector<std::vector<std::string>> commands = {
        {"dump", "S.IMG"},
        {"dump", "--csv", "target", "--bom", "S.IMG"},
        {"diff", "--bytes", "S.IMG", "O.IMG"},
        {"diff", "S.IMG", "mod \xC3\xBC 2.IMG"},
        {"layout", "--all", "--csv"},
        {"report", "S.IMG"},
        {"report", "S.IMG", "mod \xC3\xBC 2.IMG"},
    };
    // The non-empty check keeps two silent programs from passing as equal. The outputs are
    // compared inside EXPECT_TRUE so that a failure prints two sizes, not two whole dumps.
    for (const auto& args : commands) {
        const ProgramResult win = windows(args);
        const ProgramResult lin = linux(args);
        EXPECT_EQ(win.status, lin.status) << args[0] << ": " << win.err;
        EXPECT_FALSE(lin.out.empty()) << args[0];
        EXPECT_TRUE(win.out == lin.out) << args[0] << ": " << win.out.size() << " bytes against " << lin.out.size();
    }
    // Standard input is read as bytes too.
    const std::string image = readAll(at("S.IMG"));
    EXPECT_TRUE(windows({"dump", "-"}, image).out == linux({"dump", "-"}, image).out);
}

// Expects text with bare LF: "a\nb\n" becomes "a\r\nb\r\n", but a line already ending in CR LF
// would come out with two CRs.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Help and the version are messages: on Windows every program ends their
// lines with CR LF, as its standard error's; "/?" asks for help as --help does.
TEST_F(SameText, HelpAndVersionAreWindowsTextInEveryProgram) {
    const struct {
        const char* windows;
        const char* linux;
    } programs[] = {{VOSKA_WINDOWS_IMAGE_TOOL, VOSKA_LINUX_IMAGE_TOOL},
                    {VOSKA_EDITOR_PATH, VOSKA_LINUX_EDITOR_PATH},
                    {VOSKA_WINDOWS_SAMPLE_TOOL, VOSKA_LINUX_SAMPLE_TOOL}};
    const std::vector<std::vector<std::string>> asked = {{"--version"}, {"--help"}, {"/?"}};
    for (const auto& program : programs) {
        for (const auto& args : asked) {
            const ProgramResult win = underWine(program.windows, args);
            // Only the Windows program is given "/?"; its answer is held against what --help
            // prints on Linux.
            const ProgramResult lin = onLinux(program.linux, {args[0] == "/?" ? "--help" : args[0]});
            EXPECT_EQ(win.status, 0) << program.windows << ' ' << args[0] << ": " << win.err;
            EXPECT_FALSE(lin.out.empty()) << program.linux;
            EXPECT_TRUE(win.out == withCrLf(lin.out)) << program.windows << ' ' << args[0] << ":\n" << win.out;
        }
    }
    // A command's help as well.
    EXPECT_TRUE(windows({"apply", "/?"}).out == withCrLf(linux({"apply", "--help"}).out));
}

TEST_F(SameText, OutputFilesHoldTheSameBytes) {
    for (const std::string& kind : {std::string(), std::string("aircraft")}) {
        std::vector<std::string> args = {"dump", "S.IMG", "-o"};
        // Goes in right after the command word, giving dump --csv aircraft S.IMG -o. The output
        // name must be added last, because -o takes the argument that follows it.
        if (!kind.empty()) args.insert(args.begin() + 1, {"--csv", kind});
        std::vector<std::string> winArgs = args, linArgs = args;
        winArgs.push_back("win.out");
        linArgs.push_back("lin.out");
        // Over an existing file, which is replaced whole.
        writeAll(at("win.out"), "old\r\n");
        EXPECT_EQ(windows(winArgs).status, 0) << kind;
        EXPECT_EQ(linux(linArgs).status, 0) << kind;
        EXPECT_TRUE(readAll(at("win.out")) == readAll(at("lin.out"))) << kind;
    }
    // The report's page too.
    EXPECT_EQ(windows({"report", "S.IMG", "-o", "win.out"}).status, 0);
    EXPECT_EQ(linux({"report", "S.IMG", "-o", "lin.out"}).status, 0);
    EXPECT_TRUE(readAll(at("win.out")) == readAll(at("lin.out")));
    // No temporary file is left beside them.
    std::vector<std::string> names;
    // A directory is listed in no fixed order, hence the sort before comparing. Sorting is by byte
    // value, which puts the capitals O and S before the small letters.
    for (const auto& entry : fs::directory_iterator(at(""))) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"O.IMG", "S.IMG", "lin.out", "mod \xC3\xBC 2.IMG", "win.out"}));
}

TEST_F(SameText, PatchesWithLfAndCrlfLineEndsWriteTheSameBytes) {
    const std::string patch = "[aircraft.3]\nspeed = 161\n[target.1]\nname = \"Kiel\"\n";
    std::string crlf;
    for (char c : patch) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string csv = "aircraft,fuel,,\r\n3,230,,\r\n";
    // The patch file is rewritten and both images are copied afresh from S.IMG in each round,
    // because apply changes the image it is given and a later patch must not start from an earlier
    // result.
    for (const std::string& text : {patch, crlf, csv}) {
        writeAll(at("patch"), text);
        writeAll(at("W.IMG"), readAll(at("S.IMG")));
        writeAll(at("L.IMG"), readAll(at("S.IMG")));
        const ProgramResult win = windows({"apply", "patch", "W.IMG"});
        const ProgramResult lin = linux({"apply", "patch", "L.IMG"});
        EXPECT_EQ(win.status, 0) << win.err;
        EXPECT_EQ(win.out, lin.out);
        // Shows that the patch changed something; otherwise two untouched copies would pass the
        // comparison below.
        EXPECT_NE(readAll(at("W.IMG")), readAll(at("S.IMG")));
        EXPECT_TRUE(readAll(at("W.IMG")) == readAll(at("L.IMG")));
    }
}

TEST_F(SameText, ModsAreMadeAppliedAndTakenOutAlike) {
    // The base's SHA-256 comes from BCrypt there and nettle here.
    EXPECT_EQ(windows({"mod", "S.IMG", "O.IMG", "--name", "Mod \xC3\xBC", "-o", "win.toml"}).status, 0);
    // m.toml, the Linux result, is the mod that both programs use in the rest of this test.
    EXPECT_EQ(linux({"mod", "S.IMG", "O.IMG", "--name", "Mod \xC3\xBC", "-o", "m.toml"}).status, 0);
    EXPECT_TRUE(readAll(at("win.toml")) == readAll(at("m.toml")));
    // The digest is written out in full, so changing the bytes of makeSampleImage means changing
    // it here as well.
    EXPECT_NE(readAll(at("m.toml")).find("base_sha256 = \"83dbadb8310faa825c3a5452bdce663d84ec5692e5e368cb9a21a2111"
                                         "ac23911\"\n"),
              std::string::npos);
    const std::vector<std::vector<std::string>> commands = {
        {"mod", "S.IMG", "mod \xC3\xBC 2.IMG", "--name", "m", "--description", "two\nlines"},
        {"apply", "-n", "m.toml", "S.IMG"},
        {"apply", "-n", "m.toml", "m.toml", "S.IMG"},
        {"status", "m.toml", "O.IMG"},
        {"status", "m.toml", "S.IMG"},
        {"textconv", "O.IMG"},
        {"textconv", "m.toml"},
        {"report", "m.toml"},
        {"report", "S.IMG", "m.toml"},
    };
    for (const auto& args : commands) {
        const ProgramResult win = windows(args);
        const ProgramResult lin = linux(args);
        EXPECT_EQ(win.status, lin.status) << args[0] << ": " << win.err;
        EXPECT_FALSE(lin.out.empty()) << args[0];
        EXPECT_TRUE(win.out == lin.out) << args[0] << ":\n" << win.out << "\nagainst\n" << lin.out;
    }
    // Applied to a copy, then taken out in place, then merged: the same bytes.
    for (const auto& [onWindows, name] : {std::pair{true, "W.IMG"}, std::pair{false, "L.IMG"}}) {
        // The init-capture copies onWindows because C++ before C++20 does not let a lambda capture
        // a structured binding directly.
        const auto program = [&, onWindows = onWindows](const std::vector<std::string>& args) {
            return onWindows ? windows(args) : linux(args);
        };
        const ProgramResult applied = program({"apply", "m.toml", "S.IMG", "-o", name});
        EXPECT_EQ(applied.status, 0) << name << ": " << applied.err;
        // The expected image is O.IMG with byte 10 taken from S.IMG: that byte lies outside every
        // field, so the mod does not carry it.
        EXPECT_TRUE(readAll(at(name)) == readAll(at("O.IMG")).substr(0, 10) + readAll(at("S.IMG")).substr(10, 1) +
                                             readAll(at("O.IMG")).substr(11))
            << name;
        EXPECT_EQ(program({"unapply", "m.toml", name}).status, 0) << name;
        EXPECT_TRUE(readAll(at(name)) == readAll(at("S.IMG"))) << name;
        // At this point the named file equals S.IMG again, so the merge brings in all of O.IMG's
        // changes. Unlike the mod, it also brings byte 10, and the result must equal O.IMG
        // entirely. The three steps depend on this order.
        EXPECT_EQ(program({"merge", "S.IMG", name, "O.IMG"}).status, 0) << name;
        EXPECT_TRUE(readAll(at(name)) == readAll(at("O.IMG"))) << name;
    }
}

TEST_F(SameText, AnOutputThatIsAnInputIsRefusedThere) {
    // Read before the run, to show afterwards that the refusal came before anything was written to
    // the image.
    const std::string before = readAll(at("S.IMG"));
    const ProgramResult run = windows({"dump", "S.IMG", "-o", "S.IMG"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is the same file as the input S.IMG"), std::string::npos) << run.err;
    EXPECT_TRUE(readAll(at("S.IMG")) == before);
}

TEST_F(SameText, OutsideTextInMessagesIsEscapedAlike) {
    writeAll(at("pwned.toml"), "[aircraft.1]\n\"\\u001b]2;PWNED\\u0007\\u001b[2J\" = 1\n");
    const std::vector<std::vector<std::string>> commands = {
        {"apply", "pwned.toml", "S.IMG"},
        {"dump", "--csv", "\x1b[2J", "S.IMG"},
        {"layout", "--fr\x1b[2Job"},
        {"\x1b[31mfrobnicate"},
        {"dump", "ev\x1b[31mil\xe2\x80\xae" "GMI.IMG"},
    };
    for (const auto& args : commands) {
        const ProgramResult win = windows(args);
        const ProgramResult lin = linux(args);
        EXPECT_EQ(win.status, 2) << args[0] << ": " << win.err;
        EXPECT_EQ(lin.status, 2) << args[0] << ": " << lin.err;
        EXPECT_EQ(win.err.find('\x1b'), std::string::npos) << args[0] << ": " << win.err;
        // These three bytes are U+202E in UTF-8, the right-to-left override, which can make a file
        // name display reversed.
        EXPECT_EQ(win.err.find("\xe2\x80\xae"), std::string::npos) << args[0] << ": " << win.err;
        // Looks for four visible characters, a backslash and then x1b, in place of the single raw
        // byte.
        EXPECT_NE(win.err.find("\\x1b"), std::string::npos) << args[0] << ": " << win.err;
    }
    // The editor's usage error, the same text but for the line ends.
    std::vector<std::string> editor = {VOSKA_EDITOR_PATH, "-\x1b]2;PWNED\x07", "A\nB.IMG"};
    // The list already starts with the program's path for Wine; the Linux run below gets only the
    // two arguments after it.
    const ProgramResult win = test::runProgram("/usr/bin/wine", editor);
    const ProgramResult lin = test::runProgram(VOSKA_LINUX_EDITOR_PATH, {editor[1], editor[2]});
    std::string winText;
    // Dropping each CR leaves the Windows message with LF ends, ready to compare with the Linux
    // one.
    for (char c : win.err) {
        if (c != '\r') winText += c;
    }
    EXPECT_EQ(win.status, 2);
    EXPECT_EQ(lin.status, 2);
    EXPECT_EQ(winText, lin.err);
    // Searching backwards from position 0 can match only at the very start, so the message must
    // begin with this line. ESC and BEL each appear as four printable characters.
    EXPECT_EQ(lin.err.rfind("voska-editor: unknown option '-\\x1b]2;PWNED\\x07'\n", 0), 0u) << lin.err;
}

}  // namespace
}  // namespace voska::e2e
