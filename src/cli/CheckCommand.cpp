/*
 * Loads one scenario image, runs checkImage over it and prints each finding on a line of its own,
 * with the exit status telling a clean result from findings.
 */
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "scenario/Check.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpCheck, read by runCheck.
std::string Given;

}  // namespace

int check(const std::string& imageName, Output& io) {
    if (!outputIsNoInput({}, {imageName}, io)) return Trouble;
    std::optional<LoadedImage> loaded = loadImage(imageName, io);
    if (!loaded) return Trouble;
    MemoryImage image(std::move(loaded->bytes));
    const std::vector<std::string> findings = checkImage(image);
    for (const std::string& finding : findings) io.out << finding << '\n';
    // Trouble is kept for an image that could not be checked; Found means it was read and has
    // findings.
    return findings.empty() ? Success : Found;
}

void setUpCheck(CLI::App& command) {
    Given = {};
    fileArgument(command, "IMAGE", Given, "the scenario image");
}

int runCheck(Output& io) { return check(Given, io); }

}  // namespace voska::cli
