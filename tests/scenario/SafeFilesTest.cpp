// voska-image never destroys an image and says every failure: the real
// program as a process, its exit status, its messages, and every byte of
// the files before and after.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "cli/CommandTable.h"
#include "cli/Inputs.h"
#include "image/ImageBytes.h"
#include "image/ImageModel.h"
#include "scenario/ImageToolRun.h"
#include "scenario/ScenarioHarness.h"
#include "support/ProgramRun.h"
#include "system/Version.h"

using namespace voska;
using namespace voska::test;
namespace fs = std::filesystem;

namespace {

// Reads to the end of the file in binary mode. A file that cannot be opened gives no bytes, so a
// missing file fails a comparison with any content that is not empty, but looks the same as an
// empty file.
Bytes fileBytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    Bytes bytes;
    if (file == nullptr) return bytes;
    // The result of fgetc stays an int until it is compared: a byte 0xFF is 255 and EOF is
    // negative, so the byte does not end the loop early.
    for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
    return bytes;
}

// Truncates an existing file and writes into it, so its mode and its hard links stay, and a
// symbolic link is followed. The length comes from the string, so zero bytes inside it are written
// too.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The names in a folder, to see that no temporary file is left behind.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order. Sorted by byte value, capitals come before
    // small letters, which is why T.IMG stands first in the lists the tests compare with.
    std::sort(names.begin(), names.end());
    return names;
}

RunOptions outputTo(const std::string& path) {
    RunOptions options;
    options.outputTo = path;
    return options;
}

