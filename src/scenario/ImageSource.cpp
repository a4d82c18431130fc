#include "scenario/ImageSource.h"

#include <algorithm>

namespace voska {

namespace {

// As ImageFile::readText: 80 characters, and the NUL or the 81st byte.
constexpr std::size_t TextWindow = 81;

}  // namespace

std::optional<std::uint8_t> MemoryImage::byteAt(std::uint32_t offset) {
    if (offset >= bytes_.size()) return std::nullopt;
    return bytes_[offset];
}

TextRead MemoryImage::textAt(std::uint32_t offset) {
    TextRead read;
    for (std::size_t i = offset; i < bytes_.size(); ++i) {
        if (bytes_[i] == 0) return read;
        if (read.text.size() == TextWindow - 1) return read;
        read.text.push_back(static_cast<char>(bytes_[i]));
    }
    read.ended = false;
    return read;
}

StoredValue readStored(ImageSource& image, const FieldRef& ref) {
    const std::uint32_t offset = ref.offset();
    if (!ref.field->isName()) {
        const std::optional<std::uint8_t> byte = image.byteAt(offset);
        return {static_cast<long long>(byte.value_or(0)), byte.has_value()};
    }
    TextRead read = image.textAt(offset);
    // A name as wide as its field needs no NUL; a shorter one is whole only
    // if a NUL ends it.
    const bool whole = read.ended || read.text.size() >= ref.field->width;
    if (read.text.size() > ref.field->width) read.text.resize(ref.field->width);
    return {std::move(read.text), whole};
}

ScenarioValues readAllValues(ImageSource& image) {
    ScenarioValues values;
    for (std::size_t slot = 0; slot < values.size(); ++slot) values.set(slot, readStored(image, refOf(slot)).value);
    return values;
}

}  // namespace voska
