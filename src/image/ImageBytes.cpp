/*
 * Keeps a position and an outcome code over the two virtual calls readAt and writeAt. Callers
 * seek, then read or write, then look at errorCode(), which the next operation overwrites. Reads
 * that need several bytes go through readFrom, which repeats readAt until it has enough; writes
 * all pass through writeText, which makes one writeAt call. The position advances by the bytes
 * consumed or written, so operations can follow one another without a new seek.
 */
#include "image/ImageBytes.h"

#include <cerrno>
#include <cstring>

namespace voska {

// Error 2 stays 2, while 0, negative numbers and anything from 255 up become EIO, so a failure
// can't turn into Ok by narrowing to a byte.
std::uint8_t ImageBytes::codeOf(int error) { return static_cast<std::uint8_t>(error > 0 && error < 255 ? error : EIO); }

void ImageBytes::seekTo(std::uint32_t offset) {
    errorCode_ = isOpen() ? errorCodes::Ok : errorCodes::NotOpenOnRead;
    // Seeking while closed leaves the old position in place.
    if (isOpen()) position_ = offset;
}

Transfer ImageBytes::readFrom(std::uint32_t offset, char* into, std::size_t size, bool stopAtNul) {
    Transfer total;
    // One call for the whole request: a regular file only returns less at its end.
    while (total.count < size) {
        const Transfer got = readAt(offset + static_cast<std::uint32_t>(total.count), into + total.count,
                                    size - total.count);
        if (got.error != 0) {
            // Bytes from earlier rounds stay counted, so the caller gets both the partial data and
            // the error.
            total.error = got.error;
            break;
        }
        if (got.count == 0) break;
        total.count += got.count;
        // Text needs nothing after its NUL, so a short read that already contains one saves
        // another call.
        if (stopAtNul && std::memchr(into, 0, total.count) != nullptr) break;
    }
    return total;
}

std::uint8_t ImageBytes::readByte() {
    errorCode_ = errorCodes::Ok;
    if (!isOpen()) {
        errorCode_ = errorCodes::NotOpenOnRead;
        return 0;
    }
    char byte = 0;
    const Transfer got = readAt(position_, &byte, 1);
    if (got.error != 0) {
        errorCode_ = codeOf(got.error);
        return 0;
    }
    if (got.count == 0) {
        errorCode_ = errorCodes::EndOfFile;
        return 0;
    }
    ++position_;
    return static_cast<std::uint8_t>(byte);
}

std::string ImageBytes::readText() {
    errorCode_ = errorCodes::Ok;
    if (!isOpen()) {
        errorCode_ = errorCodes::NotOpenOnRead;
        return {};
    }
    char buffer[TextWindow];
    const Transfer got = readFrom(position_, buffer, TextWindow, true);
    // The search covers only the bytes received, since the rest of the buffer is uninitialized.
    // For "ABC" and a NUL at position 100, length is 3 and the position becomes 104, just past the
    // NUL.
    if (const void* nul = std::memchr(buffer, 0, got.count)) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(nul) - buffer);
        position_ += static_cast<std::uint32_t>(length + 1);
        return std::string(buffer, length);
    }
    position_ += static_cast<std::uint32_t>(got.count);
    // A full window without a NUL gives 80 characters, though the position has moved by 81.
    if (got.count == TextWindow) {
        errorCode_ = errorCodes::TextTooLong;
        return std::string(buffer, TextWindow - 1);
    }
    errorCode_ = got.error != 0 ? codeOf(got.error) : errorCodes::EndOfFile;
    return std::string(buffer, got.count);
}

std::string ImageBytes::readBlock(std::size_t count) {
    errorCode_ = errorCodes::Ok;
    if (!isOpen()) {
        errorCode_ = errorCodes::NotOpenOnRead;
        return {};
    }
    std::string bytes(count, '\0');
    const Transfer got = readFrom(position_, bytes.data(), count, false);
    // Cuts off the zero filling that no read replaced; a short block without a system error still
    // ends with Ok.
    bytes.resize(got.count);
    position_ += static_cast<std::uint32_t>(got.count);
    if (got.error != 0) errorCode_ = codeOf(got.error);
    return bytes;
}

void ImageBytes::writeByte(std::uint8_t value) {
    const char byte = static_cast<char>(value);
    writeText(std::string_view(&byte, 1), false);
}

void ImageBytes::writeText(std::string_view text, bool withNul) {
    errorCode_ = errorCodes::Ok;
    if (!isOpen()) {
        errorCode_ = errorCodes::NotOpenOnWrite;
        return;
    }
    std::string bytes(text);
    if (withNul) bytes.push_back('\0');
    if (bytes.empty()) return;
    const Transfer put = writeAt(position_, bytes.data(), bytes.size());
    if (put.error != 0) {
        errorCode_ = codeOf(put.error);
        return;
    }
    // Advances even on a short write, past the part that landed.
    position_ += static_cast<std::uint32_t>(put.count);
    if (put.count < bytes.size()) {
        errorCode_ = errorCodes::ShortWrite;
        return;
    }
    // Comes last so that an error code set by the hook, such as a failed flush, is what the caller
    // sees.
    afterWrite();
}

}  // namespace voska
