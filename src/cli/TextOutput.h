#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "cli/SystemIo.h"

namespace voska::cli {

// Where a command's text goes: standard output, or the file -o names. The
// file is opened before any work, so that an output that cannot be written
// is told first, and a text that did not go out whole is never put in place.
class TextOutput {
public:
    // False, with the reason told, when the file cannot be written; none
    // or "-" is standard output.
    bool open(const std::optional<std::string>& name, Output& io);
    // False, with the reason told, when the text did not land whole.
    bool write(std::string_view text, Output& io);

private:
    std::string name_;  // empty: standard output
    OutputFile file_;
};

}  // namespace voska::cli
