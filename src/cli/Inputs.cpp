#include "cli/Inputs.h"

#include <algorithm>
#include <ostream>

#include "cli/Files.h"
#include "image/MemoryImage.h"
#include "scenario/ImageValues.h"
#include "scenario/TextOrImage.h"
#include "text/PrintableText.h"

namespace voska::cli {

void reportDiagnostics(Output& io, const std::string& file, const std::vector<Diagnostic>& diagnostics,
                       const char* kind, std::size_t more) {
    const std::string name = shownName(file);
    const std::size_t listed = std::min(diagnostics.size(), ListedErrors);
    for (std::size_t i = 0; i < listed; ++i) {
        const Diagnostic& d = diagnostics[i];
        // The messages quote the text's own words, which are kept printable
        // there; this is the last guard before the terminal.
        io.err << name << ':' << d.at.line << ':' << d.at.column << ": " << kind << ": " << printableText(d.message)
               << '\n';
    }
    more += diagnostics.size() - listed;
    if (more > 0) io.err << name << ": ... and " << more << " more " << kind << (more == 1 ? "" : "s") << '\n';
}

std::optional<Patch> loadPatch(const std::string& name, Output& io) {
    const FileBytes file = readText(name);
    if (file.failure) {
        io.err << "voska-image: cannot read " << shownName(name) << ": " << *file.failure << '\n';
        return std::nullopt;
    }
    PatchRead read = readPatch(file.bytes);
    if (!read.errors.empty()) {
        reportDiagnostics(io, name, read.errors, "error", read.moreErrors);
        return std::nullopt;
    }
    return std::move(read.patch);
}

std::optional<LoadedValues> loadImageOrText(const std::string& name, Output& io) {
    // Longer than any dump: an image, of which the first bytes hold every field.
    FileBytes file = readFile(name, TextLimit);
    if (file.failure) {
        io.err << "voska-image: cannot read " << shownName(name) << ": " << *file.failure << '\n';
        return std::nullopt;
    }
    if (isTextForm(file.bytes, file.cut)) {
        // Never read in part: a cut text would name only some of its fields.
        if (file.cut) {
            io.err << "voska-image: cannot read " << shownName(name) << ": " << textTooLong() << '\n';
            return std::nullopt;
        }
        const PatchRead read = readPatch(file.bytes);
        if (!read.errors.empty()) {
            reportDiagnostics(io, name, read.errors, "error", read.moreErrors);
            return std::nullopt;
        }
        return LoadedValues{read.patch.values(), true, {}};
    }
    noteShortImage(name, file.bytes.size(), io);
    MemoryImage image(file.bytes);
    return LoadedValues{readAllValues(image), false, std::move(file.bytes)};
}

std::optional<LoadedImage> loadImage(const std::string& name, Output& io) {
    FileBytes file = readImage(name);
    if (file.failure) {
        io.err << "voska-image: cannot open " << shownName(name) << ": " << *file.failure << '\n';
        return std::nullopt;
    }
    if (isTextForm(file.bytes, file.cut)) {
        io.err << "voska-image: " << shownName(name)
               << " is text (a dump, a patch or a CSV), not a scenario image\n";
        return std::nullopt;
    }
    noteShortImage(name, file.bytes.size(), io);
    return LoadedImage{std::move(file.bytes)};
}

}  // namespace voska::cli
