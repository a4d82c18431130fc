#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "image/ImageBytes.h"

namespace voska {

// An image held in memory, read from a file at once: the field access reads
// it exactly as it reads the file, readText's window included, with no
// system call. Writes change the copy only, and past its end they make it
// longer as they would a file.
class MemoryImage : public ImageBytes {
public:
    explicit MemoryImage(std::string bytes) : bytes_(std::move(bytes)) {}
    explicit MemoryImage(const std::vector<std::uint8_t>& bytes) : bytes_(bytes.begin(), bytes.end()) {}

    bool isOpen() const override { return true; }
    long long size() const { return static_cast<long long>(bytes_.size()); }
    const std::string& bytes() const { return bytes_; }

private:
    Transfer readAt(std::uint32_t offset, char* into, std::size_t size) override;
    Transfer writeAt(std::uint32_t offset, const char* bytes, std::size_t size) override;

    std::string bytes_;
};

// The bytes of an image that its fields and their texts can reach, read
// from the start with one read: every field, and the longest text read at
// any of them.
MemoryImage readWholeImage(ImageBytes& image);

}  // namespace voska
