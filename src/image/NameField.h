#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "image/ImageFile.h"

namespace voska {

// A fixed-width name: a name as wide as its field fills it without a NUL;
// a shorter one ends with a NUL and the bytes after it are not part of it.

// The text at offset up to its NUL, cut to the field's width.
std::string readName(ImageFile& file, std::uint32_t offset, std::size_t width);

// The first `width` characters without a NUL when the text is that long,
// otherwise the text and one NUL; the rest of the field is left as it was.
void writeName(ImageFile& file, std::uint32_t offset, std::size_t width, std::string_view text);

// The name of aircraft type v as the unit and target screens show it, for
// whatever number a record holds (0 and numbers above 24 included).
std::string readAircraftName(ImageFile& file, int type);

}  // namespace voska
