#include "image/win32/SystemErrors.h"

#include <cerrno>

#include "system/win32/WideText.h"

namespace voska {

namespace {

struct ErrorPair {
    DWORD system;
    int number;
};

// The first Windows error of each number is the one whose message explains
// that number. A file in use by another program keeps a number of its own
// (EBUSY), so that its message is never taken for "access denied".
constexpr ErrorPair Errors[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_PATHNAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_NETWORK_ACCESS_DENIED, EACCES},
    {ERROR_CANNOT_MAKE, EACCES},
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EAGAIN},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_INVALID_NAME, EINVAL},
    {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NO_UNICODE_TRANSLATION, EILSEQ},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_NOT_READY, ENXIO},
    {ERROR_DEV_NOT_EXIST, ENXIO},
    {ERROR_IO_DEVICE, EIO},
    {ERROR_CRC, EIO},
    {ERROR_SEEK, EIO},
    {ERROR_SECTOR_NOT_FOUND, EIO},
    {ERROR_READ_FAULT, EIO},
    {ERROR_WRITE_FAULT, EIO},
    {ERROR_GEN_FAILURE, EIO},
    {ERROR_NETNAME_DELETED, EIO},
    {ERROR_UNEXP_NET_ERR, EIO},
};

}  // namespace

int errnoOfSystemError(DWORD error) {
    for (const ErrorPair& pair : Errors) {
        if (pair.system == error) return pair.number;
    }
    return EIO;
}

DWORD systemErrorOfErrno(int number) {
    for (const ErrorPair& pair : Errors) {
        if (pair.number == number) return pair.system;
    }
    return 0;
}

std::string systemMessage(DWORD error) {
    wchar_t text[512];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, static_cast<DWORD>(std::size(text)), nullptr);
    std::wstring line(text, length);
    // Messages end with a line break, and a few have one inside.
    for (wchar_t& ch : line) {
        if (ch == L'\r' || ch == L'\n' || ch == L'\t') ch = L' ';
    }
    while (!line.empty() && line.back() == L' ') line.pop_back();
    if (line.empty()) return {};
    // UTF-8, as every text the program is given: the screen shows it as
    // code page 437 glyphs, voska-image writes it as it writes its dumps.
    return utf8Of(line);
}

}  // namespace voska
