#pragma once

#include <string_view>

#include "scenario/Patch.h"

namespace voska {

// An image given where a patch goes: all of its fields, as its dump would
// give them (names up to their NUL, values as stored). With a base, apply
// merges two images three ways through the same rule as any patch. Each
// entry stands at line 1, column offset + 1: an image is one line of bytes.
Patch imagePatch(std::string_view image);

}  // namespace voska
