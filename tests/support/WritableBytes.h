#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "image/ImageModel.h"
#include "support/TempImage.h"

namespace voska::test {

// The length of a whole scenario image: the last byte any editor writes is
// the one before it.
inline constexpr std::size_t ImageLength = static_cast<std::size_t>(ImageSize);

// Whether some editor may write the byte at this offset: whether it lies in
// a field of the image's field model.
bool writableByte(std::size_t offset);

// The first way in which `after` breaks the rule that the editors change
// nothing but their fields' bytes, in words; nothing when it keeps the rule.
// The file never shrinks, and it grows only where a write lands beyond its
// end: the gap before such a write reads as zeros, and nothing lies past the
// image's last byte.
std::optional<std::string> forbiddenChange(const Bytes& before, const Bytes& after);

}  // namespace voska::test
