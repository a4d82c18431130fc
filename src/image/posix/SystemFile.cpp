// The image file's system calls on POSIX: pread and pwrite at the object's
// own position, fdatasync, the file's identity by device and inode, and the
// writers' lock.
#include "image/SystemFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/SystemMessages.h"

namespace voska {

namespace {

int fdOf(std::intptr_t handle) { return static_cast<int>(handle); }

FileIdentity identityOf(const struct stat& st) {
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Why a file of this type is no place for positioned reads and writes: 0
// for a regular file or a device.
int kindRefusal(mode_t mode) {
    if (S_ISREG(mode) || S_ISCHR(mode) || S_ISBLK(mode)) return 0;
    return S_ISDIR(mode) ? EISDIR : ESPIPE;
}

}  // namespace

SystemFile::~SystemFile() {
    if (isOpen()) ::close(fdOf(handle_));
}

int SystemFile::open(const std::string& name, Access access, Kinds kinds) {
    const bool fileOrDevice = kinds == Kinds::FileOrDevice;
    const int mode = access == Access::ReadWrite ? O_RDWR : O_RDONLY;
    // Without O_NONBLOCK a FIFO opened for reading waits for a writer,
    // which may never come, and no key reaches the program meanwhile.
    const int fd = ::open(name.c_str(), mode | O_CLOEXEC | O_NOCTTY | (fileOrDevice ? O_NONBLOCK : 0));
    if (fd < 0) return errno;
    identity_.reset();
    if (fileOrDevice) {
        struct stat st {};
        int refusal = ::fstat(fd, &st) != 0 ? errno : kindRefusal(st.st_mode);
        // A device's reads and writes wait as they always have.
        if (refusal == 0 && !S_ISREG(st.st_mode)) {
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) refusal = errno;
        }
        if (refusal != 0) {
            ::close(fd);
            return refusal;
        }
        // The identity comes with the look, for no second call.
        identity_ = identityOf(st);
    }
    handle_ = fd;
    return 0;
}

int SystemFile::close() {
    // Linux releases the descriptor even when close reports an error, so the
    // object is closed either way; keeping it would risk a reused number.
    const int result = ::close(fdOf(handle_));
    handle_ = Closed;
    identity_.reset();
    return result != 0 ? errno : 0;
}

Transfer SystemFile::readAt(std::uint32_t offset, char* into, std::size_t size) {
    ssize_t n;
    do {
        n = ::pread(fdOf(handle_), into, size, offset);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return {0, errno};
    return {static_cast<std::size_t>(n), 0};
}

Transfer SystemFile::writeAt(std::uint32_t offset, const char* bytes, std::size_t size) {
    ssize_t n;
    do {
        n = ::pwrite(fdOf(handle_), bytes, size, offset);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return {0, errno};
    return {static_cast<std::size_t>(n), 0};
}

int SystemFile::flush() {
    // Files that cannot be synced (a pipe, /dev/full) have nothing to flush.
    if (::fdatasync(fdOf(handle_)) != 0 && errno != EINVAL) return errno;
    return 0;
}

long long SystemFile::size() const {
    struct stat st {};
    if (!isOpen() || ::fstat(fdOf(handle_), &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

bool SystemFile::isAt(const std::string& name) const {
    struct stat open {};
    struct stat named {};
    if (::fstat(fdOf(handle_), &open) != 0 || open.st_nlink == 0) return false;
    identity_ = identityOf(open);
    return ::stat(name.c_str(), &named) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

std::optional<FileIdentity> SystemFile::identity() const {
    if (!isOpen()) return std::nullopt;
    struct stat st {};
    if (!identity_ && ::fstat(fdOf(handle_), &st) == 0) {
        identity_ = identityOf(st);
    }
    return identity_;
}

std::string SystemFile::reason(int error) { return systemMessage(error); }

namespace {

// The whole file, however far it grows, as an open file description's lock
// (F_OFD_*): a process's record locks (F_SETLK) would go with the first
// close of any of its descriptors on the file, the shell's own among them.
int lockWhole(int fd, short type) {
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0 ? 0 : errno;
}

}  // namespace

int SystemFile::tryLockForWriting() {
    const int error = lockWhole(fdOf(handle_), F_WRLCK);
    // Held elsewhere is EAGAIN or EACCES, as the system has it.
    return error == EACCES ? EAGAIN : error;
}

void SystemFile::unlockForWriting() { lockWhole(fdOf(handle_), F_UNLCK); }

}  // namespace voska
