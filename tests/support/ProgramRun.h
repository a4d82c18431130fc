#pragma once

#include <optional>
#include <string>
#include <vector>

namespace voska::test {

// What a program run as a process gave back.
struct ProgramResult {
    int status = -1;  // the exit status; -1 when it ended by a signal
    std::string out;
    std::string err;
};

// Runs the program with the arguments, its standard input fed from `input`,
// standard output and error collected. A file size limit makes writes past
// it fail (EFBIG), as a full disk would, without filling one.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {}, std::optional<long> fileSizeLimit = std::nullopt);

}  // namespace voska::test
