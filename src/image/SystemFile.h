#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "image/ImageBytes.h"

namespace voska {

// Which file a handle holds, whatever name led to it: its device (volume)
// and its number there. Two opens of one file have the same identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t number = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The calls ImageFile makes on the operating system, one implementation per
// system (image/posix, image/win32): the file's handle and nothing else.
// Errors are errno-like numbers on every system, 0 for none.
class SystemFile {
public:
    enum class Access { ReadWrite, ReadOnly };
    // Which files an open takes. Any: whatever the system opens, waiting
    // where it waits (a FIFO for its writer, as a program's input may).
    // FileOrDevice: only a regular file or a device, and never waiting:
    // a FIFO, a socket or a folder, where nothing lies at a position, is
    // refused (ESPIPE, EISDIR) at once.
    enum class Kinds { Any, FileOrDevice };

    SystemFile() = default;
    ~SystemFile();
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    // An existing file, never created, never the controlling terminal and
    // never inherited by another program.
    int open(const std::string& name, Access access, Kinds kinds = Kinds::Any);
    // Closed afterwards whatever the outcome.
    int close();
    bool isOpen() const { return handle_ != Closed; }

    // One call each at an absolute offset; reading at the end gives 0 bytes.
    Transfer readAt(std::uint32_t offset, char* into, std::size_t size);
    Transfer writeAt(std::uint32_t offset, const char* bytes, std::size_t size);
    // Brings the written bytes to the disk; a file that cannot be synced
    // (a pipe, a device) has nothing to flush.
    int flush();
    // The length in bytes, asked of the system; -1 when not open.
    long long size() const;
    // Whether the name still leads to this very file: false once another
    // file has been renamed over it or it has been deleted.
    bool isAt(const std::string& name) const;
    // The file's identity; nothing when not open or when the system keeps
    // none for it (a device). A handle's file never changes, so it is asked
    // of the system once (isAt() asks on its way).
    std::optional<FileIdentity> identity() const;

    // The system's own reason for an error number, on one line, in the
    // encoding of the user's locale (UTF-8 on Windows).
    static std::string reason(int error);

    // The advisory lock that writers of an image take, asked for once,
    // without waiting: 0 when it is held here, EAGAIN while another open
    // file holds it (in this process or another), any other number when the
    // system cannot lock this file. It belongs to this open file, not to the
    // process, so other handles the process opens and closes on the same
    // file leave it held; closing this one lets it go. Readers never take
    // it, and it never refuses them.
    int tryLockForWriting();
    void unlockForWriting();

private:
    static constexpr std::intptr_t Closed = -1;
    // A descriptor, or a Windows HANDLE; INVALID_HANDLE_VALUE is also -1.
    std::intptr_t handle_ = Closed;
    mutable std::optional<FileIdentity> identity_;
};

}  // namespace voska
