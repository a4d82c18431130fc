#include <ostream>

#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "scenario/Check.h"

namespace voska::cli {

int check(const std::string& imageName, Output& io) {
    if (!outputIsNoInput({}, {imageName}, io)) return Trouble;
    std::optional<LoadedImage> loaded = loadImage(imageName, io);
    if (!loaded) return Trouble;
    MemoryImage image(std::move(loaded->bytes));
    const std::vector<std::string> findings = checkImage(image);
    for (const std::string& finding : findings) io.out << finding << '\n';
    return findings.empty() ? Success : Found;
}

}  // namespace voska::cli
