#include <ostream>

#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "cli/TextOutput.h"
#include "image/ImageModel.h"
#include "image/MemoryImage.h"
#include "scenario/ImageValues.h"
#include "scenario/TextForms.h"
#include "text/PrintableText.h"

namespace voska::cli {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

int dump(const DumpArguments& args, Output& io) {
    const RecordKind* kind = nullptr;
    if (args.csvKind) {
        kind = findKind(*args.csvKind);
        if (kind == nullptr) {
            io.err << "voska-image: the image has no table " << quotedText(*args.csvKind) << "; its tables are";
            for (const RecordKind* k : ImageKinds) io.err << ' ' << k->key;
            io.err << '\n';
            return Trouble;
        }
    }
    if (!outputIsNoInput(args.output, {args.image}, io)) return Trouble;
    // Opened first, so that an output that cannot be written is told before
    // any work; nothing replaces the old file until the text is complete.
    TextOutput output;
    if (!output.open(args.output, io)) return Trouble;
    std::optional<LoadedImage> loaded = loadImage(args.image, io);
    if (!loaded) return Trouble;
    MemoryImage image(std::move(loaded->bytes));
    const ScenarioValues values = readAllValues(image);
    std::string text = kind != nullptr ? writeCsv(values, *kind) : writeDump(values, image.size());
    if (kind != nullptr && args.byteOrderMark) text.insert(0, ByteOrderMark);
    return output.write(text, io) ? Success : Trouble;
}

}  // namespace voska::cli
