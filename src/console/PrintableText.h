#pragma once

#include <string>
#include <string_view>

namespace voska {

// The text with every control byte, every byte above 126 and the backslash
// written as an escape ("\x1b", "\\"), so that a text from outside (TERM,
// say) can go into a message without reaching the terminal as a sequence.
std::string printableText(std::string_view text);

}  // namespace voska
