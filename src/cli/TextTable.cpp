/*
 * Lays out rows in two passes, first measuring each column and then padding the cells; rows may
 * differ in length.
 */
#include "cli/TextTable.h"

#include <algorithm>

#include "text/Utf8.h"

namespace voska::cli {

std::string alignedColumns(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size());
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], utf8Characters(row[c]));
    }
    std::string out;
    for (const std::vector<std::string>& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // In a column 5 wide, "ab" gets 3 blanks to fill it and 2 as the gap. The last cell
            // gets none.
            if (c + 1 < row.size()) line.append(widths[c] - utf8Characters(row[c]) + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

}  // namespace voska::cli
