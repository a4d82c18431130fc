#pragma once

#include <cstddef>
#include <string>

#include "image/Field.h"

namespace voska {

// One field of one record: kind, record number and field.
struct FieldRef {
    const RecordKind* kind;
    int record;
    const Field* field;
    constexpr std::uint32_t offset() const { return field->offset(record); }
};

// Every field of every record of the image, numbered in the image's order
// (kind by kind, record by record, field by field), so that a set of values
// is a plain array and its order is the text forms' order.
std::size_t slotCount();
std::size_t slotOf(const RecordKind& kind, int record, const Field& field);
FieldRef refOf(std::size_t slot);

// The field's name in messages: "aircraft.3.speed", "factory_defense.oil".
std::string slotPath(std::size_t slot);

}  // namespace voska
