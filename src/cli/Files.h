#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace voska::cli {

// "-" stands for standard input or output wherever a file is named.
inline constexpr std::string_view StandardStream = "-";

// How a file is named in messages.
std::string shownName(const std::string& name);

// A file's bytes up to a limit, or the system's reason it could not be
// read; `cut` when the file went on past the limit.
struct FileBytes {
    std::string bytes;
    bool cut = false;
    std::optional<std::string> failure;
};
FileBytes readFile(const std::string& name, std::size_t limit);

// An image's bytes: every field and the longest text read at the last name
// lie in these, so a longer file (or a device without end) is read no further.
FileBytes readImage(const std::string& name);

// A patch or a dump, or an image or a dump: a text is refused past this.
inline constexpr std::size_t TextLimit = 64u << 20;
FileBytes readText(const std::string& name);

// Writes text to the file, created or replaced; the system's reason when
// that fails.
std::optional<std::string> writeWholeFile(const std::string& name, std::string_view text);

}  // namespace voska::cli
