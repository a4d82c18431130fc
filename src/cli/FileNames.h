#pragma once

#include <string>
#include <string_view>

namespace voska::cli {

// "-" stands for standard input or output wherever a file is named.
inline constexpr std::string_view StandardStream = "-";

// How a file is named in messages: printable, whatever bytes the name holds.
std::string shownName(const std::string& name);
// How a file is named on a page that escapes text itself (the report).
std::string inputName(const std::string& name);

}  // namespace voska::cli
