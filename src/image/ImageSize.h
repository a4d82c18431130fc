#pragma once

namespace voska {

// One past the last byte the editors use: a full image holds at least this many.
inline constexpr long long ImageSize = 45121;

}  // namespace voska
