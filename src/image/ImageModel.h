#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/AirUnitTables.h"
#include "image/AircraftTables.h"
#include "image/DateWeatherBlock.h"
#include "image/Field.h"
#include "image/IndustryTables.h"
#include "image/TargetTables.h"

namespace voska {

// Every record kind of the image, in the order of the editors' menu; the
// text forms list them in this order.
inline constexpr auto ImageKinds = std::to_array<const RecordKind*>({
    &AircraftKind,
    &LuftwaffeUnitKind,
    &UsAirUnitKind,
    &TargetKind,
    &FactoryDefenseKind,
    &FactoryOptimumKind,
    &FactoryRebuildKind,
    &DateWeatherKind,
});

namespace model {

// Whether any byte of the image belongs to two fields of different kinds.
consteval bool kindsOverlap() {
    for (std::size_t a = 0; a < ImageKinds.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            for (const Field& x : ImageKinds[a]->fields) {
                for (const Field& y : ImageKinds[b]->fields) {
                    if (overlap(x, y)) return true;
                }
            }
        }
    }
    return false;
}

consteval long long extent() {
    long long end = 0;
    for (const RecordKind* kind : ImageKinds) {
        for (const Field& field : kind->fields) end = std::max<long long>(end, field.offset(kind->count) + field.width);
    }
    return end;
}

consteval std::size_t mostFields() {
    std::size_t most = 0;
    for (const RecordKind* kind : ImageKinds) most = std::max(most, kind->fields.size());
    return most;
}

}  // namespace model

static_assert(!model::kindsOverlap(), "two record kinds share a byte of the image");

// One past the last byte of the fields: a full image holds at least this many.
inline constexpr long long ImageSize = model::extent();

// The most fields any record has, for a record's values read at once.
inline constexpr std::size_t MostRecordFields = model::mostFields();

// The kind with that key, or nothing.
const RecordKind* findKind(std::string_view key);
// The kind's field with that key, or nothing.
const Field* findField(const RecordKind& kind, std::string_view key);

// What a value of a coded field stands for, in words; empty for a value
// that names nothing and for fields without codes. Aircraft type numbers
// name records of the image and are not told here.
std::string codeMeaning(FieldCode code, int value);

}  // namespace voska
