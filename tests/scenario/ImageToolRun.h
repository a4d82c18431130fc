#pragma once

#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace voska::test {

// The real voska-image as a process (the POSIX build's tests only).
inline ProgramResult runVoskaImage(const std::vector<std::string>& args, const std::string& input = {},
                                   const RunOptions& options = {}) {
    return runProgram(VOSKA_IMAGE_TOOL, args, input, options);
}

// The same in a folder, so that files are named as a user names them there.
inline ProgramResult runVoskaImageIn(const std::string& folder, const std::vector<std::string>& args) {
    RunOptions options;
    options.workingDirectory = folder;
    return runVoskaImage(args, {}, options);
}

}  // namespace voska::test
