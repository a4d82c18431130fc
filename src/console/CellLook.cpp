/*
 * Compares cells by what shows: code page 437 bytes and attributes become glyphs and styles first,
 * then one shared rule judges them.
 */
#include "console/CellLook.h"

#include "text/Cp437.h"

namespace voska {

bool isBlankGlyph(char32_t glyph) { return glyph == U' ' || glyph == U'\u00A0'; }

bool showsSame(char32_t glyphA, const CellStyle& a, char32_t glyphB, const CellStyle& b) {
    const bool blankA = isBlankGlyph(glyphA);
    // Past this line both are blank or neither is, so one glyph's test serves for both.
    if (blankA != isBlankGlyph(glyphB)) return false;
    if (!blankA) return glyphA == glyphB && a == b;
    if (a.reverse != b.reverse) return false;
    return a.reverse ? a.foreground == b.foreground : a.background == b.background;
}

bool showsSame(const Cell& a, const Cell& b, ColorDepth depth) {
    return showsSame(cp437ToUnicode(a.ch), cellStyle(a.attr, depth), cp437ToUnicode(b.ch), cellStyle(b.attr, depth));
}

}  // namespace voska