RunOptions sizeLimit(long bytes) {
    RunOptions options;
    options.fileSizeLimit = bytes;
    return options;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A folder of its own for each test, with the sample image in it.
class Folder {
public:
    // The path must be set before the body runs, since image() builds the sample's name from it.
    Folder() : path_(makeTempFolder("voska-safe-")) { writeBytes(image(), sampleText()); }
    // The overload with an error code does not throw for a failed removal, which would end the
    // whole test program from inside a destructor. Symbolic links in the folder are removed, not
    // followed.
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string image() const { return path_ + "/T.IMG"; }
    std::string at(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

// One image is offered as input and output at once, by its own name, through a symbolic link,
// through a hard link and as a standard stream. All cases share the folder, so an image changed by
// one case would also fail the ones after it.
TEST(SafeFiles, AnOutputThatIsAnInputIsRefusedAndNothingIsTouched) {
    const Folder folder;
    const Bytes before = sampleImage();
    // T.IMG, link.img and hard.img are three names for one file, so comparing the paths as text
    // could not tell that an output is also an input.
    fs::create_symlink(folder.image(), folder.at("link.img"));
    fs::create_hard_link(folder.image(), folder.at("hard.img"));
    const std::string patch = folder.at("patch.toml");
    // The patch is a real change: the sample holds 150 there, so an apply that was not refused
    // would alter a byte of the image.
    writeBytes(patch, "[aircraft.3]\nspeed = 160\n");
    // The image on standard input, or on standard output as `>> IMAGE` puts it.
    enum class Stream { None, Input, Output };
    struct Case {
        std::vector<std::string> args;
        Stream image;
        std::string message;
    };
    const std::string onOutput = "standard output is the same file as the input ";
    // The messages name each file as it was given, not as it resolves: a dump of hard.img to T.IMG
    // must speak of hard.img as the input. Cases with a part of the message only check that the
    // refusal is the one for the same file.
    const std::vector<Case> cases = {
        {{"dump", folder.image(), "-o", folder.image()}, Stream::None, "the output " + folder.image()},
        {{"dump", "--csv", "aircraft", folder.image(), "-o", folder.at("link.img")}, Stream::None, "is the same file"},
        {{"dump", folder.at("hard.img"), "-o", folder.image()}, Stream::None, "as the input " + folder.at("hard.img")},
        {{"dump", "-", "-o", folder.image()}, Stream::Input, "as the input (standard input)"},
        {{"apply", folder.image(), folder.image()}, Stream::None, "is the same file"},
        {{"report", folder.image(), "-o", folder.at("link.img")}, Stream::None, "is the same file"},
        {{"report", folder.at("hard.img"), "-", "-o", folder.image()}, Stream::Input, "as the input " + folder.at("hard.img")},
        {{"apply", patch, folder.image()}, Stream::Output, onOutput + folder.image()},
        {{"apply", "-n", patch, folder.at("link.img")}, Stream::Output, onOutput + folder.at("link.img")},
        {{"dump", folder.at("hard.img")}, Stream::Output, onOutput + folder.at("hard.img")},
        {{"check", folder.image()}, Stream::Output, onOutput + folder.image()},
        {{"diff", patch, folder.image()}, Stream::Output, onOutput + folder.image()},
        {{"report", folder.image(), "-o", "-"}, Stream::Output, onOutput + folder.image()},
        {{"apply", patch, folder.at("link.img"), "-o", folder.at("hard.img")}, Stream::None,
         "the output " + folder.at("hard.img") + " is the same file as the input " + folder.at("link.img")},
        {{"unapply", patch, folder.image(), "-o", folder.at("link.img")}, Stream::None, "is the same file"},
        {{"unapply", patch, folder.image()}, Stream::Output, onOutput + folder.image()},
        {{"mod", folder.image(), folder.at("hard.img"), "--name", "m", "-o", folder.at("link.img")}, Stream::None,
         "is the same file"},
        {{"mod", folder.image(), folder.at("hard.img"), "--name", "m"}, Stream::Output, onOutput + folder.image()},
        {{"status", patch, folder.image()}, Stream::Output, onOutput + folder.image()},
        {{"textconv", folder.at("link.img")}, Stream::Output, onOutput + folder.at("link.img")},
        {{"merge", folder.image(), folder.at("link.img"), folder.at("hard.img")}, Stream::None, "is the same file"},
        {{"merge", patch, folder.image(), patch}, Stream::Output, onOutput + folder.image()},
    };
    for (const Case& c : cases) {
        RunOptions options;
        // At most one standard stream is tied to the image; the others stay as the run sets them
        // up, so a refusal can only come from the pairing under test.
        if (c.image == Stream::Input) options.inputFrom = folder.image();
        if (c.image == Stream::Output) options.outputTo = folder.image();
        const ProgramResult run = runVoskaImage(c.args, {}, options);
        EXPECT_EQ(run.status, 2) << c.args[1];
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
        EXPECT_TRUE(contains(run.err, "nothing is written")) << run.err;
        // The bytes are compared in every case and not only the status, since a program that
        // truncated its output before finding the clash would still report an error.
        EXPECT_TRUE(fileBytes(folder.image()) == before) << c.args[0] << " " << c.args[1];
    }
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"T.IMG", "hard.img", "link.img", "patch.toml"}));
}

// The output is named through a symbolic link, and it is the link's target that must be replaced:
// the link stays a link, the target keeps its mode, and a second hard link goes on holding the old
// text because the new text is in a new file.
TEST(SafeFiles, AnOutputReplacesTheOldFileWholeKeepingItsModeAndLinks) {
    const Folder folder;
    const std::string dumpName = folder.at("mod.toml");
    writeBytes(dumpName, "old text\n");
    ::chmod(dumpName.c_str(), 0640);
    // The link's target is relative, so it counts from the link's own folder and not from the
    // working directory of the program.
    fs::create_symlink("mod.toml", folder.at("link.toml"));
    fs::create_hard_link(dumpName, folder.at("hard.toml"));

    const ProgramResult run = runVoskaImage({"dump", folder.image(), "-o", folder.at("link.toml")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(asString(fileBytes(dumpName)) == dumpOf(sampleImage()));
    EXPECT_TRUE(fs::is_symlink(folder.at("link.toml")));
    struct stat st {};
    ::stat(dumpName.c_str(), &st);
    // The mask drops the file type and keeps the permission, set-user, set-group and sticky bits.
    // Under the common umask 022 a newly created file would get 0644, so 0640 shows that the mode
    // came from the old file.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A hard link keeps the old file, as the manual page says.
    EXPECT_EQ(asString(fileBytes(folder.at("hard.toml"))), "old text\n");
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"T.IMG", "hard.toml", "link.toml", "mod.toml"}));

    // A descriptor's name is written in place.
    const ProgramResult toDescriptor = runVoskaImage({"dump", "--csv", "aircraft", folder.image(), "-o", "/dev/stdout"});
    // Here the text must arrive in the output captured from the run, which it could not do if the
    // name /dev/stdout were replaced by a new file.
    EXPECT_EQ(toDescriptor.status, 0) << toDescriptor.err;
    EXPECT_TRUE(toDescriptor.out.starts_with("aircraft,name,")) << toDescriptor.out.substr(0, 40);
}

