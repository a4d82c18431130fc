#include "image/ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/SystemMessages.h"

namespace voska {

namespace {

// The longest text readText looks at: 80 characters and the NUL.
constexpr std::size_t TextWindow = 81;

std::uint8_t systemError() {
    const int e = errno;
    // Every Linux error number fits; anything else still reads as a failure.
    return static_cast<std::uint8_t>(e > 0 && e < 255 ? e : EIO);
}

}  // namespace

ImageFile::~ImageFile() {
    if (fd_ >= 0) ::close(fd_);
}

void ImageFile::open(const std::string& name) {
    errorCode_ = errorCodes::Ok;
    if (fd_ >= 0) {
        errorCode_ = errorCodes::AlreadyOpen;
        return;
    }
    // Never created, and never the controlling terminal.
    const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        openError_ = errno;
        errorCode_ = systemError();
        return;
    }
    fd_ = fd;
    name_ = name;
    position_ = 0;
    openError_ = 0;
}

void ImageFile::close() {
    errorCode_ = errorCodes::Ok;
    if (fd_ < 0) {
        errorCode_ = errorCodes::NotOpenOnClose;
        return;
    }
    // Linux releases the descriptor even when close reports an error, so the
    // object is closed either way; keeping it would risk a reused number.
    if (::close(fd_) != 0) errorCode_ = systemError();
    fd_ = -1;
}

void ImageFile::seekTo(std::uint32_t offset) {
    errorCode_ = errorCodes::Ok;
    if (fd_ < 0) {
        errorCode_ = errorCodes::NotOpenOnRead;
        return;
    }
    position_ = offset;
}

std::uint8_t ImageFile::readByte() {
    errorCode_ = errorCodes::Ok;
    if (fd_ < 0) {
        errorCode_ = errorCodes::NotOpenOnRead;
        return 0;
    }
    unsigned char byte = 0;
    ssize_t n;
    do {
        n = ::pread(fd_, &byte, 1, position_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        errorCode_ = systemError();
        return 0;
    }
    if (n == 0) {
        errorCode_ = errorCodes::EndOfFile;
        return 0;
    }
    ++position_;
    return byte;
}

std::string ImageFile::readText() {
    errorCode_ = errorCodes::Ok;
    if (fd_ < 0) {
        errorCode_ = errorCodes::NotOpenOnRead;
        return {};
    }
    char buffer[TextWindow];
    std::size_t got = 0;
    bool failed = false;
    // One call for the whole window; a regular file only returns less at its end.
    while (got < TextWindow) {
        const ssize_t n = ::pread(fd_, buffer + got, TextWindow - got, position_ + got);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed = true;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (std::memchr(buffer, 0, got) != nullptr) break;
    }
    if (const void* nul = std::memchr(buffer, 0, got)) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(nul) - buffer);
        position_ += static_cast<std::uint32_t>(length + 1);
        return std::string(buffer, length);
    }
    position_ += static_cast<std::uint32_t>(got);
    if (got == TextWindow) {
        errorCode_ = errorCodes::TextTooLong;
        return std::string(buffer, TextWindow - 1);
    }
    errorCode_ = failed ? systemError() : errorCodes::EndOfFile;
    return std::string(buffer, got);
}

void ImageFile::writeByte(std::uint8_t value) {
    const char byte = static_cast<char>(value);
    errorCode_ = errorCodes::Ok;
    if (fd_ < 0) {
        errorCode_ = errorCodes::NotOpenOnWrite;
        return;
    }
    writeText(std::string_view(&byte, 1), false);
}

void ImageFile::writeText(std::string_view text, bool withNul) {
    errorCode_ = errorCodes::Ok;
    if (fd_ < 0) {
        errorCode_ = errorCodes::NotOpenOnWrite;
        return;
    }
    std::string bytes(text);
    if (withNul) bytes.push_back('\0');
    if (bytes.empty()) return;
    ssize_t n;
    do {
        n = ::pwrite(fd_, bytes.data(), bytes.size(), position_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        errorCode_ = systemError();
        return;
    }
    position_ += static_cast<std::uint32_t>(n);
    if (static_cast<std::size_t>(n) < bytes.size()) {
        errorCode_ = errorCodes::ShortWrite;
        return;
    }
    // An accepted entry must survive a crash of the machine, not only of
    // the program.
    if (flushEachWrite_) flush();
}

void ImageFile::flush() {
    errorCode_ = errorCodes::Ok;
    if (fd_ < 0) {
        errorCode_ = errorCodes::NotOpenOnWrite;
        return;
    }
    // Files that cannot be synced (a pipe, /dev/full) have nothing to flush.
    if (::fdatasync(fd_) != 0 && errno != EINVAL) errorCode_ = systemError();
}

long long ImageFile::size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

bool ImageFile::stillAtName() const {
    struct stat open {};
    struct stat named {};
    if (fd_ < 0 || ::fstat(fd_, &open) != 0 || open.st_nlink == 0) return false;
    return ::stat(name_.c_str(), &named) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

std::string ImageFile::systemReason(int error) { return systemMessage(error); }

}  // namespace voska
