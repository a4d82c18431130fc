// The image file's system calls on the Win32 file API: wide names (any name
// opens, as typed), positioned reads and writes, FlushFileBuffers, the
// file's identity by volume and file index, and the writers' lock.
#include "image/SystemFile.h"

#include <windows.h>

#include <cerrno>
#include <optional>

#include "image/win32/SystemErrors.h"
#include "system/SystemMessages.h"
#include "system/win32/WideText.h"

namespace voska {

namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

OVERLAPPED at(std::uint32_t position) {
    OVERLAPPED where{};
    where.Offset = position;
    return where;
}

// Which file a handle holds: its volume and its number there.
std::optional<FileIdentity> identityOf(HANDLE file, DWORD* links = nullptr) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
    if (links != nullptr) *links = info.nNumberOfLinks;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

SystemFile::~SystemFile() {
    if (isOpen()) CloseHandle(handleOf(handle_));
}

int SystemFile::open(const std::string& name, Access access, Kinds kinds) {
    const std::optional<std::wstring> wide = wideName(name);
    if (!wide) return errnoOfSystemError(ERROR_NO_UNICODE_TRANSLATION);
    const DWORD rights = access == Access::ReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    // Never created, never inherited by another program, and shared every
    // way: the shell holds the file open beside the editor, and another
    // program may still read, write or replace it.
    HANDLE file = CreateFileW(wide->c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return errnoOfSystemError(GetLastError());
    // A named pipe opens at once, but its reads wait for the other end and
    // nothing lies at a position there; a file or a device (NUL) proceeds.
    if (kinds == Kinds::FileOrDevice) {
        const DWORD type = GetFileType(file);
        if (type != FILE_TYPE_DISK && type != FILE_TYPE_CHAR) {
            CloseHandle(file);
            return ESPIPE;
        }
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    identity_.reset();
    return 0;
}

int SystemFile::close() {
    // A handle that does not close is no use open either.
    const bool closed = CloseHandle(handleOf(handle_));
    handle_ = Closed;
    identity_.reset();
    return closed ? 0 : errnoOfSystemError(GetLastError());
}

Transfer SystemFile::readAt(std::uint32_t offset, char* into, std::size_t size) {
    OVERLAPPED where = at(offset);
    DWORD got = 0;
    if (ReadFile(handleOf(handle_), into, static_cast<DWORD>(size), &got, &where)) return {got, 0};
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF) return {0, 0};
    return {0, errnoOfSystemError(error)};
}

Transfer SystemFile::writeAt(std::uint32_t offset, const char* bytes, std::size_t size) {
    OVERLAPPED where = at(offset);
    DWORD written = 0;
    if (!WriteFile(handleOf(handle_), bytes, static_cast<DWORD>(size), &written, &where)) {
        return {0, errnoOfSystemError(GetLastError())};
    }
    return {written, 0};
}

int SystemFile::flush() { return FlushFileBuffers(handleOf(handle_)) ? 0 : errnoOfSystemError(GetLastError()); }

long long SystemFile::size() const {
    LARGE_INTEGER size{};
    if (!isOpen() || !GetFileSizeEx(handleOf(handle_), &size)) return -1;
    return size.QuadPart;
}

bool SystemFile::isAt(const std::string& name) const {
    // A device (NUL, a serial port) has no file identity, and no program
    // replaces or deletes it by saving a file over its name.
    if (GetFileType(handleOf(handle_)) != FILE_TYPE_DISK) return true;
    DWORD links = 0;
    const std::optional<FileIdentity> open = identityOf(handleOf(handle_), &links);
    if (!open || links == 0) return false;
    identity_ = open;
    // A file deleted while others still hold it open keeps its name until
    // the last handle closes, but nothing written to it will be kept.
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(handleOf(handle_), FileStandardInfo, &standard, sizeof standard) ||
        standard.DeletePending) {
        return false;
    }
    const std::optional<std::wstring> wide = wideName(name);
    if (!wide) return false;
    // Opened without access rights, only to ask which file the name leads to.
    HANDLE named = CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    const std::optional<FileIdentity> atName = identityOf(named);
    CloseHandle(named);
    return atName && *atName == *open;
}

std::optional<FileIdentity> SystemFile::identity() const {
    if (!isOpen() || GetFileType(handleOf(handle_)) != FILE_TYPE_DISK) return std::nullopt;
    if (!identity_) identity_ = identityOf(handleOf(handle_));
    return identity_;
}

namespace {

// Windows' locks refuse other handles' reads and writes in the bytes they
// cover, so the writers' lock is one byte no image reaches: every reader
// and the shell's handle go on as before.
constexpr std::uint64_t LockedByte = std::uint64_t{1} << 62;

OVERLAPPED atLockedByte() {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(LockedByte);
    where.OffsetHigh = static_cast<DWORD>(LockedByte >> 32);
    return where;
}

}  // namespace

int SystemFile::tryLockForWriting() {
    OVERLAPPED where = atLockedByte();
    if (LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) return 0;
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION ? EAGAIN : errnoOfSystemError(error);
}

void SystemFile::unlockForWriting() {
    OVERLAPPED where = atLockedByte();
    UnlockFileEx(handleOf(handle_), 0, 1, 0, &where);
}

std::string SystemFile::reason(int error) {
    if (const DWORD system = systemErrorOfErrno(error); system != 0) {
        if (std::string message = systemMessage(system); !message.empty()) return message;
    }
    return systemMessage(error);
}

}  // namespace voska
