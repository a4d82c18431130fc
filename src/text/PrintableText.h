#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace voska {

// Outside text (a file name, a key from a patch, a CSV cell, TERM) as it
// may stand in a message: printable UTF-8 is kept, and every byte or
// character that a terminal would act on or that would reorder the line
// is written as a visible escape: C0 controls, DEL and bytes that are not
// UTF-8 as "\x1b", C1 controls and the bidirectional controls as "\u202e".
// Both programs write every piece of outside text in a message through here.
std::string printableText(std::string_view text);

// At most `limit` characters of outside text, printable as above (a byte
// that is no UTF-8 counts as one); a longer text is cut there and says how
// long it was, so that a message never repeats a text of megabytes whole:
// AAAA… (10485760 characters).
std::string printableExcerpt(std::string_view text, std::size_t limit);

// The same in quotes, of a name or a key: "AAAA…" (10485760 characters).
inline constexpr std::size_t ExcerptLength = 60;
std::string quotedText(std::string_view text);

}  // namespace voska
