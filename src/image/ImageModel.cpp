/*
 * Looks up record kinds and fields by key with linear searches, giving a null pointer for an
 * unknown key, and puts coded values into words.
 */
#include "image/ImageModel.h"

#include "image/ArrivalMonth.h"

namespace voska {

const RecordKind* findKind(std::string_view key) {
    for (const RecordKind* kind : ImageKinds) {
        if (kind->key == key) return kind;
    }
    return nullptr;
}

const Field* findField(const RecordKind& kind, std::string_view key) {
    for (const Field& field : kind.fields) {
        if (field.key == key) return &field;
    }
    return nullptr;
}

std::string codeMeaning(FieldCode code, int value) {
    switch (code) {
    case FieldCode::UnitType: return std::string(unitTypeName(value));
    case FieldCode::Base: return std::string(baseName(value));
    case FieldCode::UnitArrival: return arrivalMonthText(value);
    // Zero is passed on unshifted; other values get the bias that brings them to the numbering
    // arrivalMonthText takes.
    case FieldCode::AircraftArrival: return arrivalMonthText(value == 0 ? 0 : value + AircraftArrivalBias);
    case FieldCode::None:
    case FieldCode::AircraftType: return {};
    }
    return {};
}

}  // namespace voska
