#pragma once

#include <string>
#include <string_view>

namespace voska::report {

// The page around a report: its head with the style sheet, the heading,
// and at the end the small script that sorts the tables. The page needs
// nothing else: no file, no network, and no script to be read.
std::string pageStart(std::string_view title);
std::string pageEnd();

}  // namespace voska::report
