#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace voska {

// The outcome codes of the image's operations; any other value is the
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

// The longest text readText looks at: 80 characters and the NUL.
inline constexpr std::size_t TextWindow = 81;

// What one read or write call moved: the bytes read or written, and the
// system's error number when it failed (0 when it did not).
struct Transfer {
    std::size_t count = 0;
    int error = 0;
};

// A scenario image's bytes as ImageFile's operations reach them: a position
// kept here, each read or write one call at it, and the outcome of the last
// operation as an error code. ImageFile serves the bytes from the file, one
// system call for each operation; MemoryImage from memory. The field access
// reads and writes every field through these operations.
class ImageBytes {
public:
    virtual ~ImageBytes() = default;

    virtual bool isOpen() const = 0;
    void seekTo(std::uint32_t offset);
    std::uint8_t readByte();
    // The bytes up to the next NUL, at most 80 of them.
    std::string readText();
    // Up to `count` bytes from the position, fewer only at the end.
    std::string readBlock(std::size_t count);
    void writeByte(std::uint8_t value);
    void writeText(std::string_view text, bool withNul);

    std::uint8_t errorCode() const { return errorCode_; }
    std::uint32_t position() const { return position_; }

protected:
    // The seam below the operations: one call each, at an absolute offset.
    // Reading at or past the end moves 0 bytes without an error.
    virtual Transfer readAt(std::uint32_t offset, char* into, std::size_t size) = 0;
    virtual Transfer writeAt(std::uint32_t offset, const char* bytes, std::size_t size) = 0;
    // Called after a write landed whole; it may set an error code of its own.
    virtual void afterWrite() {}

    void setErrorCode(std::uint8_t code) { errorCode_ = code; }
    // The error code of a system error number; every error the systems
    // report fits in a byte, anything else still reads as a failure.
    static std::uint8_t codeOf(int error);

private:
    // Reads until `size` bytes are in, the end is met, a read fails, or
    // (stopAtNul) a NUL is among them; the outcome of the last call.
    Transfer readFrom(std::uint32_t offset, char* into, std::size_t size, bool stopAtNul);

    std::uint32_t position_ = 0;
    std::uint8_t errorCode_ = errorCodes::Ok;
};

}  // namespace voska
