#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "scenario/FieldValue.h"
#include "scenario/Patch.h"

namespace voska::cli {

// Messages about a text, "FILE:LINE:COLUMN: KIND: MESSAGE", one a line.
void report(Output& io, const std::string& file, const std::vector<Diagnostic>& diagnostics, const char* kind);

// A patch read from a file or standard input; nothing when it could not be
// read or is no patch, with the reasons written out.
std::optional<Patch> loadPatch(const std::string& name, Output& io);

// An image or a dump, told apart by the content: a dump is UTF-8 text
// (TOML, or CSV), anything else an image. A dump gives the fields it names.
struct LoadedValues {
    ScenarioValues values;
    bool isDump = false;
};
std::optional<LoadedValues> loadImageOrDump(const std::string& name, Output& io);

// Whether bytes read are a dump's text rather than an image.
bool isDumpText(const std::string& bytes);

}  // namespace voska::cli
