#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/ImageFile.h"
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

// An image held in memory, read from a file or from standard input at once.
class MemoryImage : public ImageSource {
public:
    explicit MemoryImage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::optional<std::uint8_t> byteAt(std::uint32_t offset) override;
    TextRead textAt(std::uint32_t offset) override;
    long long size() const override { return static_cast<long long>(bytes_.size()); }

private:
    std::vector<std::uint8_t> bytes_;
};

// The image through an open ImageFile, one read per field, as an editor
// reads it; the file's first failure other than its end is kept.
class FileImage : public ImageSource {
public:
    explicit FileImage(ImageFile& file) : file_(file) {}
    std::optional<std::uint8_t> byteAt(std::uint32_t offset) override;
    TextRead textAt(std::uint32_t offset) override;
    long long size() const override { return file_.size(); }
    // The error code of the first read that failed for a reason other than
    // the end of the file, 0 if none did.
    std::uint8_t readError() const { return readError_; }

private:
    ImageFile& file_;
    std::uint8_t readError_ = errorCodes::Ok;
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
