#pragma once

#include "console/Screen.h"
#include "console/TerminalColors.h"

namespace voska {

// Whether a glyph shows as a space: the space, and the no-break space that
// code page 437 has at 0xFF (bytes 0x00, 0x20 and 0xFF, in UTF-8 and in the
// ASCII stand-ins alike).
bool isBlankGlyph(char32_t glyph);

// Whether two cells, each a glyph drawn in a style, look the same on the
// terminal. A blank shows no glyph, so its foreground does not count: two
// blanks look the same when what fills them does, the background (or, in
// reverse video, the foreground that takes its place). Anything else looks
// the same only as the same glyph in the same style. Whatever decides what
// changed, what to write and what a terminal needs at the least uses this.
bool showsSame(char32_t glyphA, const CellStyle& a, char32_t glyphB, const CellStyle& b);

// The same for two screen cells drawn at a colour depth.
bool showsSame(const Cell& a, const Cell& b, ColorDepth depth);

}  // namespace voska
