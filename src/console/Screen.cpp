/*
 * Scrolls and reads whole rows of cells stored row after row.
 */
#include "console/Screen.h"

#include <algorithm>

namespace voska {

void Screen::scrollUp(std::uint8_t blankAttr) {
    // The ranges overlap, but copying forwards to a lower position reads each cell before
    // overwriting it.
    std::copy(cells_.begin() + Columns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - Columns, cells_.end(), Cell{' ', blankAttr});
}

std::string Screen::rowText(int row) const {
    std::string text(Columns, ' ');
    for (int column = 0; column < Columns; ++column) {
        text[static_cast<std::size_t>(column)] = static_cast<char>(at(row, column).ch);
    }
    return text;
}

}  // namespace voska
