#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace voska {

// Where a table's records lie: record 1 starts at `start`, each next one
// `recordSize` bytes further on.
struct TableLayout {
    std::uint32_t start;
    std::uint32_t recordSize;
};

// A single field or run of fields at an absolute position: one record only.
constexpr TableLayout at(std::uint32_t position, std::uint32_t size = 1) { return {position, size}; }

enum class FieldType {
    Byte,  // one unsigned byte holding the number itself
    Name,  // a fixed-width text, NUL-ended when shorter than its field
};

// What the values of a coded field stand for.
enum class FieldCode {
    None,
    UnitType,         // 1-17, BG to BJG
    Base,             // 1-4, England to Libya
    UnitArrival,      // ArrivalMonth in its unit form: 0, or 201 = Jan 1943 ...
    AircraftArrival,  // the same month minus 200: 0, or 1 = Jan 1943 ...
    AircraftType,     // an aircraft type number, 1-24
};

// The values an editor stores: a typed number above high becomes high, one
// below low becomes low.
struct FieldRange {
    int low;
    int high;
    constexpr bool contains(long long value) const { return value >= low && value <= high; }
    constexpr int clamp(long long value) const {
        return static_cast<int>(value > high ? high : (value < low ? low : value));
    }
};

// One field of a record kind: its key in the text forms, where its byte or
// name lies in record n, its width, the range the editors clamp into, and
// for a coded field what its codes mean.
struct Field {
    std::string_view key;
    TableLayout table;
    std::uint32_t byte;   // within the record
    FieldType type;
    std::uint32_t width;  // 1 for a byte; a name's field length
    FieldRange range;     // a byte's; a name holds 0 to width characters
    FieldCode code;
    std::string_view about;  // what the value is, in a few words

    constexpr std::uint32_t offset(int record) const {
        return table.start + table.recordSize * static_cast<std::uint32_t>(record - 1) + byte;
    }
    constexpr bool isName() const { return type == FieldType::Name; }
};

constexpr Field byteField(std::string_view key, TableLayout table, std::uint32_t byte, FieldRange range,
                          std::string_view about, FieldCode code = FieldCode::None) {
    return Field{key, table, byte, FieldType::Byte, 1, range, code, about};
}

constexpr Field nameField(std::string_view key, TableLayout table, std::uint32_t width, std::string_view about) {
    return Field{key, table, 0, FieldType::Name, width, {0, static_cast<int>(width)}, FieldCode::None, about};
}

// A table of records of the same fields, numbered from 1; a block that
// occurs once in the image is a kind with one record.
struct RecordKind {
    std::string_view key;    // the table name in the text forms
    std::string_view title;  // "Aircraft", for "Aircraft 3"
    int count;
    std::span<const Field* const> fields;  // in the image's order
    std::string_view about;

    constexpr bool single() const { return count == 1; }
};

// The addresses of an array's fields, in its order.
template <const auto& Fields>
constexpr auto pointersTo() {
    std::array<const Field*, Fields.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = &Fields[i];
    return out;
}

// Field lists joined in order, the size counted by the compiler.
template <std::size_t... N>
constexpr auto joinFields(const std::array<const Field*, N>&... parts) {
    std::array<const Field*, (N + ...)> out{};
    auto next = out.begin();
    ((next = std::copy(parts.begin(), parts.end(), next)), ...);
    return out;
}

}  // namespace voska
