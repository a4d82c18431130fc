#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "scenario/Layout.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpLayout, read by runLayout.
LayoutArguments Given;

}  // namespace

int layout(const LayoutArguments& args, Output& io) {
    const std::vector<LayoutRow> rows = layoutRows(args.everyRecord);
    io.out << (args.csv ? writeLayoutCsv(rows, args.everyRecord) : writeLayout(rows, args.everyRecord));
    return Success;
}

void setUpLayout(CLI::App& command) {
    Given = {};
    flag(command, "--all", Given.everyRecord, "one row per field of every record, at its own offset");
    flag(command, "--csv", Given.csv, "as CSV");
}

int runLayout(Output& io) { return layout(Given, io); }

}  // namespace voska::cli
