#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scenario/Mod.h"
#include "scenario/OutsideBytes.h"
#include "scenario/ScenarioValues.h"

namespace voska {

// The fields in which two images differ, exactly as each holds them (a
// name's bytes after its NUL included): `base`'s values as the bases,
// `modded`'s as the values. Both images hold at least ImageSize bytes.
std::vector<ModField> exactDifferences(std::string_view base, std::string_view modded);

// A mod made from two images: its fields, its text, and the runs of bytes
// outside the fields in which the images differ, which a mod cannot carry
// (for the command to name in a warning). `info` gives its name, version,
// author and description; the base's SHA-256 and this program's version
// are filled in. Both images hold at least ImageSize bytes, and the info
// has no problem (modInfoProblem); std::invalid_argument if not.
struct MadeMod {
    Mod mod;
    std::string text;
    std::vector<ByteRun> outside;
};
MadeMod makeMod(std::string_view base, std::string_view modded, ModInfo info);

// A mod's text: its [mod] table, then each record it changes under the
// comment a dump gives the record, each field as { value = ..., base = ... }
// with what coded values stand for beside it. The notes read `baseValues`
// and `modValues`, the images' values on either side.
std::string writeMod(const Mod& mod, const ScenarioValues& baseValues, const ScenarioValues& modValues);

}  // namespace voska
