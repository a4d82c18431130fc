#pragma once

#include <string>
#include <string_view>

namespace voska::html {

// A number as text, and a decimal with one digit after the point.
std::string number(long long value);
std::string decimal(double value);

// A file name in the page, as markup: what would act on the text or reorder
// it is shown as an escape, as in the messages, and the name stands in a
// <bdi> so that its own direction cannot turn the words around it.
std::string isolatedName(std::string_view name);

// The same for plain text (the page's <title>, which holds no markup): the
// name escaped alike, between the isolate's first-strong and pop marks.
std::string isolatedNameText(std::string_view name);

}  // namespace voska::html
