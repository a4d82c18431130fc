#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "scenario/ModInfo.h"
#include "scenario/OutsideBytes.h"
#include "scenario/ScenarioValues.h"

namespace voska::report {

// The scenario at a glance, as one self-contained HTML page: a summary (the
// date, the fuel reserve, the weather, the tables' sizes), every table with
// its editor's labels and the codes' meanings, sortable by any column, and
// charts of the aircraft, the arrivals, the industry and the weather.
std::string scenarioPage(const ScenarioValues& values, std::string_view imageName);

// What a mod changes, as a page to share: per table and per record the
// fields that differ, old and new value with the change drawn to scale, and
// the counts of changed fields and of bytes no field shows (when both
// sides are images). Nothing that did not change.
// `outside` holds the runs of bytes no field shows that differ, as diff
// finds them, and nothing when a side is a text form.
// Of a mod file, `mod` is what the mod says of itself, drawn at the top:
// its name, version, author, description and base; `to` is the mod's
// values and `from` its bases (or a base image's values, `fromName` then
// naming it), and the bytes no field shows are in no mod. `baseDigest` is
// the base image's SHA-256, to tell whether the mod was made on it.
struct ModSide {
    const ModInfo& info;
    std::optional<std::string> baseDigest;
};
std::string modPage(const ScenarioValues& from, const ScenarioValues& to, std::string_view fromName,
                    std::string_view toName, const std::optional<std::vector<ByteRun>>& outside,
                    const std::optional<ModSide>& mod = std::nullopt);

}  // namespace voska::report
