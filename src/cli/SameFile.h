#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace voska::cli {

// One file in two parts, refused before anything is read, each refusal
// said on standard error: standard input named for more than one input, or
// an output (a name, or standard output when there is none) that is the
// same file as an input, however each is named. True when the files are
// fine.
bool inputsReadOnce(const std::vector<std::string>& inputs, Output& io);
bool outputIsNoInput(const std::optional<std::string>& output, const std::vector<std::string>& inputs, Output& io);

}  // namespace voska::cli
