#include "cli/Inputs.h"

#include <ostream>

#include "cli/Files.h"
#include "image/MemoryImage.h"
#include "scenario/ImageValues.h"
#include "text/Utf8.h"

namespace voska::cli {

void report(Output& io, const std::string& file, const std::vector<Diagnostic>& diagnostics, const char* kind) {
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
        report(io, name, read.errors, "error");
        return std::nullopt;
    }
    return std::move(read.patch);
}

bool isDumpText(const std::string& bytes) {
    // An image holds NUL bytes or bytes that are no UTF-8; a text never does.
    return !bytes.empty() && bytes.find('\0') == std::string::npos && !invalidUtf8At(bytes);
}

std::optional<LoadedValues> loadImageOrDump(const std::string& name, Output& io) {
    // Longer than any dump: an image, of which the first bytes hold every field.
    FileBytes file = readFile(name, TextLimit);
    if (file.failure) {
        io.err << "voska-image: cannot read " << shownName(name) << ": " << *file.failure << '\n';
        return std::nullopt;
    }
    if (!file.cut && isDumpText(file.bytes)) {
        const PatchRead read = readPatch(file.bytes);
        if (!read.errors.empty()) {
            report(io, name, read.errors, "error");
            return std::nullopt;
        }
        return LoadedValues{read.patch.values(), true};
    }
    MemoryImage image(std::move(file.bytes));
    return LoadedValues{readAllValues(image), false};
}

}  // namespace voska::cli
