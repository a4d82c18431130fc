#pragma once

#include <string>
#include <string_view>

namespace voska {

// Text as HTML or XML, for an element's content or a quoted attribute
// alike: the five characters that could open markup or an entity, or end an
// attribute, are written as entities. The report's pages and the screen
// pictures write every text they show through here.
std::string escapeMarkup(std::string_view utf8);

}  // namespace voska
