#include <ostream>

#include "cli/Commands.h"
#include "cli/Files.h"
#include "image/ImageModel.h"
#include "image/MemoryImage.h"
#include "scenario/ImageValues.h"
#include "scenario/TextForms.h"

namespace voska::cli {

int dump(const DumpArguments& args, Output& io) {
    const RecordKind* kind = nullptr;
    if (!args.csvKind.empty()) {
        kind = findKind(args.csvKind);
        if (kind == nullptr) {
            io.err << "voska-image: the image has no table \"" << args.csvKind << "\"; its tables are";
            for (const RecordKind* k : ImageKinds) io.err << ' ' << k->key;
            io.err << '\n';
            return Trouble;
        }
    }
    FileBytes file = readImage(args.image);
    if (file.failure) {
        io.err << "voska-image: cannot open " << shownName(args.image) << ": " << *file.failure << '\n';
        return Trouble;
    }
    MemoryImage image(std::move(file.bytes));
    const ScenarioValues values = readAllValues(image);
    const std::string text = kind != nullptr ? writeCsv(values, *kind) : writeDump(values, image.size());
    if (args.output.empty() || args.output == StandardStream) {
        io.out << text;
        return io.out.flush() ? Success : Trouble;
    }
    if (const auto failure = writeWholeFile(args.output, text)) {
        io.err << "voska-image: cannot write " << args.output << ": " << *failure << '\n';
        return Trouble;
    }
    return Success;
}

}  // namespace voska::cli
