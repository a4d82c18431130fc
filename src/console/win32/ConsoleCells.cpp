/*
 * Flattens a screen into the row-by-row cell array that ConsoleHost::writeCells takes.
 */
#include "console/win32/ConsoleCells.h"

#include "text/Cp437.h"

namespace voska {

ConsoleCellArray consoleCells(const Screen& screen) {
    ConsoleCellArray cells{};
    // Runs on across rows, so it equals row * Screen::Columns + column: row 1, column 0 lands at
    // Screen::Columns.
    std::size_t i = 0;
    for (int row = 0; row < Screen::Rows; ++row) {
        for (int column = 0; column < Screen::Columns; ++column, ++i) {
            const Cell& cell = screen.at(row, column);
            cells[i].Char.UnicodeChar = static_cast<WCHAR>(cp437ToUnicode(cell.ch));
            cells[i].Attributes = cell.attr;
        }
    }
    return cells;
}

}  // namespace voska
