#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace voska {

// One character cell: a code page 437 byte and a PC colour attribute
// (background * 16 + foreground).
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};

// The 25 x 80 text screen. It is the truth of what the user sees; the
// terminal only ever shows a copy of it.
class Screen {
public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;

    Cell& at(int row, int column) { return cells_[index(row, column)]; }
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

    void fill(Cell cell) { cells_.fill(cell); }

    // Moves every row up by one; row 0 is lost and row 24 becomes blank.
    void scrollUp(std::uint8_t blankAttr);

    // The characters of one row as bytes, for tests and diagnostics.
    std::string rowText(int row) const;

    bool operator==(const Screen&) const = default;

private:
    static constexpr std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row) * Columns + static_cast<std::size_t>(column);
    }
    std::array<Cell, static_cast<std::size_t>(Rows) * Columns> cells_{};
};

}  // namespace voska
