#include "cli/Inputs.h"

#include <ostream>

#include "cli/Files.h"
#include "image/MemoryImage.h"
#include "scenario/ImageValues.h"
#include "scenario/TextOrImage.h"

namespace voska::cli {

void reportDiagnostics(Output& io, const std::string& file, const std::vector<Diagnostic>& diagnostics, const char* kind) {
    for (const Diagnostic& d : diagnostics) {
        io.err << shownName(file) << ':' << d.at.line << ':' << d.at.column << ": " << kind << ": " << d.message
               << '\n';
    }
}

std::optional<Patch> loadPatch(const std::string& name, Output& io) {
    const FileBytes file = readText(name);
    if (file.failure) {
        io.err << "voska-image: cannot read " << shownName(name) << ": " << *file.failure << '\n';
        return std::nullopt;
    }
    PatchRead read = readPatch(file.bytes);
    if (!read.errors.empty()) {
        reportDiagnostics(io, name, read.errors, "error");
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
        const PatchRead read = readPatch(file.bytes);
        if (!read.errors.empty()) {
            reportDiagnostics(io, name, read.errors, "error");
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
