#pragma once

#include <string>
#include <string_view>

#include "image/Field.h"
#include "image/ImageBytes.h"

namespace voska {

// A field's value as the history's words give it, from the field's bytes as
// stored (fewer at the end of a short file): a byte as its number, a code
// with its meaning beside it as the screens show it ("3 JG", "215 Mar 1944",
// "24 MUSTAN"), a name up to its NUL in quotes. An aircraft type's name is
// read from the image.
std::string valueWords(ImageBytes& image, const Field& field, std::string_view bytes);

}  // namespace voska
