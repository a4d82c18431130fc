#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/SystemFile.h"

namespace voska::cli {

// The calls voska-image makes on the operating system beyond the image
// file's own (image/SystemFile): its inputs and outputs as whole streams of
// bytes, binary on every system. One implementation per system (cli/posix,
// cli/win32); errors are errno-like numbers, 0 for none.

// The system's reason for such a number, in its own words (SystemFile's).
inline std::string reasonOf(int error) { return SystemFile::reason(error); }

// At the start: a write past the user's file size limit (ulimit -f) fails
// with its error (EFBIG), told and cleaned up like any failed write, instead
// of ending the program half way through its writes.
void failWritesPastTheSizeLimit();

// Which file a name or a standard stream leads to, links followed, when it
// is a regular file: how an output that is one of the inputs is found.
std::optional<FileIdentity> regularFileAt(const std::string& name);
std::optional<FileIdentity> regularStandardInput();
std::optional<FileIdentity> regularStandardOutput();

// A file's bytes, or standard input's, up to a limit: `cut` when there was
// more.
struct Received {
    std::string bytes;
    bool cut = false;
    int error = 0;
};
Received readNamedFile(const std::string& name, std::size_t limit);
Received readStandardInput(std::size_t limit);

// Standard output, written unbuffered: every byte or the error.
int writeStandardOutput(std::string_view bytes);
// Brings standard output to its end: a file's last bytes reach the disk's
// cache and its close is checked.
int closeStandardOutput();

// An output named by -o. A regular file, or a name that leads to no file
// yet, is written to a temporary file beside it (beside the file a link
// leads to) that replaces it by a rename once complete, keeping its mode;
// until then, and if anything fails or the program is interrupted, the old
// file stays whole and the temporary file is removed (on POSIX, whatever
// signal ends the program, but SIGKILL). A device, a FIFO or a descriptor's
// name (/dev/stdout, /dev/fd/N) is written in place.
class OutputFile {
public:
    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int open(const std::string& name);
    // After a failed open: the folder, when it is the folder that would not
    // take the temporary file (the file itself may be writable).
    std::optional<std::string> refusingFolder() const;
    int write(std::string_view bytes);
    // Puts the text in place; the object is done with either way.
    int commit();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace voska::cli

namespace voska::cli {

// The program's arguments as UTF-8, as the file names are taken everywhere.
std::vector<std::string> programArguments(int argc, char** argv);

// Help and the version as the system's programs end their lines: CR LF on
// Windows (as its C runtime writes standard error), LF elsewhere. Results
// on standard output keep LF everywhere, so that they pipe and compare as
// the Linux program's.
std::string messageLines(std::string_view text);

}  // namespace voska::cli
