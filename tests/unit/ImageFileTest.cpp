#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "image/ImageFile.h"
#include "support/TempImage.h"

using namespace voska;
using voska::test::Bytes;
using voska::test::TempImage;

namespace {

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace

TEST(ImageFile, ClosedObjectReportsItsCodesAndTouchesNothing) {
    const TempImage image(bytesOf("abc"));
    ImageFile file;
    file.close();
    EXPECT_EQ(file.errorCode(), 95);
    file.seekTo(1);
    EXPECT_EQ(file.errorCode(), 98);
    EXPECT_EQ(file.readByte(), 0);
    EXPECT_EQ(file.errorCode(), 98);
    EXPECT_EQ(file.readText(), "");
    EXPECT_EQ(file.errorCode(), 98);
    file.writeByte(7);
    EXPECT_EQ(file.errorCode(), 97);
    file.writeText("xy", true);
    EXPECT_EQ(file.errorCode(), 97);
    EXPECT_EQ(image.read(), bytesOf("abc"));
}

// Windows has numbers of its own for these (tests/windows).
#ifndef _WIN32
TEST(ImageFile, OpenFailuresKeepTheSystemsNumber) {
    const TempImage image(bytesOf("abc"));
    const std::pair<std::string, int> cases[] = {
        {image.missingPath(), ENOENT},
        {"", ENOENT},
        {image.path() + "/inside", ENOTDIR},
        {"/tmp", EISDIR},
    };
    for (const auto& [name, error] : cases) {
        ImageFile file;
        file.open(name);
        EXPECT_EQ(file.errorCode(), error) << name;
        EXPECT_EQ(file.openError(), error) << name;
        EXPECT_FALSE(file.isOpen()) << name;
    }
    // Opening never creates the file.
    EXPECT_NE(::access(image.missingPath().c_str(), F_OK), 0);
}
#endif

TEST(ImageFile, SecondOpenIsRefusedAndTheFirstHandleStaysUsable) {
    const TempImage image(bytesOf("abcdef"));
    ImageFile file;
    file.open(image.path());
    ASSERT_EQ(file.errorCode(), 0);
    file.seekTo(3);
    file.open(image.path());
    EXPECT_EQ(file.errorCode(), 254);
    EXPECT_EQ(file.readByte(), 'd');
    // Another object may hold the same file at the same time.
    ImageFile other;
    other.open(image.path());
    EXPECT_EQ(other.errorCode(), 0);
    file.close();
    EXPECT_EQ(file.errorCode(), 0);
    file.close();
    EXPECT_EQ(file.errorCode(), 95);
}

TEST(ImageFile, ReadByteAdvancesAndMeetsTheEnd) {
    const TempImage image(Bytes{0x00, 0xFF, 0x41});
    ImageFile file;
    file.open(image.path());
    EXPECT_EQ(file.position(), 0u);
    EXPECT_EQ(file.readByte(), 0x00);
    EXPECT_EQ(file.readByte(), 0xFF);
    EXPECT_EQ(file.readByte(), 0x41);
    EXPECT_EQ(file.errorCode(), 0);
    EXPECT_EQ(file.readByte(), 0);
    EXPECT_EQ(file.errorCode(), 99);
    EXPECT_EQ(file.size(), 3);
    file.seekTo(45120);
    EXPECT_EQ(file.errorCode(), 0);
    EXPECT_EQ(file.readByte(), 0);
    EXPECT_EQ(file.errorCode(), 99);
}

TEST(ImageFile, ReadTextStopsAtNulTheEndOrAfter81Bytes) {
    Bytes bytes = bytesOf("abc");
    bytes.push_back(0);
    bytes.push_back(0);  // an empty text at 4
    const Bytes sixNoNul = bytesOf("B-17F2P-47");
    bytes.insert(bytes.end(), sixNoNul.begin(), sixNoNul.end());
    bytes.push_back(0);
    const std::size_t longStart = bytes.size();
    bytes.insert(bytes.end(), 90, 'x');
    const TempImage image(bytes);
    ImageFile file;
    file.open(image.path());

    EXPECT_EQ(file.readText(), "abc");
    EXPECT_EQ(file.errorCode(), 0);
    EXPECT_EQ(file.position(), 4u);
    EXPECT_EQ(file.readText(), "");
    EXPECT_EQ(file.position(), 5u);
    // A six-character name without NUL runs on into what follows.
    EXPECT_EQ(file.readText(), "B-17F2P-47");
    EXPECT_EQ(file.position(), 16u);

    file.seekTo(static_cast<std::uint32_t>(longStart));
    EXPECT_EQ(file.readText(), std::string(80, 'x'));
    EXPECT_EQ(file.errorCode(), 96);
    EXPECT_EQ(file.position(), longStart + 81);
    EXPECT_EQ(file.readText(), std::string(9, 'x'));
    EXPECT_EQ(file.errorCode(), 99);
    EXPECT_EQ(file.position(), longStart + 90);
    EXPECT_EQ(file.readText(), "");
    EXPECT_EQ(file.errorCode(), 99);
}

TEST(ImageFile, WritesChangeExactlyTheirBytes) {
    const Bytes before = bytesOf("0123456789");
    const TempImage image(before);
    ImageFile file;
    file.open(image.path());
    file.seekTo(2);
    file.writeByte(0);
    EXPECT_EQ(file.errorCode(), 0);
    EXPECT_EQ(file.position(), 3u);
    file.seekTo(3);
    file.writeByte(255);
    file.seekTo(5);
    file.writeText("ab", true);
    EXPECT_EQ(file.position(), 8u);
    file.seekTo(9);
    file.writeText("", false);  // nothing at all
    EXPECT_EQ(file.errorCode(), 0);
    EXPECT_EQ(file.position(), 9u);
    const Bytes expected{'0', '1', 0x00, 0xFF, '4', 'a', 'b', 0x00, '8', '9'};
    EXPECT_EQ(image.read(), expected);
    file.seekTo(0);
    file.writeText("", true);
    EXPECT_EQ(image.read()[0], 0);
    EXPECT_EQ(image.read().size(), 10u);
}

TEST(ImageFile, WriteBeyondTheEndExtendsToThatPosition) {
    const TempImage image(bytesOf("ab"));
    ImageFile file;
    file.open(image.path());
    file.seekTo(6);
    file.writeText("xy", false);
    const Bytes after = image.read();
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(after[6], 'x');
    EXPECT_EQ(after[7], 'y');
    EXPECT_EQ(after[2], 0);  // the gap reads as zeros
}

TEST(ImageFile, FullDiskReportsTheSystemsNumber) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    ImageFile file;
    file.open("/dev/full");
    ASSERT_EQ(file.errorCode(), 0);
    file.seekTo(10);
    file.writeByte(1);
    EXPECT_EQ(file.errorCode(), ENOSPC);
    file.writeText("abc", true);
    EXPECT_EQ(file.errorCode(), ENOSPC);
    EXPECT_NE(ImageFile::describe(ENOSPC).find("space"), std::string::npos);
}

