#include <ostream>

#include "cli/Commands.h"
#include "cli/Files.h"
#include "cli/Inputs.h"
#include "report/ScenarioReport.h"

namespace voska::cli {

int report(const ReportArguments& args, Output& io) {
    std::string page;
    if (args.modded.empty()) {
        const std::optional<LoadedValues> image = loadImageOrDump(args.image, io);
        if (!image) return Trouble;
        page = report::scenarioPage(image->values, shownName(args.image));
    } else {
        const std::optional<LoadedValues> from = loadImageOrDump(args.image, io);
        if (!from) return Trouble;
        const std::optional<LoadedValues> to = loadImageOrDump(args.modded, io);
        if (!to) return Trouble;
        page = report::modPage(from->values, to->values, shownName(args.image), shownName(args.modded), std::nullopt);
    }
    if (args.output.empty() || args.output == StandardStream) {
        io.out << page;
        return io.out.flush() ? Success : Trouble;
    }
    if (const auto failure = writeWholeFile(args.output, page)) {
        io.err << "voska-image: cannot write " << args.output << ": " << *failure << '\n';
        return Trouble;
    }
    return Success;
}

}  // namespace voska::cli
