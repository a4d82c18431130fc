#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace voska::report {

// The page around a report: its head with the style sheet, the heading,
// and at the end the small script that sorts the tables. The page needs
// nothing else: no file, no network, and no script to be read.
// The title is the program's own words with file names among them; each
// name is isolated (html::isolatedName) in the heading and the <title>.
struct TitlePart {
    std::string_view text;
    bool fileName = false;
};
std::string pageStart(std::initializer_list<TitlePart> title);
std::string pageEnd();

}  // namespace voska::report
