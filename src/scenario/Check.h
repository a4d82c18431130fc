#pragma once

#include <string>
#include <vector>

#include "image/MemoryImage.h"

namespace voska {

// Every stored value the editors would not store: a byte outside its
// field's range (a code that means nothing among them; an arrival code the
// editors accept but show without a year is in range), a name that the
// image ends in before its NUL, and an image too short to hold every field.
std::vector<std::string> checkImage(MemoryImage& image);

}  // namespace voska
