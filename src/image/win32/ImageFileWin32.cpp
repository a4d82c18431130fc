// ImageFile on the Win32 file API: wide names (any name opens, as typed),
// positioned reads and writes at the object's own position, a durable flush
// after each write.
#include "image/ImageFile.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "image/win32/SystemErrors.h"
#include "system/SystemMessages.h"

namespace voska {

namespace {

// The longest text readText looks at: 80 characters and the NUL.
constexpr DWORD TextWindow = 81;

HANDLE handleOf(void* handle) { return static_cast<HANDLE>(handle); }

std::uint8_t errorNumber(DWORD error) { return static_cast<std::uint8_t>(errnoOfSystemError(error)); }

// The name as the system takes it. Typed names are UTF-8; one that is not
// names no file.
std::optional<std::wstring> wideName(const std::string& name) {
    if (name.empty()) return std::wstring();
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), wide.data(),
                        length);
    return wide;
}

OVERLAPPED at(std::uint32_t position) {
    OVERLAPPED where{};
    where.Offset = position;
    return where;
}

// The number of bytes read at position: what ReadFile gave, or nothing with
// the system's error; the end of the file is 0 bytes.
std::optional<DWORD> readAt(HANDLE file, void* into, DWORD size, std::uint32_t position, DWORD& error) {
    OVERLAPPED where = at(position);
    DWORD got = 0;
    if (ReadFile(file, into, size, &got, &where)) return got;
    error = GetLastError();
    if (error == ERROR_HANDLE_EOF) return 0;
    return std::nullopt;
}

// Which file a handle holds: its volume and its number there.
struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(HANDLE file, DWORD* links = nullptr) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
    if (links != nullptr) *links = info.nNumberOfLinks;
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

ImageFile::~ImageFile() {
    if (handle_ != nullptr) CloseHandle(handleOf(handle_));
}

void ImageFile::open(const std::string& name) {
    errorCode_ = errorCodes::Ok;
    if (handle_ != nullptr) {
        errorCode_ = errorCodes::AlreadyOpen;
        return;
    }
    const std::optional<std::wstring> wide = wideName(name);
    DWORD error = ERROR_NO_UNICODE_TRANSLATION;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (wide) {
        // Never created, never inherited by another program, and shared
        // every way: the shell holds the file open beside the editor, and
        // another program may still read, write or replace it.
        file = CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        error = GetLastError();
    }
    if (file == INVALID_HANDLE_VALUE) {
        openError_ = errnoOfSystemError(error);
        errorCode_ = errorNumber(error);
        return;
    }
    handle_ = file;
    name_ = name;
    position_ = 0;
    openError_ = 0;
}

void ImageFile::close() {
    errorCode_ = errorCodes::Ok;
    if (handle_ == nullptr) {
        errorCode_ = errorCodes::NotOpenOnClose;
        return;
    }
    // A handle that does not close is no use open either.
    if (!CloseHandle(handleOf(handle_))) errorCode_ = errorNumber(GetLastError());
    handle_ = nullptr;
}

void ImageFile::seekTo(std::uint32_t offset) {
    errorCode_ = errorCodes::Ok;
    if (handle_ == nullptr) {
        errorCode_ = errorCodes::NotOpenOnRead;
        return;
    }
    position_ = offset;
}

std::uint8_t ImageFile::readByte() {
    errorCode_ = errorCodes::Ok;
    if (handle_ == nullptr) {
        errorCode_ = errorCodes::NotOpenOnRead;
        return 0;
    }
    unsigned char byte = 0;
    DWORD error = 0;
    const std::optional<DWORD> got = readAt(handleOf(handle_), &byte, 1, position_, error);
    if (!got) {
        errorCode_ = errorNumber(error);
        return 0;
    }
    if (*got == 0) {
        errorCode_ = errorCodes::EndOfFile;
        return 0;
    }
    ++position_;
    return byte;
}