// Two ways for a dump to stop halfway: a write that fails, where the program must clean up and
// report, and a signal, where it must clean up while it is being ended. In both, the old text must
// survive whole.
TEST(SafeFiles, AFailedOrInterruptedDumpLeavesTheOldFileWholeAndNoTemporary) {
    const Folder folder;
    const std::string dumpName = folder.at("mod.toml");
    writeBytes(dumpName, "old text\n");
    // Past 10000 bytes every write fails, as on a full disk; the report's
    // page goes through the same temporary file.
    for (const std::string command : {"dump", "report"}) {
        // The limit lies below the size of either command's output, so the failure comes after
        // part of the text is written. That is the moment when a program writing straight into the
        // old file would have lost it.
        const ProgramResult full = runVoskaImage({command, folder.image(), "-o", dumpName}, {}, sizeLimit(10000));
        EXPECT_EQ(full.status, 2) << command;
        EXPECT_EQ(full.err, "voska-image: cannot write " + dumpName + ": File too large\n") << command;
        EXPECT_TRUE(asString(fileBytes(dumpName)) == "old text\n") << command;
        EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"T.IMG", "mod.toml"})) << command;
    }

    for (const int signal : {SIGINT, SIGTERM}) {
        // The output is opened before the image is read from standard input,
        // which is left open here: the signal comes while the temporary
        // file exists.
        RunningProgram dump(VOSKA_IMAGE_TOOL, {"dump", "-", "-o", dumpName});
        // 1000 bytes are far fewer than the 45121 a whole image needs, and the stream is not
        // closed, so the program keeps waiting for more.
        dump.write(sampleText().substr(0, 1000));
        // Waits for a third name beside T.IMG and mod.toml, for at most 500 rounds of 10 ms, about
        // 5 seconds.
        for (int i = 0; i < 500 && namesIn(folder.path()).size() < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Without this check a signal sent too early would find nothing to clean up, and the
        // checks below would pass without proving anything.
        ASSERT_EQ(namesIn(folder.path()).size(), 3u) << "no temporary file appeared";
        dump.signal(signal);
        EXPECT_EQ(dump.wait(), -1);
        EXPECT_TRUE(asString(fileBytes(dumpName)) == "old text\n");
        EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"T.IMG", "mod.toml"}));
    }
}

