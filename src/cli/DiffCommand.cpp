#include <ostream>

#include "cli/Commands.h"
#include "cli/Files.h"
#include "cli/Inputs.h"
#include "scenario/TextForms.h"

namespace voska::cli {

int diff(const std::string& fromName, const std::string& toName, Output& io) {
    const std::optional<LoadedValues> from = loadImageOrDump(fromName, io);
    if (!from) return Trouble;
    const std::optional<LoadedValues> to = loadImageOrDump(toName, io);
    if (!to) return Trouble;
    const std::vector<Difference> diffs = differences(from->values, to->values);
    if (diffs.empty()) return Success;
    io.out << writeDiff(diffs, from->values, to->values, shownName(fromName), shownName(toName));
    return Found;
}

}  // namespace voska::cli
