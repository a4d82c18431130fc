#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "image/Field.h"
#include "scenario/ScenarioValues.h"

namespace voska {

// The dump and the patch texts are written here, not by toml++, which
// would sort the tables and drop the comments.

// A TOML basic string: quoted, with escapes where TOML needs them.
std::string tomlString(std::string_view utf8);
// A field's value as TOML: the number, or the name as UTF-8 text.
std::string tomlValue(const FieldValue& value);
// "[aircraft.3]", or "[factory_defense]" for a kind with one record.
std::string tableHeading(const RecordKind& kind, int record);

// The whole scenario as TOML, one key per line in the slots' order, with
// comments that say what records and codes are. imageSize is the length of
// the image read, for a note when it is short.
std::string writeDump(const ScenarioValues& values, long long imageSize);

// One record kind as CSV (RFC 4180, CRLF line ends): a header row of the
// kind's key and its field keys, then a row per record.
std::string writeCsv(const ScenarioValues& values, const RecordKind& kind);

// The fields in which two sets of values differ, among those both name.
struct Difference {
    std::size_t slot;
    FieldValue from;
    FieldValue to;
};
std::vector<Difference> differences(const ScenarioValues& from, const ScenarioValues& to);

// The differences as a patch that takes `from` to `to`, each new value with
// the old one beside it; the notes come from the values on either side.
std::string writeDiff(const std::vector<Difference>& diffs, const ScenarioValues& from, const ScenarioValues& to,
                      std::string_view fromName, std::string_view toName);

}  // namespace voska