// The writing end of a FIFO a program reads its image from, open once the
// program has it open for reading: a dump to -o has opened its output by then.
class FifoFeed {
public:
    // Opening a FIFO for writing without blocking fails as long as nobody has it open for reading,
    // so the first success tells that the program has reached its input. It gives up after about 5
    // seconds, and started() is then false. The close-on-exec flag keeps the writing end out of
    // programs started later; a copy held there would keep the reader from seeing the end.
    explicit FifoFeed(const std::string& fifo) {
        for (int i = 0; i < 500 && writer_ < 0; ++i) {
            writer_ = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer_ < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~FifoFeed() { finish(); }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another file.
    FifoFeed(const FifoFeed&) = delete;
    FifoFeed& operator=(const FifoFeed&) = delete;
    bool started() const { return writer_ >= 0; }
    // The descriptor does not block, so a write may take only part of the bytes, or fail with
    // EAGAIN while the FIFO is full; the loop then waits a millisecond for the reader and goes on
    // from where it stopped. Any other error ends the sending with the rest unsent, as does a call
    // after finish(), when there is no descriptor.
    void send(const std::string& bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(writer_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EAGAIN) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else {
                return;
            }
        }
    }
    // Closing the only writing end is what gives the reader its end of file. The descriptor is
    // then marked as gone, so the destructor may call this again without effect.
    void finish() {
        if (writer_ >= 0) ::close(writer_);
        writer_ = -1;
    }

private:
    int writer_ = -1;
};

// A dump to -o reading an image that arrives slowly through a FIFO: the
// temporary file exists while the program waits for the rest of it.
class SlowDump {
public:
    // The constructor returns once the program has opened the FIFO or the wait has run out, so a
    // test must check started() before it relies on the temporary file. The FIFO in.fifo must
    // already exist in the folder.
    SlowDump(const Folder& folder, const std::vector<int>& ignoredSignals = {})
        : dump_(VOSKA_IMAGE_TOOL, {"dump", folder.at("in.fifo"), "-o", folder.at("mod.toml")}, ignoredSignals),
          feed_(folder.at("in.fifo")) {}
    bool started() const { return feed_.started(); }
    void send(const std::string& bytes) { feed_.send(bytes); }
    void finish() { feed_.finish(); }
    RunningProgram& program() { return dump_; }

private:
    // The order of these two members matters. The program has to be started before the feed waits
    // for it to open the FIFO; the other way round, the wait would run out with no reader. On
    // destruction the feed goes first, so the program gets its end of file before its own object
    // is destroyed.
    RunningProgram dump_;
    FifoFeed feed_;
};

// For each signal a fresh dump is stopped halfway through its input, and the folder must then look
// as it did before. The second part turns the question round: a signal ignored from the start must
// not stop the dump at all.
TEST(SafeFiles, EverySignalThatEndsTheProgramRemovesItsTemporary) {
    // Every signal whose default action ends a process and that a handler
    // can catch; SIGXFSZ is ignored, SIGKILL cannot be caught.
    const std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                                SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                                SIGVTALRM, SIGPROF, SIGIO, SIGPWR,  SIGSYS,  SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
    const Folder folder;
    const std::string dumpName = folder.at("mod.toml");
    writeBytes(dumpName, "old text\n");
    // The FIFO serves every round of both loops, which is why it belongs to the names expected
    // before and after.
    ASSERT_EQ(::mkfifo(folder.at("in.fifo").c_str(), 0600), 0);
    const std::vector<std::string> before = {"T.IMG", "in.fifo", "mod.toml"};
    for (const int signal : signals) {
        SlowDump dump(folder);
        ASSERT_TRUE(dump.started()) << strsignal(signal);
        dump.send(sampleText().substr(0, 1000));
        // No polling is needed here: the output is opened before the input, so once the FIFO has a
        // reader the temporary file exists. The four names are the three from before and that one.
        ASSERT_EQ(namesIn(folder.path()).size(), 4u) << "no temporary file for " << strsignal(signal);
        dump.program().signal(signal);
        EXPECT_EQ(dump.program().wait(), -1) << strsignal(signal);
        // The program must end by the very signal it was sent. A handler that removed the file and
        // then called exit would leave the folder right but hide the cause from the parent
        // process.
        EXPECT_EQ(dump.program().endingSignal(), signal) << strsignal(signal);
        EXPECT_TRUE(asString(fileBytes(dumpName)) == "old text\n") << strsignal(signal);
        EXPECT_EQ(namesIn(folder.path()), before) << strsignal(signal);
        // So that the next signal's case starts as this one did.
        for (const std::string& name : namesIn(folder.path())) {
            // Finds something only when the check above has failed. EXPECT lets the loop go on,
            // and a file left over would make the count of four wrong for each signal after it.
            if (std::find(before.begin(), before.end(), name) == before.end()) fs::remove(folder.at(name));
        }
    }

    // A signal the program was started to ignore stays ignored: SIGHUP
    // under nohup, SIGINT and SIGQUIT in a script's background job. The
    // dump goes on and replaces the old file.
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT}) {
        // The round before has replaced the old text by a full dump. Without this reset, a later
        // round would find the right dump even if its program had written nothing.
        writeBytes(dumpName, "old text\n");
        // An ignored signal stays ignored across exec, so the program can see at its start that it
        // should not install its own handler for it.
        SlowDump dump(folder, {signal});
        ASSERT_TRUE(dump.started()) << strsignal(signal);
        dump.send(sampleText().substr(0, 1000));
        // Sent between the two parts of the image, while the program still lacks most of its input
        // and cannot have finished.
        dump.program().signal(signal);
        dump.send(sampleText().substr(1000));
        dump.finish();
        EXPECT_EQ(dump.program().wait(), 0) << strsignal(signal);
        EXPECT_TRUE(asString(fileBytes(dumpName)) == dumpOf(sampleImage())) << strsignal(signal);
        EXPECT_EQ(namesIn(folder.path()), before) << strsignal(signal);
    }
}

