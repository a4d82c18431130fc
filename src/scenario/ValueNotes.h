#pragma once

#include <string>

#include "scenario/ScenarioValues.h"

namespace voska {

// What a coded value stands for, for a comment beside it: "Feb 1944",
// "BG", "England", an aircraft's name (from the same values), or what it
// does not name ("no base"). Empty for fields without codes.
std::string valueNote(const ScenarioValues& values, std::size_t slot, const FieldValue& value);

// A record in a few words, for the comment above its table: "Aircraft 3:
// B-24D", "US air unit 1: 91 BG"; a kind with one record is its title.
std::string recordNote(const ScenarioValues& values, const RecordKind& kind, int record);

}  // namespace voska
