/*
 * Turns a scenario image into text, either the whole of it as TOML or one record kind as CSV. The
 * set-up binds the options to a file-wide set of arguments, the parse fills it, and the run hands
 * it to the function that does the work. That function refuses bad arguments and unusable outputs
 * before it loads the image, and writes only once the text is complete in memory.
 */
#include <ostream>

#include "cli/CommandLine.h"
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

// The arguments the program was given: bound by setUpDump, read by runDump.
DumpArguments Given;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

int dump(const DumpArguments& args, Output& io) {
    // Null stands for the whole scenario as TOML, and the choice of writer below rests on it. An
    // unknown kind ends the command before any file is touched.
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
    // The bytes are moved, not copied, so `loaded` must not be read for them after this.
    MemoryImage image(std::move(loaded->bytes));
    const ScenarioValues values = readAllValues(image);
    std::string text = kind != nullptr ? writeCsv(values, *kind) : writeDump(values, image.size());
    // The mark goes in only with a CSV: the parser refuses --bom without --csv, but a direct
    // caller can set the field alone, and the TOML then stays unmarked.
    if (kind != nullptr && args.byteOrderMark) text.insert(0, ByteOrderMark);
    return output.write(text, io) ? Success : Trouble;
}

void setUpDump(CLI::App& command) {
    // Cleared before the options are bound, so that a second set-up starts without the values of
    // an earlier parse.
    Given = {};
    fileArgument(command, "IMAGE", Given.image, "the scenario image");
    optionalText(command, "-o,--output", Given.output,
                 "write to FILE instead of standard output: a new file replaces the old one once complete", "FILE",
                 "file");
    CLI::Option* csv = optionalText(command, "--csv", Given.csvKind,
                                    "one record kind as CSV, e.g. aircraft; in a CSV patch an empty cell leaves its "
                                    "field as it is",
                                    "KIND", "record kind");
    needs(flag(command, "--bom", Given.byteOrderMark, "start the CSV with a byte-order mark, for spreadsheets"), csv);
}

int runDump(Output& io) { return dump(Given, io); }

}  // namespace voska::cli