// The old file turned into a folder while the image is read: the text
// cannot be put in place, and the program says so, leaving the folder and
// no temporary file.
TEST(SafeFiles, AnOutputThatCannotBePutInPlaceIsTold) {
    const Folder folder;
    const std::string dumpName = folder.at("mod.toml");
    writeBytes(dumpName, "old text\n");
    ASSERT_EQ(::mkfifo(folder.at("in.fifo").c_str(), 0600), 0);
    ProgramResult run;
    // runVoskaImage returns only when the program has ended, and the program waits for the FIFO
    // this thread fills, so the run needs a thread of its own. Its result may be read only after
    // the join.
    std::thread dump([&] { run = runVoskaImage({"dump", folder.at("in.fifo"), "-o", dumpName}); });
    {
        // The feed lives in a block of its own so that the FIFO is closed before the join; with
        // the writing end still open, a program waiting for the end of its input would never
        // finish.
        FifoFeed feed(folder.at("in.fifo"));
        // EXPECT and not ASSERT: an ASSERT would return from the test with the thread not joined,
        // and the destructor of such a thread ends the whole test program.
        EXPECT_TRUE(feed.started());
        feed.send(sampleText().substr(0, 1000));
        // The swap comes after the program has opened its output, when the name still stood for an
        // ordinary file. The trouble therefore shows only at the last step, when the finished text
        // is to take that name.
        fs::remove(dumpName);
        fs::create_directory(dumpName);
        feed.send(sampleText().substr(1000));
    }
    dump.join();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "voska-image: cannot write " + dumpName + ": Is a directory\n");
    EXPECT_TRUE(fs::is_directory(dumpName));
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"T.IMG", "in.fifo", "mod.toml"}));
}

