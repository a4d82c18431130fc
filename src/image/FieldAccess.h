#pragma once

#include <cstdint>
#include <string>

#include "image/Field.h"
#include "image/ImageBytes.h"

namespace voska {

// Every field of the image is read and written here, in the file or in
// memory alike: one seekTo and one read or one write per field.
//
// A name as wide as its field fills it without a NUL; a shorter one ends
// with a NUL, and the bytes after it are not part of it.

// A byte field of a record; 0 when it cannot be read.
std::uint8_t readByteField(ImageBytes& image, const Field& field, int record);

// A name field of a record: the text at the field up to its NUL, cut to the
// field's width.
std::string readNameField(ImageBytes& image, const Field& field, int record);

// A field as stored: the value the editors show (0, or the text read, when
// the image ends in it), and whether the image holds the whole field.
struct StoredField {
    FieldValue value;
    bool whole = true;
};
StoredField readField(ImageBytes& image, const Field& field, int record);

// The bytes a write of the value puts at the field: the byte; or a name's
// first `width` characters without a NUL when it is that long, otherwise
// the name and one NUL, the rest of the field left as it was.
std::string fieldBytes(const Field& field, const FieldValue& value);

// Writes the value as it stands (the caller clamps it) with one write; the
// outcome is the image's errorCode().
void writeField(ImageBytes& image, const Field& field, int record, const FieldValue& value);

// The name of aircraft type `type` as the unit and target screens show it,
// for whatever number a record holds (0 and numbers above 24 included).
std::string readAircraftName(ImageBytes& image, int type);

}  // namespace voska
