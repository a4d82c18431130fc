/*
 * Draws a page from one or two inputs and writes it to standard output or to the file -o names.
 * Parsing fills Given, which runReport hands to report. The names are checked and the output
 * opened before anything is loaded, and the page is written only once it is complete. One input
 * gives an image's page or a mod's own; two give the differences between them, or a mod laid over
 * a base image.
 */
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/FileNames.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "cli/TextOutput.h"
#include "image/FieldAccess.h"
#include "image/ImageModel.h"
#include "image/MemoryImage.h"
#include "report/ScenarioReport.h"
#include "scenario/ImageValues.h"
#include "scenario/OutsideBytes.h"
#include "system/digest/Sha256.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpReport, read by runReport.
ReportArguments Given;

// Writes only the mod's fields, its bases when `bases` is true and its values otherwise; the rest
// of the image stays as it was.
void writeValues(MemoryImage& image, const Mod& mod, bool bases) {
    for (const ModField& field : mod.fields) {
        const FieldRef ref = refOf(field.slot);
        writeField(image, *ref.field, ref.record, bases ? field.base : field.value);
    }
}

// The page of a mod: its fields from its bases to its values, or, over a
// base image, from the image's values to the image with the mod's values
// in it; each as the fields show them (a name up to its NUL).
std::string modPage(const Mod& mod, const std::string& name, const LoadedValues* base,
                    const std::string& baseName) {
    // The left side is what the image really holds, even where that is not the mod's base. `base`
    // must come from an image, as its bytes are written to and hashed; report turns a text away
    // first.
    if (base != nullptr) {
        MemoryImage after(base->bytes);
        writeValues(after, mod, false);
        return report::modPage(base->values, readAllValues(after), inputName(baseName), inputName(name), std::nullopt,
                               report::ModSide{mod.info, sha256Hex(base->bytes)});
    }
    // With no image to go by, a zero-filled one of full size serves as scratch space. Bases and
    // values are written and read back through it, so both sides have the form a stored field has.
    MemoryImage before(std::string(static_cast<std::size_t>(ImageSize), '\0'));
    writeValues(before, mod, true);
    MemoryImage after(before.bytes());
    writeValues(after, mod, false);
    ScenarioValues from;
    ScenarioValues to;
    // Only the mod's fields are collected; the others hold nothing but the filler zeros and must
    // not reach the page as values.
    for (const ModField& field : mod.fields) {
        const FieldRef ref = refOf(field.slot);
        from.set(field.slot, readStored(before, ref).value);
        to.set(field.slot, readStored(after, ref).value);
    }
    return report::modPage(from, to, inputName(name), inputName(name), std::nullopt,
                           report::ModSide{mod.info, std::nullopt});
}

// Hands back Trouble so that a caller can tell the reason and return in one statement.
int refuse(Output& io, const std::string& message) {
    io.err << "voska-image: " << message << '\n';
    return Trouble;
}

}  // namespace

int report(const ReportArguments& args, Output& io) {
    std::vector<std::string> inputs = {args.image};
    if (args.modded) inputs.push_back(*args.modded);
    // Both checks come before the output is opened and any input read, so a clash of names leaves
    // every file untouched.
    if (!inputsReadOnce(inputs, io) || !outputIsNoInput(args.output, inputs, io)) return Trouble;
    TextOutput output;
    if (!output.open(args.output, io)) return Trouble;
    const std::optional<LoadedValues> from = loadImageOrText(args.image, io, true);
    if (!from) return Trouble;
    if (!args.modded) {
        const std::string page = from->mod ? modPage(*from->mod, args.image, nullptr, {})
                                           : report::scenarioPage(from->values, inputName(args.image));
        return output.write(page, io) ? Success : Trouble;
    }
    // Two inputs starting with a mod are refused, whatever the second is, as there is no image to
    // lay it over.
    if (from->mod) {
        return refuse(io, shownName(args.image) + " is a mod: the image it goes on comes first (report BASE MOD)");
    }

    const std::optional<LoadedValues> to = loadImageOrText(*args.modded, io, true);
    if (!to) return Trouble;
    if (to->mod) {
        // A text has no image bytes for the mod's values to be written into.
        if (from->isText) {
            return refuse(io, shownName(args.image) + " is a text: a mod's page is drawn over an image, or alone");
        }
        return output.write(modPage(*to->mod, *args.modded, &*from, args.image), io) ? Success : Trouble;
    }
    // The bytes no field shows, counted as diff counts them, when both are images.
    std::optional<std::vector<ByteRun>> outside;
    // When either side is a text this stays empty, which is different from a count that found no
    // differences.
    if (!from->isText && !to->isText) outside = unshownDifferences(from->bytes, to->bytes);
    const std::string page =
        report::modPage(from->values, to->values, inputName(args.image), inputName(*args.modded), outside);
    return output.write(page, io) ? Success : Trouble;
}

void setUpReport(CLI::App& command) {
    // Clears what an earlier set-up may have left, before the options are bound to these fields.
    Given = {};
    footer(command, "Of a mod file, the page of what it changes, with its name, version, author and description; "
                    "over a base image with report BASE MOD.");
    fileArgument(command, "IMAGE", Given.image, "an image, a dump or a mod");
    optionalText(command, "B", Given.modded, "the changed image or dump, or a mod", "", "file");
    optionalText(command, "-o,--output", Given.output, "write to FILE instead of standard output", "FILE", "file");
}

int runReport(Output& io) { return report(Given, io); }

}  // namespace voska::cli