TEST(SafeFiles, ApplyWritesOnlyIntoAWholeImageNeverIntoAText) {
    const Folder folder;
    const std::string dump = dumpOf(sampleImage());
    std::string damaged = dump;
    // Takes the closing bracket from one header, 12 characters becoming 11. The text is then no
    // valid dump, but it must still be recognised as text and not be taken for an image.
    damaged.replace(damaged.find("[aircraft.2]"), 12, "[aircraft.2");
    struct Case {
        std::string name;
        std::string bytes;
        bool dryRun;
        std::string message;
    };
    // The first two targets are too short for an image, the rest are texts. The CSV is padded with
    // 46000 spaces to pass 45121 bytes, so its length cannot be the reason for the refusal. Its
    // byte order mark is a literal of its own because the "a" of "aircraft" is a hex digit and
    // would be read as part of the last escape.
    const std::vector<Case> cases = {
        {"short", std::string(1000, '\0'), false, "holds 1000 bytes; a scenario image holds at least 45121"},
        {"short, dry run", "abcde", true, "holds 5 bytes; a scenario image holds at least 45121"},
        {"a dump", dump, false, "is text (a dump, a patch or a CSV), not a scenario image"},
        {"a dump, dry run", dump, true, "is text"},
        {"a damaged dump", damaged, false, "is text"},
        {"a CSV", "\xEF\xBB\xBF" "aircraft,speed\r\n3,160\r\n" + std::string(46000, ' '), false, "is text"},
    };
    for (const Case& c : cases) {
        const std::string target = folder.at("target");
        writeBytes(target, c.bytes);
        std::vector<std::string> args = {"apply", "-", target};
        // Goes in after the command's name, giving apply -n - target.
        if (c.dryRun) args.insert(args.begin() + 1, "-n");
        const ProgramResult run = runVoskaImage(args, "[aircraft.3]\nspeed = 160\n");
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_TRUE(contains(run.err, c.message)) << c.name << ": " << run.err;
        EXPECT_TRUE(contains(run.err, "nothing is written to " + target)) << c.name;
        EXPECT_TRUE(asString(fileBytes(target)) == c.bytes) << c.name;
    }
    // Text-like bytes that follow no text form's rule are an image.
    const std::string letters(45121, 'A');
    writeBytes(folder.at("letters"), letters);
    const ProgramResult applied = runVoskaImage({"apply", "-", folder.at("letters")}, "[aircraft.3]\nspeed = 160\n");
    EXPECT_EQ(applied.status, 0) << applied.err;
    const Bytes after = fileBytes(folder.at("letters"));
    ASSERT_EQ(after.size(), letters.size());
    // The byte was 65, the letter A, before the patch. The unchanged size checked above shows that
    // the field was written into the image and nothing was added or cut.
    EXPECT_EQ(after[AircraftKind.field("speed").offset(3)], 160);
}

// A text is read only so far: as an image is (every field and the last
// name's window), or to the limit of a text. A long dump whose bytes read
// end in the first byte of a character is still a text, never an image
// whose fields are its letters, and apply writes nothing into it.
TEST(SafeFiles, ALongTextCutInACharacterIsStillAText) {
    const Folder folder;
    // A comment line long enough that the bytes read end in "é"'s first.
    const auto cutAt = [](std::size_t limit) {
        // The two characters "# " and limit - 3 dashes make limit - 1 bytes, so 0xC3 is the last
        // byte within the limit and 0xA9 the first one past it. With a limit of 10: 2 + 7 = 9
        // bytes, then 0xC3 as the tenth.
        return "# " + std::string(limit - 3, '-') + "\xC3\xA9\n" + dumpOf(sampleImage());
    };
    const std::string longImage = folder.at("image-long.toml");
    const std::string longText = folder.at("text-long.toml");
    writeBytes(longImage, cutAt(static_cast<std::size_t>(ImageSize) + TextWindow));
    writeBytes(longText, cutAt(cli::TextLimit));
    const std::string text = "is text (a dump, a patch or a CSV), not a scenario image";
    const std::string tooLong = "cannot read " + longText + ": longer than 1280 KiB";
    // Where the command wants an image, the long file is refused for being text. Where a text may
    // be given, as for diff, report and the base of apply, it is refused for its length.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"apply", "-", longImage}, text},
        {{"apply", "-n", "-", longImage}, text},
        {{"dump", longImage}, text},
        {{"check", longImage}, text},
        {{"diff", longText, folder.image()}, tooLong},
        {{"report", folder.image(), longText}, tooLong},
        {{"apply", "--base", longText, "-", folder.image()}, tooLong},
    };
    for (const auto& [args, message] : cases) {
        const ProgramResult run = runVoskaImage(args, "[aircraft.3]\nspeed = 160\n");
        const std::string command = args[0] + " " + args[1];
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(run.out, "") << command;
        EXPECT_TRUE(contains(run.err, message)) << command << ": " << run.err;
    }
    EXPECT_TRUE(asString(fileBytes(longImage)) == cutAt(static_cast<std::size_t>(ImageSize) + TextWindow));
    EXPECT_TRUE(fileBytes(folder.image()) == sampleImage());
}

