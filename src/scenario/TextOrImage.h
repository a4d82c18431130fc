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

// Whether bytes given where a patch goes are an image, to be read as all of
// its fields: no text form, as long as the fields reach, holding a NUL
// (an image's zero bytes; no text holds one), and no UTF-16 text (which
// holds NULs too, after its byte-order mark). Anything else is read as a
// patch, so that a patch with a fault is refused with its reason, never
// applied as bytes.
bool isImageGivenAsPatch(std::string_view bytes);

}  // namespace voska
