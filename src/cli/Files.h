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

// A whole file's bytes, or the system's reason it could not be read.
struct FileBytes {
    std::string bytes;
    std::optional<std::string> failure;
};
FileBytes readWholeFile(const std::string& name);

// Writes text to the file, created or replaced; the system's reason when
// that fails.
std::optional<std::string> writeWholeFile(const std::string& name, std::string_view text);

}  // namespace voska::cli
