#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "scenario/Patch.h"

namespace voska::cli {

// Messages about a text, "FILE:LINE:COLUMN: KIND: MESSAGE", one a line,
// the first ListedErrors of them; then how many more there were, with
// `more` counted already and not given.
void reportDiagnostics(Output& io, const std::string& file, const std::vector<Diagnostic>& diagnostics,
                       const char* kind, std::size_t more = 0);

}  // namespace voska::cli
