#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/Screen.h"

namespace voska {

// The 16 PC text colours, by colour number, as SVG colours.
extern const std::array<std::string_view, 16> PcPalette;

// Where the cursor stands, shown as an underline in the cell's foreground.
struct CursorPosition {
    int row = 0;
    int column = 0;
};

// A picture of the screen as a standalone SVG document: every cell on a
// fixed grid in a monospace font, on black, in the colours of its attribute
// (background * 16 + foreground), with the code page 437 glyphs. The title
// names the picture for readers that cannot see it.
std::string screenToSvg(const Screen& screen, std::optional<CursorPosition> cursor, std::string_view title);

}  // namespace voska
