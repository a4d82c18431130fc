#pragma once

#include <string>
#include <string_view>

namespace voska::html {

// Text as HTML, for an element's content or a quoted attribute alike: the
// five characters that could open markup, an entity or end an attribute
// are written as entities. Every text that comes from an image (a name,
// the file's name) goes through here after its conversion to UTF-8.
std::string escape(std::string_view utf8);

// A number as text, and a decimal with one digit after the point.
std::string number(long long value);
std::string decimal(double value);

}  // namespace voska::html
