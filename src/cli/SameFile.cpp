/*
 * Two checks on the files of a command, made before any is read or written; each tells its reason
 * on standard error and returns false.
 */
#include "cli/SameFile.h"

#include <ostream>

#include "cli/FileNames.h"
#include "cli/SystemIo.h"
#include "text/PrintableText.h"

namespace voska::cli {

bool inputsReadOnce(const std::vector<std::string>& inputs, Output& io) {
    int standard = 0;
    for (const std::string& input : inputs) standard += input == StandardStream ? 1 : 0;
    if (standard <= 1) return true;
    io.err << "voska-image: standard input can be read once: - may stand for one input only\n";
    return false;
}

bool outputIsNoInput(const std::optional<std::string>& output, const std::vector<std::string>& inputs, Output& io) {
    const bool standardOutput = !output || *output == StandardStream;
    // Only a regular file has an identity here, so a pipe, a terminal or a file not made yet has
    // nothing to clash with.
    const std::optional<FileIdentity> written = standardOutput ? io.standardOutput : regularFileAt(*output);
    if (!written) return true;
    for (const std::string& input : inputs) {
        const std::optional<FileIdentity> read = input == StandardStream ? io.standardInput : regularFileAt(input);
        // Identities are compared, not names, so an input `a` and an output `./a` or a link to it
        // are found to be one file.
        if (!read || *read != *written) continue;
        io.err << "voska-image: " << (standardOutput ? "standard output" : "the output " + printableText(*output))
               << " is the same file as the input " << shownName(input) << ", which writing would destroy; "
               << "nothing is written\n";
        return false;
    }
    return true;
}

}  // namespace voska::cli