// The commands that only read accept a short image and warn about it, while apply refuses to write
// into one.
TEST(SafeFiles, AShortImageIsReadAndSaidSoOnStandardError) {
    const Folder folder;
    writeBytes(folder.at("short"), sampleText().substr(0, 40000));
    writeBytes(folder.at("empty"), "");
    const std::string note = " holds 40000 bytes; a scenario image holds at least 45121: the fields past its end "
                             "read as 0\n";
    for (const std::string command : {"dump", "check"}) {
        const ProgramResult run = runVoskaImage({command, folder.at("short")});
        // Only trouble is ruled out here: fields that read as 0 may well give check something to
        // report, which is a status of its own.
        EXPECT_NE(run.status, 2) << command;
        EXPECT_TRUE(contains(run.err, folder.at("short") + note)) << command << ": " << run.err;
    }
    const ProgramResult diff = runVoskaImage({"diff", folder.at("empty"), folder.image()});
    // An empty file counts as an image whose fields are all 0, so the comparison is carried out
    // and finds differences: status 1, not 2.
    EXPECT_EQ(diff.status, 1);
    EXPECT_TRUE(contains(diff.err, folder.at("empty") + " holds 0 bytes")) << diff.err;
}

TEST(SafeFiles, AFailedWriteToStandardOutputIsTroubleOnEveryCommand) {
    const Folder folder;
    Bytes other = sampleImage();
    // Aircraft 3 has class 1 in the sample and 9 in the other image, matching the mod's base and
    // value. So apply has a change to show on the first image and unapply on the second.
    other[AircraftKind.field("class").offset(3)] = 9;
    writeBytes(folder.at("other"), asString(other));
    writeBytes(folder.at("m.toml"), "[mod]\nname = \"m\"\n[aircraft.3]\nclass = { value = 9, base = 1 }\n");
    const std::vector<std::vector<std::string>> commands = {
        {"mod", folder.image(), folder.at("other"), "--name", "m"},
        {"apply", "-n", folder.at("m.toml"), folder.image()},
        {"unapply", "-n", folder.at("m.toml"), folder.at("other")},
        {"status", folder.at("m.toml"), folder.at("other")},
        {"textconv", folder.at("other")},
        {"textconv", folder.at("m.toml")},
        {"report", folder.at("m.toml")},
        {"diff", folder.image(), folder.at("other")},
        {"check", folder.at("other")},
        {"apply", "-n", "-", folder.image()},
        {"dump", folder.image()},
        {"dump", folder.image(), "-o", "-"},
        {"layout", "--all"},
        {"report", folder.image()},
        {"report", folder.image(), folder.at("other")},
        {"--help"},
        {"--version"},
    };
    for (const auto& args : commands) {
        // Every write to /dev/full fails with "No space left on device". A short output such as
        // the version may sit in a buffer until the end, so a program that did not check its last
        // flush would report success. The patch on standard input matters only to the command that
        // names "-".
        const ProgramResult run = runVoskaImage(args, "[aircraft.3]\nspeed = 160\n", outputTo("/dev/full"));
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_TRUE(contains(run.err, "voska-image: cannot write (standard output): No space left on device"))
            << args[0] << ": " << run.err;
    }
    EXPECT_TRUE(fileBytes(folder.image()) == sampleImage());
}

