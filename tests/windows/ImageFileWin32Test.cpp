// ImageFile on the Win32 file API, against real files: names as typed in
// UTF-8, sharing with other programs, the file's identity behind its name,
// and the system's numbers and reasons. Reads, writes and the end of the
// file are tests/unit/ImageFileTest.cpp's, which runs here as well.
#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "image/ImageFile.h"
#include "image/ImageFileLock.h"
#include "support/TempImage.h"

using namespace voska;
using voska::test::Bytes;
using voska::test::TempImage;

namespace {

std::filesystem::path utf8Path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::wstring wide(const std::string& path) { return utf8Path(path).wstring(); }

// Another program's handle on the file, with the sharing it allows.
class OtherHandle {
public:
    OtherHandle(const std::string& path, DWORD access, DWORD sharing)
        : handle_(CreateFileW(wide(path).c_str(), access, sharing, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~OtherHandle() {
        if (valid()) CloseHandle(handle_);
    }
    OtherHandle(const OtherHandle&) = delete;
    OtherHandle& operator=(const OtherHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

}  // namespace

TEST(ImageFileWin32, OpenFailuresGiveErrnoLikeNumbersAndNeverCreate) {
    const TempImage image(Bytes{1, 2, 3});
    const std::string folder = std::filesystem::path(image.path()).parent_path().string();
    const std::pair<std::string, int> cases[] = {
        {image.missingPath(), ENOENT},
        {"", ENOENT},
        {folder + "\\no such folder\\x.img", ENOENT},
        {image.path() + "\\inside", ENOENT},
        {folder, EACCES},
        {"\xFF\xFE.img", EILSEQ},  // not UTF-8: no name the system could take
    };
    for (const auto& [name, error] : cases) {
        ImageFile file;
        file.open(name);
        EXPECT_FALSE(file.isOpen()) << name;
        EXPECT_EQ(file.errorCode(), error) << name;
        EXPECT_EQ(file.openError(), error) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(image.missingPath()));
}

TEST(ImageFileWin32, ReasonsAreTheSystemsOwnOnOneLine) {
    std::set<std::string> seen;
    for (const int error : {ENOENT, EACCES, EBUSY, ENOSPC, EILSEQ}) {
        const std::string reason = ImageFile::systemReason(error);
        EXPECT_FALSE(reason.empty()) << error;
        EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
        EXPECT_NE(reason.back(), ' ') << reason;
        // Each number has a message of its own: a file in use is not "access denied".
        EXPECT_TRUE(seen.insert(reason).second) << error << ": " << reason;
    }
    EXPECT_EQ(ImageFile::describe(ENOSPC), ImageFile::systemReason(ENOSPC));
}

TEST(ImageFileWin32, AnyNameOpensAsTyped) {
    const TempImage image(Bytes{0});
    const std::filesystem::path folder = std::filesystem::path(image.path()).parent_path();
    const std::string names[] = {
        "\xC3\x84rger \xE2\x82\xAC.img",                           // "Ärger €.img"
        "\xD0\xA1\xD0\xB0\xD0\xBC\xD0\xBE\xD0\xBB\xD1\x91\xD1\x82",  // Cyrillic
        "\xF0\x9F\x98\x80.IMG",                                     // outside the BMP
        "two  spaces.img",
    };
    for (const std::string& name : names) {
        const std::string path = folder.string() + "\\" + name;
        writeFile(utf8Path(path), name);
        ImageFile file;
        file.open(path);
        ASSERT_TRUE(file.isOpen()) << name << ": " << ImageFile::systemReason(file.openError());
        EXPECT_EQ(file.readText(), name);
        EXPECT_TRUE(file.stillAtName()) << name;
    }
}

TEST(ImageFileWin32, OtherProgramsMayReadWriteAndReplaceTheOpenFile) {
    const TempImage image(Bytes{'a', 'b', 'c', 0});
    ImageFile file;
    file.open(image.path());
    ASSERT_TRUE(file.isOpen());
    // The shell's second handle, and another program's.
    ImageFile shell;
    shell.open(image.path());
    EXPECT_TRUE(shell.isOpen());
    const OtherHandle other(image.path(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(other.valid()) << GetLastError();

    // A write is in the file at once, for every other handle.
    file.seekTo(1);
    file.writeByte('X');
    EXPECT_EQ(file.errorCode(), 0);
    char seen[4] = {};
    DWORD got = 0;
    OVERLAPPED start{};
    ASSERT_TRUE(ReadFile(other.get(), seen, 4, &got, &start));
    EXPECT_EQ(std::string(seen, 3), "aXc");

    // Another program saves by moving the old file aside and writing anew,
    // which the system allows only when every handle shares deletion.
    EXPECT_TRUE(file.stillAtName());
    ASSERT_TRUE(MoveFileExW(wide(image.path()).c_str(), wide(image.path() + ".bak").c_str(), 0)) << GetLastError();
    writeFile(utf8Path(image.path()), "new");
    EXPECT_FALSE(file.stillAtName());
    EXPECT_FALSE(shell.stillAtName());
}

// Windows' locks refuse other handles the bytes they cover: the writers'
// lock covers none of the image's, so every other program still reads and
// writes all of them while a writer holds it. (wine refuses no locked byte
// to a read or a write, so only Windows itself tells a wrong range here.)
TEST(ImageFileWin32, TheWritersLockRefusesNoOtherHandleAnyByte) {
    const TempImage image(Bytes(45121, 7));
    ImageFile file;
    file.open(image.path());
    ASSERT_TRUE(file.isOpen());
    const ImageFileLock held(file);
    ASSERT_FALSE(held.refused());
    const OtherHandle other(image.path(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(other.valid()) << GetLastError();
    std::string bytes(45121, '\0');
    DWORD got = 0;
    OVERLAPPED start{};
    ASSERT_TRUE(ReadFile(other.get(), bytes.data(), 45121, &got, &start)) << GetLastError();
    EXPECT_EQ(got, 45121u);
    DWORD written = 0;
    OVERLAPPED last{};
    last.Offset = 45120;
    EXPECT_TRUE(WriteFile(other.get(), "x", 1, &written, &last)) << GetLastError();
    EXPECT_EQ(image.read().back(), 'x');
}

TEST(ImageFileWin32, AFileDeletedWhileOpenIsNoLongerAtItsName) {
    // Windows either takes the name away at once or marks the file as being
    // deleted; wine does neither until the last handle closes.
    if (underWine()) GTEST_SKIP() << "wine keeps a deleted file at its name while it is open";
    const TempImage image(Bytes{1, 2, 3});
    ImageFile file;
    file.open(image.path());
    ASSERT_TRUE(file.stillAtName());
    ASSERT_TRUE(DeleteFileW(wide(image.path()).c_str())) << GetLastError();
    EXPECT_FALSE(file.stillAtName());
    file.close();
    EXPECT_FALSE(file.stillAtName());
}

TEST(ImageFileWin32, AFileAnotherProgramKeepsToItselfIsBusy) {
    const TempImage image(Bytes{1, 2, 3});
    const OtherHandle exclusive(image.path(), GENERIC_READ, 0);
    ASSERT_TRUE(exclusive.valid());
    ImageFile file;
    file.open(image.path());
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.openError(), EBUSY);
    EXPECT_NE(ImageFile::systemReason(file.openError()), ImageFile::systemReason(EACCES));
}

TEST(ImageFileWin32, AReadOnlyFileDoesNotOpen) {
    const TempImage image(Bytes{1, 2, 3});
    ASSERT_TRUE(SetFileAttributesW(wide(image.path()).c_str(), FILE_ATTRIBUTE_READONLY));
    if (OtherHandle(image.path(), GENERIC_WRITE, FILE_SHARE_READ).valid()) {
        SetFileAttributesW(wide(image.path()).c_str(), FILE_ATTRIBUTE_NORMAL);
        GTEST_SKIP() << "this system lets the user write to read-only files (wine as root)";
    }
    ImageFile file;
    file.open(image.path());
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.openError(), EACCES);
    SetFileAttributesW(wide(image.path()).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A named pipe opens at once, but its reads wait for the other end: the
// editors' open refuses it, the plain open still takes it.
TEST(ImageFileWin32, AnOpenForEditingRefusesANamedPipe) {
    const std::wstring name = L"\\\\.\\pipe\\voska-image-file-test-" + std::to_wstring(GetCurrentProcessId());
    // One instance for each open: a client that closed leaves its instance
    // unusable until the server disconnects it.
    const auto instance = [&] {
        return CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 2, 512, 512, 0,
                                nullptr);
    };
    const HANDLE servers[] = {instance(), instance()};
    for (const HANDLE server : servers) ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const std::string utf8Name = std::filesystem::path(name).string();
    ImageFile editing;
    editing.openForEditing(utf8Name);
    EXPECT_FALSE(editing.isOpen());
    EXPECT_EQ(editing.openError(), ESPIPE);
    ImageFile plain;
    plain.open(utf8Name);
    EXPECT_TRUE(plain.isOpen());
    plain.close();
    for (const HANDLE server : servers) CloseHandle(server);
}
