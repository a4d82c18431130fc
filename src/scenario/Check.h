#pragma once

#include <string>
#include <vector>

#include "image/MemoryImage.h"

namespace voska {

// Every stored value the editors would not store, and every code they
// would store that names nothing: a byte outside its field's range, an
// arrival code that names no month or no year, a scenario date that is no
// day of the calendar, a name that the image ends in before its NUL, and an
// image too short to hold every field. One finding per field.
std::vector<std::string> checkImage(MemoryImage& image);

}  // namespace voska
