#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scenario/FieldValue.h"

namespace voska::report {

// The scenario at a glance, as one self-contained HTML page: a summary (the
// date, the fuel reserve, the weather, the tables' sizes), every table with
// its editor's labels and the codes' meanings, sortable by any column, and
// charts of the aircraft, the arrivals, the industry and the weather.
std::string scenarioPage(const ScenarioValues& values, std::string_view imageName);

// The bytes outside the fields in which two images differ, as diff counts them.
struct OutsideBytes {
    std::size_t bytes = 0;
    std::size_t runs = 0;
};

// What a mod changes, as a page to share: per table and per record the
// fields that differ, old and new value with the change drawn to scale, and
// the counts of changed fields and of bytes outside the fields (when both
// sides are images). Nothing that did not change.
std::string modPage(const ScenarioValues& from, const ScenarioValues& to, std::string_view fromName,
                    std::string_view toName, std::optional<OutsideBytes> outside);

}  // namespace voska::report
