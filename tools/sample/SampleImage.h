#pragma once

#include <cstdint>
#include <vector>

namespace voska {

// A deterministic sample scenario image of 45,121 bytes: plausible aircraft,
// units, targets, industry values, a 1943 date and cloud cover, every value
// inside the ranges the editors write. Bytes of no table hold SampleFiller.
std::vector<std::uint8_t> makeSampleImage();

inline constexpr std::uint8_t SampleFiller = 0;

}  // namespace voska
