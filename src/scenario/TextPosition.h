#pragma once

#include <cstddef>
#include <string_view>

namespace voska {

// Line and column (both from 1, the column in characters) of a byte offset.
struct TextPosition {
    int line = 1;
    int column = 1;
};
TextPosition positionOf(std::string_view text, std::size_t offset);
// The byte offset of a line and column; the text's size past its end.
std::size_t offsetOf(std::string_view text, TextPosition at);

}  // namespace voska
