#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "scenario/Patch.h"
#include "scenario/ScenarioValues.h"

namespace voska::cli {

// Messages about a text, "FILE:LINE:COLUMN: KIND: MESSAGE", one a line,
// the first ListedErrors of them; then how many more there were, with
// `more` counted already and not given.
void reportDiagnostics(Output& io, const std::string& file, const std::vector<Diagnostic>& diagnostics,
                       const char* kind, std::size_t more = 0);

// A patch read from a file or standard input; nothing when it could not be
// read or is no patch, with the reasons written out.
std::optional<Patch> loadPatch(const std::string& name, Output& io);

// An image or a text form, told apart by the one rule (scenario/TextOrImage.h).
// A text gives the fields it names; an image all of them, and its bytes.
struct LoadedValues {
    ScenarioValues values;
    bool isText = false;
    std::string bytes;  // an image's, as read
};
std::optional<LoadedValues> loadImageOrText(const std::string& name, Output& io);

// An image to read, refused when it is a text form; a short one is said so.
struct LoadedImage {
    std::string bytes;
};
std::optional<LoadedImage> loadImage(const std::string& name, Output& io);

}  // namespace voska::cli
