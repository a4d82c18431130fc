#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace voska {

// Where a table's records lie: record 1 starts at `start`, each next one
// `stride` bytes further on, `count` of them, numbered from 1.
struct Table {
    std::uint32_t start;
    std::uint32_t stride;
    int count;

    // Record 0 is the slot before record 1, which the aircraft tables have.
    constexpr std::uint32_t record(int n) const { return start + stride * static_cast<std::uint32_t>(n - 1); }
    // One past the last record's last byte.
    constexpr std::uint32_t end() const { return record(count + 1); }
    constexpr bool operator==(const Table&) const = default;
};

// A table laid out as if it had an entry 0 at its base, so that entry t
// lies at base + stride * t; its records are entries 1 to count.
constexpr Table tableFromBase(std::uint32_t base, std::uint32_t stride, int count) {
    return {base + stride, stride, count};
}

// A run of bytes that occurs once in the image: a table of one record.
constexpr Table block(std::uint32_t start, std::uint32_t size) { return {start, size, 1}; }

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

// One field of a record kind: its key in the text forms (the field's one
// name, in the code too), the table it lies in and its byte within a record,
// its width, the range the editors clamp into, and for a coded field what
// its codes mean.
struct Field {
    std::string_view key;
    Table table;
    std::uint32_t byte;   // within the record
    FieldType type;
    std::uint32_t width;  // 1 for a byte; a name's field length
    FieldRange range;     // a byte's; a name holds 0 to width characters
    FieldCode code;
    std::string_view about;  // what the value is, in a few words

    constexpr std::uint32_t offset(int record) const { return table.record(record) + byte; }
    constexpr bool isName() const { return type == FieldType::Name; }
};

constexpr Field byteField(std::string_view key, Table table, std::uint32_t byte, FieldRange range,
                          std::string_view about, FieldCode code = FieldCode::None) {
    return Field{key, table, byte, FieldType::Byte, 1, range, code, about};
}

// A name that fills its table's records: the width is the stride.
constexpr Field nameField(std::string_view key, Table table, std::string_view about) {
    return Field{key, table, 0, FieldType::Name, table.stride, {0, static_cast<int>(table.stride)}, FieldCode::None,
                 about};
}

// A field's value: a number for a byte, a name's code page 437 bytes (up to
// its NUL) for a name.
using FieldValue = std::variant<long long, std::string>;

inline bool isName(const FieldValue& value) { return std::holds_alternative<std::string>(value); }

// Whether two fields share a byte in any record: fields of one table must
// not overlap within the record, and different tables not at all.
constexpr bool overlap(const Field& a, const Field& b) {
    if (a.table == b.table) {
        return a.byte < b.byte + b.width && b.byte < a.byte + a.width;
    }
    return a.table.start < b.table.end() && b.table.start < a.table.end();
}

// A table of records of the same fields, numbered from 1; a block that
// occurs once in the image is a kind with one record. The record count is
// the fields' tables' own, and the declaration is checked as it is compiled:
// every field lies inside its record, no two fields share a byte, and all
// the tables of a kind have the same number of records.
struct RecordKind {
    std::string_view key;    // the table name in the text forms
    std::string_view title;  // "Aircraft", for "Aircraft 3"
    std::span<const Field> fields;  // in the image's order
    std::string_view about;
    int count;

    consteval RecordKind(std::string_view key, std::string_view title, std::span<const Field> fields,
                         std::string_view about)
        : key(key), title(title), fields(fields), about(about), count(fields.empty() ? 0 : fields.front().table.count) {
        if (fields.empty()) throw "a record kind without fields";
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field& field = fields[i];
            if (field.table.count != count) throw "the tables of a record kind differ in their record counts";
            if (field.byte + field.width > field.table.stride) throw "a field reaches past its record";
            for (std::size_t j = 0; j < i; ++j) {
                if (overlap(fields[j], field)) throw "two fields share a byte";
                if (fields[j].key == field.key) throw "two fields share a key";
            }
        }
    }

    constexpr bool single() const { return count == 1; }

    // The field with that key; a key the kind lacks does not compile.
    consteval const Field& field(std::string_view fieldKey) const {
        for (const Field& f : fields) {
            if (f.key == fieldKey) return f;
        }
        throw "no field has that key";
    }
    // The field's place in the kind's list.
    constexpr std::size_t indexOf(const Field& f) const { return static_cast<std::size_t>(&f - fields.data()); }
};

// Field lists joined in order, the size counted by the compiler.
template <std::size_t... N>
constexpr auto joinFields(const std::array<Field, N>&... parts) {
    std::array<Field, (N + ...)> out{};
    auto next = out.begin();
    ((next = std::copy(parts.begin(), parts.end(), next)), ...);
    return out;
}

}  // namespace voska
