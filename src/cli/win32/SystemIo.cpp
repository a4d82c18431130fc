// voska-image's streams on Windows: handles, ReadFile and WriteFile (never
// the C runtime's text mode, so bytes go out as the Linux program writes
// them), FlushFileBuffers, and ReplaceFileW or MoveFileExW over the old file.
#include "cli/SystemIo.h"

#include <windows.h>

#include <cerrno>
#include <optional>

#include "image/win32/SystemErrors.h"
#include "system/win32/WideText.h"

namespace voska::cli {

namespace {

int lastError() { return errnoOfSystemError(GetLastError()); }

std::optional<FileIdentity> regularHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || GetFileType(handle) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Opened without access rights, only to ask what the name leads to.
HANDLE openToAsk(const std::wstring& name) {
    return CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

Received readAll(HANDLE handle, std::size_t limit) {
    Received result;
    char buffer[65536];
    for (;;) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - result.bytes.size());
        DWORD got = 0;
        if (!ReadFile(handle, buffer, static_cast<DWORD>(want), &got, nullptr)) {
            // A pipe whose writer has closed it has come to its end.
            if (GetLastError() != ERROR_BROKEN_PIPE && GetLastError() != ERROR_HANDLE_EOF) result.error = lastError();
            break;
        }
        if (got == 0) break;
        result.bytes.append(buffer, got);
        if (result.bytes.size() > limit) {
            result.bytes.resize(limit);
            result.cut = true;
            break;
        }
    }
    return result;
}

int writeAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return lastError();
        if (written == 0) return EIO;
        bytes.remove_prefix(written);
    }
    return 0;
}

// The temporary file, for the console's Ctrl+C and close events: marked for
// deletion when one ends the program before the file is in place.
std::wstring PendingTemporary;
volatile LONG HavePending = 0;

BOOL WINAPI removePending(DWORD) {
    if (InterlockedCompareExchange(&HavePending, 0, 0) != 0) DeleteFileW(PendingTemporary.c_str());
    return FALSE;
}

// What an output's name leads to: a file on disk to replace (the file a
// link leads to, the link kept), no file yet, or a device (NUL, CON, a
// serial port) or a pipe, which is written in place.
struct Destination {
    std::wstring target;
    bool exists = false;
    bool inPlace = false;
};

Destination destinationOf(const std::wstring& name) {
    Destination to{name, false, false};
    HANDLE existing = openToAsk(name);
    if (existing == INVALID_HANDLE_VALUE) return to;
    to.exists = true;
    to.inPlace = GetFileType(existing) != FILE_TYPE_DISK;
    if (!to.inPlace) {
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            wchar_t resolved[MAX_PATH * 4];
            const DWORD length = GetFinalPathNameByHandleW(existing, resolved, MAX_PATH * 4, FILE_NAME_NORMALIZED);
            if (length > 0 && length < MAX_PATH * 4) to.target.assign(resolved, length);
        }
    }
    CloseHandle(existing);
    return to;
}

// A new file beside the target, under a name no other run takes, noted at
// once for the console's events; or the error, and the folder when it is
// the folder that would not take it.
struct Temporary {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring name;
    int error = 0;
    std::optional<std::string> refusingFolder;
};

Temporary makePendingTemporary(const std::wstring& target) {
    Temporary made;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned tag = (GetCurrentProcessId() * 7919u + GetTickCount() + static_cast<unsigned>(attempt)) % 1000000u;
        made.name = target + L".voska-" + std::to_wstring(tag);
        made.handle = CreateFileW(made.name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (made.handle != INVALID_HANDLE_VALUE) {
            PendingTemporary = made.name;
            InterlockedExchange(&HavePending, 1);
            SetConsoleCtrlHandler(removePending, TRUE);
            return made;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            made.error = lastError();
            const std::size_t slash = target.find_last_of(L"\\/");
            made.refusingFolder =
                slash == std::wstring::npos ? std::string(".") : utf8Of(target.substr(0, slash == 0 ? 1 : slash));
            return made;
        }
    }
    made.error = EEXIST;
    return made;
}

}  // namespace

// Windows has no file size limit that ends a program.
void failWritesPastTheSizeLimit() {}

