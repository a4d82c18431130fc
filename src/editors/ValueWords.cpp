/*
 * Turns a field's stored bytes into the text used in the history.
 */
#include "editors/ValueWords.h"

#include <cstdint>

#include "image/FieldAccess.h"
#include "image/ImageModel.h"

namespace voska {

std::string valueWords(ImageBytes& image, const Field& field, std::string_view bytes) {
    // Without a NUL, find returns npos and substr keeps the full width.
    if (field.isName()) return '"' + std::string(bytes.substr(0, bytes.find('\0'))) + '"';
    // The cast keeps bytes above 127 positive where char is signed.
    const int number = bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
    const std::string meaning =
        field.code == FieldCode::AircraftType ? readAircraftName(image, number) : codeMeaning(field.code, number);
    return meaning.empty() ? std::to_string(number) : std::to_string(number) + ' ' + meaning;
}

}  // namespace voska