std::string ImageFile::readText() {
    errorCode_ = errorCodes::Ok;
    if (handle_ == nullptr) {
        errorCode_ = errorCodes::NotOpenOnRead;
        return {};
    }
    char buffer[TextWindow];
    DWORD got = 0;
    DWORD error = 0;
    bool failed = false;
    // One call for the whole window; a disk file only returns less at its end.
    while (got < TextWindow) {
        const std::optional<DWORD> n =
            readAt(handleOf(handle_), buffer + got, TextWindow - got, position_ + got, error);
        if (!n) {
            failed = true;
            break;
        }
        if (*n == 0) break;
        got += *n;
        if (std::memchr(buffer, 0, got) != nullptr) break;
    }
    if (const void* nul = std::memchr(buffer, 0, got)) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(nul) - buffer);
        position_ += static_cast<std::uint32_t>(length + 1);
        return std::string(buffer, length);
    }
    position_ += got;
    if (got == TextWindow) {
        errorCode_ = errorCodes::TextTooLong;
        return std::string(buffer, TextWindow - 1);
    }
    errorCode_ = failed ? errorNumber(error) : errorCodes::EndOfFile;
    return std::string(buffer, got);
}

void ImageFile::writeByte(std::uint8_t value) {
    const char byte = static_cast<char>(value);
    errorCode_ = errorCodes::Ok;
    if (handle_ == nullptr) {
        errorCode_ = errorCodes::NotOpenOnWrite;
        return;
    }
    writeText(std::string_view(&byte, 1), false);
}

void ImageFile::writeText(std::string_view text, bool withNul) {
    errorCode_ = errorCodes::Ok;
    if (handle_ == nullptr) {
        errorCode_ = errorCodes::NotOpenOnWrite;
        return;
    }
    std::string bytes(text);
    if (withNul) bytes.push_back('\0');
    if (bytes.empty()) return;
    OVERLAPPED where = at(position_);
    DWORD written = 0;
    if (!WriteFile(handleOf(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &written, &where)) {
        errorCode_ = errorNumber(GetLastError());
        return;
    }
    position_ += written;
    if (written < bytes.size()) {
        errorCode_ = errorCodes::ShortWrite;
        return;
    }
    // An accepted entry must survive a crash of the machine, not only of
    // the program.
    if (flushEachWrite_) flush();
}

void ImageFile::flush() {
    errorCode_ = errorCodes::Ok;
    if (handle_ == nullptr) {
        errorCode_ = errorCodes::NotOpenOnWrite;
        return;
    }
    if (!FlushFileBuffers(handleOf(handle_))) errorCode_ = errorNumber(GetLastError());
}

long long ImageFile::size() const {
    LARGE_INTEGER size{};
    if (handle_ == nullptr || !GetFileSizeEx(handleOf(handle_), &size)) return -1;
    return size.QuadPart;
}

bool ImageFile::stillAtName() const {
    if (handle_ == nullptr) return false;
    // A device (NUL, a serial port) has no file identity, and no program
    // replaces or deletes it by saving a file over its name.
    if (GetFileType(handleOf(handle_)) != FILE_TYPE_DISK) return true;
    DWORD links = 0;
    const std::optional<FileIdentity> open = identityOf(handleOf(handle_), &links);
    if (!open || links == 0) return false;
    // A file deleted while others still hold it open keeps its name until
    // the last handle closes, but nothing written to it will be kept.
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(handleOf(handle_), FileStandardInfo, &standard, sizeof standard) ||
        standard.DeletePending) {
        return false;
    }
    const std::optional<std::wstring> wide = wideName(name_);
    if (!wide) return false;
    // Opened without access rights, only to ask which file the name leads to.
    HANDLE named = CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    const std::optional<FileIdentity> atName = identityOf(named);
    CloseHandle(named);
    return atName && *atName == *open;
}

std::string ImageFile::systemReason(int error) {
    if (const DWORD system = systemErrorOfErrno(error); system != 0) {
        if (std::string message = systemMessage(system); !message.empty()) return message;
    }
    return systemMessage(error);
}

}  // namespace voska
