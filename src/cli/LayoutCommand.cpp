#include <ostream>

#include "cli/Commands.h"
#include "scenario/Layout.h"

namespace voska::cli {

int layout(const LayoutArguments& args, Output& io) {
    const std::vector<LayoutRow> rows = layoutRows(args.everyRecord);
    io.out << (args.csv ? writeLayoutCsv(rows, args.everyRecord) : writeLayout(rows, args.everyRecord));
    return Success;
}

}  // namespace voska::cli
