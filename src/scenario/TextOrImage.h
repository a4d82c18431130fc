#pragma once

#include <string_view>

namespace voska {

// The one rule that tells a text form (a dump, a patch, a CSV) from a
// scenario image, for every command: a text form holds no NUL byte, is
// UTF-8, and its first line that is not blank begins with a byte-order
// mark, "#", "[", "KEY =" or a record kind's CSV header. Anything else is
// an image, so a damaged dump is still a text and is never written into.
// `cut` says the bytes are the start of a longer file: a character cut in
// two at their end is no reason to call them an image.
bool isTextForm(std::string_view bytes, bool cut = false);

}  // namespace voska
