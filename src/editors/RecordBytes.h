#pragma once

#include <array>
#include <cstdint>

#include "image/Field.h"
#include "image/ImageFile.h"
#include "image/ImageModel.h"

namespace voska {

// The byte fields of a record, each read with one seekTo and readByte in the
// kind's order, once for a drawing; a name field's place holds 0.
class RecordBytes {
public:
    RecordBytes(ImageFile& file, const RecordKind& kind, int record);
    std::uint8_t operator[](const Field& field) const { return bytes_[kind_.indexOf(field)]; }

private:
    const RecordKind& kind_;
    std::array<std::uint8_t, MostRecordFields> bytes_{};
};

}  // namespace voska
