#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "cli/SystemIo.h"

namespace voska::cli {

// "-" stands for standard input or output wherever a file is named.
inline constexpr std::string_view StandardStream = "-";

// How a file is named in messages: printable, whatever bytes the name holds.
std::string shownName(const std::string& name);
// How a file is named on a page that escapes text itself (the report).
std::string inputName(const std::string& name);

// The system's reason for an error number, in its own words.
std::string reasonOf(int error);

// A file's bytes up to a limit, or the system's reason it could not be
// read; `cut` when the file went on past the limit. Binary on every system.
struct FileBytes {
    std::string bytes;
    bool cut = false;
    std::optional<std::string> failure;
};
FileBytes readFile(const std::string& name, std::size_t limit);

// An image's bytes: every field and the longest text read at the last name
// lie in these, so a longer file (or a device without end) is read no further.
FileBytes readImage(const std::string& name);

// A patch or a dump, or an image or a dump: a text is refused past this,
// twelve times the longest whole dump. Its reading takes up to 66 bytes of
// memory for each of its own (arrays nested as deep as TOML allows), so
// that no text costs 100 MB.
inline constexpr std::size_t TextLimit = 1280u << 10;
FileBytes readText(const std::string& name);
// Why a text past the limit is refused.
std::string textTooLong();

// Refusals before anything is read, each said on standard error: standard
// input named for more than one input, or an output (a name, or standard
// output when there is none) that is the same file as an input. True when
// the files are fine.
bool inputsReadOnce(const std::vector<std::string>& inputs, Output& io);
bool outputIsNoInput(const std::optional<std::string>& output, const std::vector<std::string>& inputs, Output& io);

// Where a command's text goes: standard output, or the file -o names. The
// file is opened before any work, so that an output that cannot be written
// is told first, and a text that did not go out whole is never put in place.
class TextOutput {
public:
    // False, with the reason told, when the file cannot be written; none
    // or "-" is standard output.
    bool open(const std::optional<std::string>& name, Output& io);
    // False, with the reason told, when the text did not land whole.
    bool write(std::string_view text, Output& io);

private:
    std::string name_;  // empty: standard output
    OutputFile file_;
};

// Says on standard error that an image is shorter than the fields reach,
// when it is; true when it is whole.
bool noteShortImage(const std::string& name, std::size_t size, Output& io);

}  // namespace voska::cli
