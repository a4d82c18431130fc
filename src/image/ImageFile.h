#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace voska {

// The outcome codes of ImageFile operations; any other value is the
// operating system's error number for the failed call.
namespace errorCodes {
inline constexpr std::uint8_t Ok = 0;
inline constexpr std::uint8_t NotOpenOnClose = 95;
inline constexpr std::uint8_t TextTooLong = 96;
inline constexpr std::uint8_t NotOpenOnWrite = 97;
inline constexpr std::uint8_t NotOpenOnRead = 98;
inline constexpr std::uint8_t EndOfFile = 99;
inline constexpr std::uint8_t AlreadyOpen = 254;
inline constexpr std::uint8_t ShortWrite = 255;
}  // namespace errorCodes

// Random access to the scenario image, one object per user of the file. The
// position is kept here and every access is one pread or pwrite at it, so
// nothing is buffered in the program and each field costs one system call.
class ImageFile {
public:
    ImageFile() = default;
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    void open(const std::string& name);
    void close();
    void seekTo(std::uint32_t offset);
    std::uint8_t readByte();
    // The bytes up to the next NUL, at most 80 of them.
    std::string readText();
    void writeByte(std::uint8_t value);
    void writeText(std::string_view text, bool withNul);
    // Each write reaches the disk before it returns (fdatasync), unless
    // that is turned off for a batch of writes; flush() then brings them
    // all to the disk at once.
    void setFlushEachWrite(bool flush) { flushEachWrite_ = flush; }
    void flush();

    std::uint8_t errorCode() const { return errorCode_; }
#ifdef _WIN32
    bool isOpen() const { return handle_ != nullptr; }
#else
    bool isOpen() const { return fd_ >= 0; }
#endif
    std::uint32_t position() const { return position_; }
    // The system's error number of the last open that failed, 0 if none did.
    int openError() const { return openError_; }
    // The file's length in bytes (asked of the system, nothing is read);
    // -1 when the object is not open.
    long long size() const;
    // Whether the name this object opened still leads to the file it holds
    // open: false once another file has been renamed over that name (as
    // many programs save) or the file has been deleted, when nothing written
    // here would ever reach the file at that name. False when not open.
    bool stillAtName() const;

    // A short human text for an error code, with the system's reason for
    // system error numbers.
    static std::string describe(std::uint8_t code);
    // The system's own reason for one of its error numbers (openError(), or
    // an errorCode() that is none of the codes above), on one line, in the
    // encoding of the user's locale (UTF-8 on Windows).
    static std::string systemReason(int error);

private:
#ifdef _WIN32
    // The file's HANDLE, null while closed.
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    std::string name_;
    std::uint32_t position_ = 0;
    std::uint8_t errorCode_ = errorCodes::Ok;
    int openError_ = 0;
    bool flushEachWrite_ = true;
};

}  // namespace voska
