#pragma once

#include <string>
#include <vector>

namespace voska::cli {

// Rows of cells as aligned columns for a terminal: each column as wide as
// its widest cell, counted in characters (the cells are printable UTF-8),
// two spaces between columns, no blanks at the end of a line.
std::string alignedColumns(const std::vector<std::vector<std::string>>& rows);

}  // namespace voska::cli