TEST(SafeFiles, ADryRunAndTheReadingCommandsNeedNoRightToWrite) {
    const Folder folder;
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(folder.image().c_str(), 0444);
    RunOptions unprivileged;
    // Root may write whatever the permission bits say, so without this the test would prove
    // nothing when it is run as root.
    unprivileged.withoutPrivileges = true;
    const ProgramResult dry = runVoskaImage({"apply", "-n", "-", folder.image()}, "[aircraft.3]\nspeed = 160\n", unprivileged);
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "aircraft.3.speed = 160  # was 150\n1 field would change; nothing is written\n");
    EXPECT_EQ(runVoskaImage({"dump", folder.image()}, {}, unprivileged).status, 0);
    EXPECT_EQ(runVoskaImage({"check", folder.image()}, {}, unprivileged).status, 0);
    EXPECT_EQ(runVoskaImage({"diff", folder.image(), folder.image()}, {}, unprivileged).status, 0);
    EXPECT_EQ(runVoskaImage({"report", folder.image()}, {}, unprivileged).status, 0);
    // A mod's dry runs, its status and the diff driver read alike.
    const std::string mod = folder.at("m.toml");
    writeBytes(mod, "[mod]\nname = \"m\"\n[aircraft.3]\nspeed = { value = 160, base = 150 }\n");
    ::chmod(mod.c_str(), 0444);
    EXPECT_EQ(runVoskaImage({"apply", "-n", mod, folder.image()}, {}, unprivileged).status, 0);
    // The image already holds the base, 150, so there is nothing to take back, and that counts as
    // success.
    EXPECT_EQ(runVoskaImage({"unapply", "-n", mod, folder.image()}, {}, unprivileged).status, 0);
    // The mod wants 160 and the image holds 150: status 1 tells that the mod is not in place, not
    // that reading failed.
    EXPECT_EQ(runVoskaImage({"status", mod, folder.image()}, {}, unprivileged).status, 1);
    EXPECT_EQ(runVoskaImage({"textconv", folder.image()}, {}, unprivileged).status, 0);
    // Writing still needs the right, and says so.
    const ProgramResult write = runVoskaImage({"apply", "-", folder.image()}, "[aircraft.3]\nspeed = 160\n", unprivileged);
    EXPECT_EQ(write.status, 2);
    EXPECT_TRUE(contains(write.err, ": Permission denied")) << write.err;
    EXPECT_TRUE(fileBytes(folder.image()) == sampleImage());
}

TEST(SafeFiles, StandardInputStandsForOneInputOnly) {
    const Folder folder;
    const std::string dump = dumpOf(sampleImage());
    // Standard input can be read only once, so a second "-" would find it empty and be compared or
    // applied as an empty file. In the apply case the two are the base and the patch.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"diff", "-", "-"}, {"apply", "--base", "-", "-", folder.image()}, {"report", "-", "-"}}) {
        const ProgramResult run = runVoskaImage(args, dump);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(contains(run.err, "- may stand for one input only")) << run.err;
    }
    EXPECT_TRUE(fileBytes(folder.image()) == sampleImage());
}

TEST(SafeFiles, UsageErrorsNameTheProblemAndHelpAndVersionAnswer) {
    const ProgramResult unknown = runVoskaImage({"frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    // The list comes from the command table itself, so a new command does not break this test.
    EXPECT_EQ(unknown.err, "voska-image: unknown command \"frobnicate\"; commands: " + cli::commandList() + "\n");
    const ProgramResult option = runVoskaImage({"layout", "--frob"});
    EXPECT_EQ(option.status, 2);
    EXPECT_TRUE(option.err.starts_with("voska-image: ")) << option.err;
    EXPECT_TRUE(contains(option.err, "--frob")) << option.err;
    // Options that are known but do not fit together: --ours without a base, --ours along with
    // --theirs, and --bom on a dump that is not a CSV.
    for (const auto& args : std::vector<std::vector<std::string>>{{"apply", "--ours", "-", "X"},
                                                                  {"apply", "--ours", "--theirs", "--base", "B", "-", "X"},
                                                                  {"dump", "--bom", "X"}}) {
        const ProgramResult run = runVoskaImage(args);
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_TRUE(run.err.starts_with("voska-image: ")) << run.err;
    }
    const ProgramResult version = runVoskaImage({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, versionNotice("voska-image"));
    for (const std::string command : {"dump", "apply", "diff", "check", "layout", "report"}) {
        const ProgramResult help = runVoskaImage({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_TRUE(contains(help.out, "voska-image " + command)) << help.out;
    }
}
