/*
 * Sends a command's text to standard output or to a named file, telling any failure on standard
 * error. Call open first and go on only if it returns true, then write once: committing ends the
 * file.
 */
#include "cli/TextOutput.h"

#include <ostream>

#include "cli/FileNames.h"
#include "text/PrintableText.h"

namespace voska::cli {

bool TextOutput::open(const std::optional<std::string>& name, Output& io) {
    if (!name || *name == StandardStream) return true;
    if (const int error = file_.open(*name)) {
        io.err << "voska-image: cannot write " << printableText(*name) << ": ";
        // The file is made anew beside the old one: the folder may refuse
        // what the file itself would take.
        if (const std::optional<std::string> folder = file_.refusingFolder()) {
            io.err << "cannot make a file in the folder " << printableText(*folder) << ": ";
        }
        io.err << reasonOf(error) << '\n';
        return false;
    }
    // Set only after the file has opened, because an empty name_ makes write use standard output.
    name_ = *name;
    return true;
}

bool TextOutput::write(std::string_view text, Output& io) {
    if (name_.empty()) {
        io.out << text;
        return true;
    }
    int error = file_.write(text);
    // A text cut short by an error is not committed, so it never replaces the old file.
    if (error == 0) error = file_.commit();
    if (error != 0) {
        io.err << "voska-image: cannot write " << printableText(name_) << ": " << reasonOf(error) << '\n';
        return false;
    }
    return true;
}

}  // namespace voska::cli
