#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenario/FieldValue.h"

namespace voska {

// A text read at a position as the editors read names: the bytes up to the
// next NUL, at most 80; `ended` is false when the image ended first.
struct TextRead {
    std::string text;
    bool ended = true;
};

// The bytes of a scenario image as the editors read them.
class ImageSource {
public:
    virtual ~ImageSource() = default;
    // Nothing past the end of the image.
    virtual std::optional<std::uint8_t> byteAt(std::uint32_t offset) = 0;
    virtual TextRead textAt(std::uint32_t offset) = 0;
    virtual long long size() const = 0;
};

// An image held in memory, read from a file or from standard input at once;
// it reads as ImageFile does, readText's 80-character window included.
class MemoryImage : public ImageSource {
public:
    explicit MemoryImage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::optional<std::uint8_t> byteAt(std::uint32_t offset) override;
    TextRead textAt(std::uint32_t offset) override;
    long long size() const override { return static_cast<long long>(bytes_.size()); }

private:
    std::vector<std::uint8_t> bytes_;
};

// A field as stored: the value the editors show (0 or the text read when
// the image ends in it), and whether the image holds the whole field.
struct StoredValue {
    FieldValue value;
    bool whole = true;
};

StoredValue readStored(ImageSource& image, const FieldRef& ref);

// Every field of the image, as the editors show them.
ScenarioValues readAllValues(ImageSource& image);

}  // namespace voska
