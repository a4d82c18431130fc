#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "image/MemoryImage.h"
#include "scenario/ScenarioValues.h"

namespace voska {

// Every stored value the editors would not store, and every code they
// would store that names nothing: a byte outside its field's range, an
// arrival code that names no month or no year, a scenario date that is no
// day of the calendar, a name that the image ends in before its NUL, and an
// image too short to hold every field. One finding per field.
std::vector<std::string> checkImage(MemoryImage& image);

// What check says of one number field's value in `values`, as its line
// ("us_unit.2.arrival_month = 150: no month; ..."), or empty when it says
// nothing: a byte outside the field's range, an arrival code that names no
// month, a day its month does not have. The day is read with the month and
// year that `values` holds, and left alone without them. The one rule for
// check's findings and apply's warnings.
std::string valueFinding(const ScenarioValues& values, std::size_t slot);

// The field whose finding reads this one's value besides its own: the
// scenario's day, for its month and its year.
std::optional<std::size_t> findingThatReads(std::size_t slot);

}  // namespace voska
