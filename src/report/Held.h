#pragma once

#include <cstddef>
#include <string_view>

#include "image/Field.h"
#include "scenario/ScenarioValues.h"

namespace voska::report {

// What a dump, a CSV or a patch does not hold is said so in these words,
// never drawn as a value; an image holds every field.
inline constexpr std::string_view NotHeld = "not in this dump";

// How many fields the values hold, of values.size().
std::size_t heldCount(const ScenarioValues& values);

// Whether the values hold any field, or every field, of the kind's records;
// with a field given, of that field in every record.
bool holdsAny(const ScenarioValues& values, const RecordKind& kind, const Field* field = nullptr);
bool holdsAll(const ScenarioValues& values, const RecordKind& kind, const Field* field = nullptr);

}  // namespace voska::report
