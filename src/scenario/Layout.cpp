/*
 * Turns the field model into rows and the rows into text, as an aligned table or as CSV.
 * layoutRows walks the kinds, their records and their fields; both writers then take their columns
 * from headings and cellsOf, so these two must agree in number and order of cells. The same
 * everyRecord has to be given to layoutRows and to the writer: with it set, the stride and records
 * columns are left out, as each row is one record.
 */
#include "scenario/Layout.h"

#include <algorithm>
#include <cstdio>

#include "image/ImageModel.h"

namespace voska {

namespace {

// Quotes a cell only when it holds a comma, a quote or a line end, and doubles the quotes inside:
// a"b becomes "a""b".
std::string csvCell(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string cell = "\"";
    for (char c : text) {
        if (c == '"') cell += '"';
        cell += c;
    }
    return cell + "\"";
}

// The cells of a row in the table's column order.
std::vector<std::string> cellsOf(const LayoutRow& row, bool everyRecord) {
    std::vector<std::string> cells = {row.key, std::to_string(row.offset), hexOffset(row.offset)};
    if (!everyRecord) {
        cells.push_back(std::to_string(row.stride));
        cells.push_back(recordsText(row));
    }
    cells.push_back(std::to_string(row.field->width));
    cells.push_back(rangeText(*row.field));
    cells.push_back(std::string(row.field->about));
    return cells;
}

// A column added here needs its cell in cellsOf and its entry in writeLayout's numeric, at the
// same place.
std::vector<std::string> headings(bool everyRecord) {
    if (everyRecord) return {"key", "offset", "hex", "width", "range", "meaning"};
    return {"key", "offset", "hex", "stride", "records", "width", "range", "meaning"};
}

}  // namespace

std::vector<LayoutRow> layoutRows(bool everyRecord) {
    std::vector<LayoutRow> rows;
    for (const RecordKind* kind : ImageKinds) {
        // Without everyRecord record 1 alone is visited, so the row's offset is the first
        // record's.
        for (int record = 1; record <= (everyRecord ? kind->count : 1); ++record) {
            for (const Field& field : kind->fields) {
                std::string key(kind->key);
                // A kind with a single record has no record part in its key; the others get ".3"
                // or ".N" between kind and field.
                if (!kind->single()) key += everyRecord ? "." + std::to_string(record) : ".N";
                key += "." + std::string(field.key);
                // When this is false the record is 1, so the row runs from 1 to the kind's count
                // and keeps the table's stride.
                const bool one = everyRecord || kind->single();
                rows.push_back({std::move(key), field.offset(record), one ? 0 : field.table.stride, one ? record : 1,
                                one ? record : kind->count, &field});
            }
        }
    }
    return rows;
}

std::string rangeText(const Field& field) {
    if (field.isName()) return "up to " + std::to_string(field.width) + " characters";
    return std::to_string(field.range.low) + " to " + std::to_string(field.range.high);
}

// Pads to four digits and grows past them: 10 gives 0x000A, 70000 gives 0x11170.
std::string hexOffset(std::uint32_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(offset));
    return text;
}

std::string hexByte(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
    return text;
}

std::string recordsText(const LayoutRow& row) {
    if (row.firstRecord == row.lastRecord) return std::to_string(row.firstRecord);
    return std::to_string(row.firstRecord) + "-" + std::to_string(row.lastRecord);
}

std::string writeLayout(const std::vector<LayoutRow>& rows, bool everyRecord) {
    std::vector<std::vector<std::string>> table = {headings(everyRecord)};
    for (const LayoutRow& row : rows) table.push_back(cellsOf(row, everyRecord));
    // Sized by the headings and widened to the longest cell of each column, headings included; a
    // row with more cells than headings would index past the end.
    std::vector<std::size_t> widths(table.front().size(), 0);
    for (const auto& cells : table) {
        for (std::size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], cells[i].size());
    }
    // Numbers right-aligned, words left-aligned; the last column unpadded.
    const std::vector<bool> numeric = everyRecord ? std::vector<bool>{false, true, true, true, false, false}
                                                  : std::vector<bool>{false, true, true, true, false, true, false, false};
    std::string out;
    for (const auto& cells : table) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Cannot go below zero, since the width is the maximum over these same cells.
            const std::string pad(widths[i] - cells[i].size(), ' ');
            if (i + 1 == cells.size()) {
                line += cells[i];
            } else {
                line += numeric[i] ? pad + cells[i] : cells[i] + pad;
                line += "  ";
            }
        }
        out += line + "\n";
    }
    return out;
}

std::string writeLayoutCsv(const std::vector<LayoutRow>& rows, bool everyRecord) {
    std::string out;
    const auto append = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) out += (i == 0 ? "" : ",") + csvCell(cells[i]);
        out += "\r\n";
    };
    append(headings(everyRecord));
    for (const LayoutRow& row : rows) append(cellsOf(row, everyRecord));
    return out;
}

}  // namespace voska
