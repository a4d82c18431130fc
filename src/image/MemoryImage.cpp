/*
 * Serves reads and writes from a string.
 */
#include "image/MemoryImage.h"

#include <algorithm>

#include "image/ImageModel.h"

namespace voska {

Transfer MemoryImage::readAt(std::uint32_t offset, char* into, std::size_t size) {
    // Also keeps the subtraction below from wrapping around.
    if (offset >= bytes_.size()) return {};
    const std::size_t count = std::min(size, bytes_.size() - offset);
    std::copy_n(bytes_.data() + offset, count, into);
    return {count, 0};
}

Transfer MemoryImage::writeAt(std::uint32_t offset, const char* bytes, std::size_t size) {
    // With 10 bytes held, writing 2 at offset 12 grows the image to 14, and bytes 10 and 11 become
    // zero.
    if (bytes_.size() < offset + size) bytes_.resize(offset + size, '\0');
    std::copy_n(bytes, size, bytes_.data() + offset);
    return {size, 0};
}

MemoryImage readWholeImage(ImageBytes& image) {
    image.seekTo(0);
    // The extra window lets readText at the last field see as much as it would in the file.
    return MemoryImage(image.readBlock(static_cast<std::size_t>(ImageSize) + TextWindow));
}

}  // namespace voska
