#include <ostream>

#include "cli/Commands.h"
#include "cli/Files.h"
#include "scenario/Check.h"

namespace voska::cli {

int check(const std::string& imageName, Output& io) {
    FileBytes file = readImage(imageName);
    if (file.failure) {
        io.err << "voska-image: cannot open " << shownName(imageName) << ": " << *file.failure << '\n';
        return Trouble;
    }
    MemoryImage image(std::move(file.bytes));
    const std::vector<std::string> findings = checkImage(image);
    for (const std::string& finding : findings) io.out << finding << '\n';
    return findings.empty() ? Success : Found;
}

}  // namespace voska::cli
