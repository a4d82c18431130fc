#pragma once

#include <array>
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

// The kind with that key, or nothing.
const RecordKind* findKind(std::string_view key);
// The kind's field with that key, or nothing.
const Field* findField(const RecordKind& kind, std::string_view key);

// What a value of a coded field stands for, in words; empty for a value
// that names nothing and for fields without codes. Aircraft type numbers
// name records of the image and are not told here.
std::string codeMeaning(FieldCode code, int value);

}  // namespace voska