// The name must still lead to the open file: not after another file was
// renamed over it, nor after it was deleted. (On Windows neither is done
// this way to an open file: tests/windows.)
#ifndef _WIN32
TEST(ImageFile, StillAtNameUntilReplacedOrDeleted) {
    for (const bool deleteIt : {false, true}) {
        const TempImage image(Bytes(100, 7));
        ImageFile file;
        EXPECT_FALSE(file.stillAtName());
        file.open(image.path());
        EXPECT_TRUE(file.stillAtName());
        if (deleteIt) {
            ASSERT_EQ(::unlink(image.path().c_str()), 0);
        } else {
            const TempImage other(Bytes(100, 8));
            ASSERT_EQ(::rename(other.path().c_str(), image.path().c_str()), 0);
        }
        EXPECT_FALSE(file.stillAtName()) << (deleteIt ? "deleted" : "replaced");
    }
}
#endif

#ifndef _WIN32
namespace {

// The status flags of the descriptor this process holds on `path` (the
// only one), read from /proc; nothing when there is none.
std::optional<long> flagsOfDescriptorOn(const std::string& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) != path) continue;
        const int fd = std::stoi(entry.path().filename().string());
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) return flags;
    }
    return std::nullopt;
}

}  // namespace

// The editors' open never waits and takes a regular file or a device only:
// a FIFO is refused at once (opened for reading it waits for a writer, and
// so do its reads), while the plain open still takes one, as a program's
// input may be.
TEST(ImageFile, AnOpenForEditingRefusesAFifoAtOnceAndThePlainOpenTakesIt) {
    const TempImage image(bytesOf("abc"));
    const std::string fifo = image.missingPath() + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ImageFile editing;
    editing.openForEditing(fifo);
    EXPECT_FALSE(editing.isOpen());
    EXPECT_EQ(editing.openError(), ESPIPE);
    EXPECT_EQ(editing.errorCode(), ESPIPE);

    ImageFile plain;
    plain.open(fifo);
    EXPECT_TRUE(plain.isOpen());

    // A regular file opens as ever; a device too, its reads and writes
    // waiting again as a device's do.
    ImageFile file;
    file.openForEditing(image.path());
    ASSERT_TRUE(file.isOpen());
    EXPECT_FALSE(file.isReadOnly());
    EXPECT_EQ(file.readByte(), 'a');
    ImageFile device;
    device.openForEditing("/dev/zero");
    ASSERT_TRUE(device.isOpen());
    const std::optional<long> flags = flagsOfDescriptorOn("/dev/zero");
    ASSERT_TRUE(flags);
    EXPECT_EQ(*flags & O_NONBLOCK, 0);
}

// A program's file while it runs refuses writing alone (ETXTBSY): the
// editor shows it for reading, as any other file it may only read.
TEST(ImageFile, AFileARunningProgramHoldsOpensForReading) {
    const TempImage image(bytesOf(""));
    const std::string program = image.missingPath() + ".program";
    std::filesystem::copy_file("/bin/sleep", program);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(program.c_str(), program.c_str(), "10", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Until the child has replaced itself with the program, the file is an
    // ordinary one; the editor's open is tried until it is the program's.
    ImageFile file;
    for (int tries = 0; tries < 1000; ++tries) {
        file.openForEditing(program);
        if (file.isReadOnly()) break;
        file.close();
        ::usleep(2000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(file.isOpen());
    EXPECT_TRUE(file.isReadOnly());
    EXPECT_EQ(file.writeRefusal(), ETXTBSY);
    std::filesystem::remove(program);
}

#endif
