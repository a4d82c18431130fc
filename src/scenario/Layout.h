#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/Field.h"

namespace voska {

// The field map, from the field model: where each field lies, how wide it
// is, the range the editor writes and what it means. `voska-image layout`
// prints it and the manual page's key tables are written from it.
struct LayoutRow {
    std::string key;        // "aircraft.N.speed", or "aircraft.3.speed" for one record
    std::uint32_t offset;   // the first record's byte, or this record's
    std::uint32_t stride;   // bytes from one record to the next; 0 for one record
    int firstRecord;        // the record numbers the row stands for
    int lastRecord;
    const Field* field;
};

// One row per field of each record kind, or (every record) one per field of
// every record, in the dump's order.
std::vector<LayoutRow> layoutRows(bool everyRecord);

// A row's words, as the text table, the CSV and the manual page show them.
std::string rangeText(const Field& field);  // "0 to 249", "up to 6 characters"
std::string hexOffset(std::uint32_t offset);  // "0xA9F0"
std::string hexByte(std::uint8_t byte);  // "0x0A"
std::string recordsText(const LayoutRow& row);  // "1-24", "1"

// As an aligned table, or as CSV (CRLF line ends, as the dumps' CSV).
std::string writeLayout(const std::vector<LayoutRow>& rows, bool everyRecord);
std::string writeLayoutCsv(const std::vector<LayoutRow>& rows, bool everyRecord);

}  // namespace voska
