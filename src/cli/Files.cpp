/*
 * Reads inputs up to a limit, refuses inputs and outputs that would clash, and carries a command's
 * text to its destination. System errors arrive as numbers, zero meaning success, and leave as
 * words in a result or on the error stream. The clash checks belong before any reading or opening,
 * and an output must be opened successfully before it is written.
 */
#include "cli/Files.h"

#include <ostream>

#include "cli/SystemIo.h"
#include "image/ImageBytes.h"
#include "image/ImageModel.h"
#include "image/SystemFile.h"
#include "text/PrintableText.h"

namespace voska::cli {

std::string shownName(const std::string& name) { return printableText(inputName(name)); }

std::string inputName(const std::string& name) { return name == StandardStream ? "(standard input)" : name; }

std::string reasonOf(int error) { return SystemFile::reason(error); }

FileBytes readFile(const std::string& name, std::size_t limit) {
    Received got = name == StandardStream ? readStandardInput(limit) : readNamedFile(name, limit);
    FileBytes file{std::move(got.bytes), got.cut, std::nullopt};
    // The bytes and the cut mark are handed on even on failure, so callers must look at `failure`
    // first.
    if (got.error != 0) file.failure = reasonOf(got.error);
    return file;
}

FileBytes readImage(const std::string& name) {
    return readFile(name, static_cast<std::size_t>(ImageSize) + TextWindow);
}

FileBytes readText(const std::string& name) {
    FileBytes file = readFile(name, TextLimit);
    // For a text, being cut is itself a failure, as half a patch must not pass for a whole one; a
    // system error already noted keeps its own reason.
    if (file.cut && !file.failure) file.failure = textTooLong();
    return file;
}

std::string textTooLong() {
    // The shift turns bytes back into KiB: 1280 << 10 is 1310720 bytes, shown as 1280.
    return "longer than " + std::to_string(TextLimit >> 10) + " KiB, the most voska-image reads as a text";
}

bool inputsReadOnce(const std::vector<std::string>& inputs, Output& io) {
    int standard = 0;
    for (const std::string& input : inputs) standard += input == StandardStream ? 1 : 0;
    if (standard <= 1) return true;
    io.err << "voska-image: standard input can be read once: - may stand for one input only\n";
    return false;
}

bool outputIsNoInput(const std::optional<std::string>& output, const std::vector<std::string>& inputs, Output& io) {
    const bool standardOutput = !output || *output == StandardStream;
    // No identity means the output is not known to be a regular file, so there is nothing an input
    // could share with it and the check passes.
    const std::optional<FileIdentity> written = standardOutput ? io.standardOutput : regularFileAt(*output);
    if (!written) return true;
    for (const std::string& input : inputs) {
        const std::optional<FileIdentity> read = input == StandardStream ? io.standardInput : regularFileAt(input);
        // Identities are compared rather than names, so one file reached through two different
        // names is still caught. An input without an identity cannot match and is skipped.
        if (!read || *read != *written) continue;
        io.err << "voska-image: " << (standardOutput ? "standard output" : "the output " + printableText(*output))
               << " is the same file as the input " << shownName(input) << ", which writing would destroy; "
               << "nothing is written\n";
        return false;
    }
    return true;
}

bool noteShortImage(const std::string& name, std::size_t size, Output& io) {
    // Exactly ImageSize bytes is whole; one byte fewer gets the note. The note refuses nothing
    // itself: the caller decides what a false result means.
    if (size >= static_cast<std::size_t>(ImageSize)) return true;
    io.err << "voska-image: " << shownName(name) << " holds " << size << " bytes; a scenario image holds at least "
           << ImageSize << ": the fields past its end read as 0\n";
    return false;
}

bool TextOutput::open(const std::optional<std::string>& name, Output& io) {
    // Leaves name_ empty, which is how write() knows to use standard output.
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
    // Set only once the file is open. After a failed open name_ is still empty and write() would
    // go to standard output, so a caller must stop when this returns false.
    name_ = *name;
    return true;
}

bool TextOutput::write(std::string_view text, Output& io) {
    if (name_.empty()) {
        io.out << text;
        return true;
    }
    int error = file_.write(text);
    // Committed only if the write succeeded, so a partial text never takes the place of the old
    // file; one variable carries the error of whichever step failed.
    if (error == 0) error = file_.commit();
    if (error != 0) {
        io.err << "voska-image: cannot write " << printableText(name_) << ": " << reasonOf(error) << '\n';
        return false;
    }
    return true;
}

}  // namespace voska::cli
