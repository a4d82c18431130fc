/*
 * Moves single fields between an image and values. Each access seeks to the record's offset first,
 * then makes one read or write there, so no access relies on where the last one left the position.
 * readField picks the byte or the name reader by field kind and adds whether the field was
 * complete.
 */
#include "image/FieldAccess.h"

#include "image/AircraftTables.h"

namespace voska {

std::uint8_t readByteField(ImageBytes& image, const Field& field, int record) {
    image.seekTo(field.offset(record));
    return image.readByte();
}

std::string readNameField(ImageBytes& image, const Field& field, int record) {
    image.seekTo(field.offset(record));
    std::string text = image.readText();
    // readText knows nothing of field widths and may run on into the bytes behind the field: with
    // width 12 and 20 characters before the NUL, the last 8 are dropped.
    if (text.size() > field.width) text.resize(field.width);
    return text;
}

StoredField readField(ImageBytes& image, const Field& field, int record) {
    if (!field.isName()) {
        const std::uint8_t byte = readByteField(image, field, record);
        // Only an image that ended counts as incomplete here; other failures show in errorCode()
        // alone.
        return {static_cast<long long>(byte), image.errorCode() != errorCodes::EndOfFile};
    }
    std::string name = readNameField(image, field, record);
    // A name as wide as its field needs no NUL; a shorter one is whole only
    // if a NUL ends it before the image does.
    const bool whole = image.errorCode() != errorCodes::EndOfFile || name.size() >= field.width;
    return {std::move(name), whole};
}

std::string fieldBytes(const Field& field, const FieldValue& value) {
    if (!field.isName()) return std::string(1, static_cast<char>(std::get<long long>(value)));
    const std::string& name = std::get<std::string>(value);
    if (name.size() >= field.width) return name.substr(0, field.width);
    return name + '\0';
}

void writeField(ImageBytes& image, const Field& field, int record, const FieldValue& value) {
    image.seekTo(field.offset(record));
    image.writeText(fieldBytes(field, value), false);
}

std::string readAircraftName(ImageBytes& image, int type) {
    return readNameField(image, AircraftKind.field("name"), type);
}

}  // namespace voska
