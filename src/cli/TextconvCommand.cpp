#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/FileNames.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "image/ImageModel.h"
#include "image/MemoryImage.h"
#include "scenario/ImageValues.h"
#include "scenario/OutsideBytes.h"
#include "scenario/TextForms.h"
#include "scenario/TextOrImage.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpTextconv, read by runTextconv.
std::string Given;

}  // namespace

int textconv(const std::string& file, Output& io) {
    if (!outputIsNoInput({}, {file}, io)) return Trouble;
    FileBytes read = readFile(file, WholeImageLimit);
    if (read.failure) {
        io.err << "voska-image: cannot read " << shownName(file) << ": " << *read.failure << '\n';
        return Trouble;
    }
    // git shows what comes out for the file, and a diff or a log must go on
    // past a file that is no image: one line says what it is instead.
    if (isTextForm(read.bytes, read.cut)) {
        io.out << "# voska-image: a text, not a scenario image; its lines are not shown here\n";
        return Success;
    }
    if (read.bytes.size() < static_cast<std::size_t>(ImageSize)) {
        io.out << "# voska-image: " << read.bytes.size() << " bytes, fewer than a scenario image's " << ImageSize
               << "; not shown here\n";
        return Success;
    }
    MemoryImage image(read.bytes);
    io.out << writeDump(readAllValues(image), image.size());
    // The bytes no field shows change this line, and no field does, so
    // that a diff of two dumps shows every change to the file.
    io.out << "\n# " << (read.cut ? "More than " : "") << read.bytes.size()
           << " bytes; of those no field shows, the SHA-256 " << unshownDigest(read.bytes) << '\n';
    return Success;
}

void setUpTextconv(CLI::App& command) {
    Given = {};
    footer(command,
           "git's diff driver (textconv): an image's dump; a file that is no image gets a line that says so, and "
           "exit status 0.");
    fileArgument(command, "FILE", Given, "the file git shows");
}

int runTextconv(Output& io) { return textconv(Given, io); }

}  // namespace voska::cli