std::optional<FileIdentity> regularFileAt(const std::string& name) {
    const std::optional<std::wstring> wide = wideName(name);
    if (!wide) return std::nullopt;
    HANDLE handle = openToAsk(*wide);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileIdentity> identity = regularHandle(handle);
    CloseHandle(handle);
    return identity;
}

std::optional<FileIdentity> regularStandardInput() { return regularHandle(GetStdHandle(STD_INPUT_HANDLE)); }
std::optional<FileIdentity> regularStandardOutput() { return regularHandle(GetStdHandle(STD_OUTPUT_HANDLE)); }

Received readNamedFile(const std::string& name, std::size_t limit) {
    const std::optional<std::wstring> wide = wideName(name);
    if (!wide) return {{}, false, errnoOfSystemError(ERROR_NO_UNICODE_TRANSLATION)};
    HANDLE handle = CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {{}, false, lastError()};
    Received result = readAll(handle, limit);
    CloseHandle(handle);
    return result;
}

Received readStandardInput(std::size_t limit) { return readAll(GetStdHandle(STD_INPUT_HANDLE), limit); }

int writeStandardOutput(std::string_view bytes) { return writeAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes); }

int closeStandardOutput() {
    HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return 0;
    return CloseHandle(handle) ? 0 : lastError();
}

struct OutputFile::State {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring target;     // the name replaced; empty when written in place
    std::wstring temporary;  // the file written, while it is not in place
    bool targetExists = false;
    std::optional<std::string> refusingFolder;
};

OutputFile::OutputFile() : state_(std::make_unique<State>()) {}

OutputFile::~OutputFile() {
    if (state_->handle != INVALID_HANDLE_VALUE) CloseHandle(state_->handle);
    if (!state_->temporary.empty()) {
        InterlockedExchange(&HavePending, 0);
        DeleteFileW(state_->temporary.c_str());
    }
}

int OutputFile::open(const std::string& name) {
    const std::optional<std::wstring> wide = wideName(name);
    if (!wide) return errnoOfSystemError(ERROR_NO_UNICODE_TRANSLATION);
    const Destination to = destinationOf(*wide);
    if (to.inPlace) {
        state_->handle = CreateFileW(wide->c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return state_->handle == INVALID_HANDLE_VALUE ? lastError() : 0;
    }
    state_->targetExists = to.exists;
    const Temporary made = makePendingTemporary(to.target);
    if (made.handle == INVALID_HANDLE_VALUE) {
        state_->refusingFolder = made.refusingFolder;
        return made.error;
    }
    state_->handle = made.handle;
    state_->temporary = made.name;
    state_->target = to.target;
    return 0;
}

std::optional<std::string> OutputFile::refusingFolder() const { return state_->refusingFolder; }

int OutputFile::write(std::string_view bytes) { return writeAll(state_->handle, bytes); }

int OutputFile::commit() {
    int error = 0;
    if (!state_->temporary.empty() && !FlushFileBuffers(state_->handle)) error = lastError();
    if (!CloseHandle(state_->handle) && error == 0) error = lastError();
    state_->handle = INVALID_HANDLE_VALUE;
    if (state_->temporary.empty()) return error;
    if (error == 0) {
        // ReplaceFileW keeps the old file's attributes and security; where
        // the file system cannot, a plain move over it still replaces it whole.
        const bool replaced = state_->targetExists &&
                              ReplaceFileW(state_->target.c_str(), state_->temporary.c_str(), nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        if (!replaced && !MoveFileExW(state_->temporary.c_str(), state_->target.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            error = lastError();
        }
    }
    InterlockedExchange(&HavePending, 0);
    SetConsoleCtrlHandler(removePending, FALSE);
    if (error != 0) DeleteFileW(state_->temporary.c_str());
    state_->temporary.clear();
    return error;
}

std::vector<std::string> programArguments(int argc, char** argv) {
    // The C runtime's argv is in the ANSI code page; the wide command line
    // holds every name as typed.
    std::vector<std::string> arguments = {argc > 0 ? std::string(argv[0]) : std::string("voska-image")};
    for (std::string& argument : commandLineArguments()) arguments.push_back(std::move(argument));
    return arguments;
}

std::string messageLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace voska::cli
