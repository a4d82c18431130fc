#pragma once

#include <cstdint>

namespace voska {

// How many colours the terminal has, as far as the PC colours go.
enum class ColorDepth { None, Eight, Sixteen };

// How one PC colour attribute is drawn: terminal colour numbers (ANSI
// order), or -1 without colour, and the attributes that stand in for what
// the colours cannot show.
struct CellStyle {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool reverse = false;
    bool operator==(const CellStyle&) const = default;
};

// The terminal colour of a PC colour 0-15. The PC counts blue, green, red
// in its bits where ANSI counts red, green, blue, so blue and red (and cyan
// and brown/yellow) swap places.
int ansiColor(int pcColor);

// The style of an attribute background * 16 + foreground. With 16 colours
// bright foregrounds are colours 8-15; with 8 they are bold; without colour
// bright is bold and a background other than black is reverse video.
CellStyle cellStyle(std::uint8_t attr, ColorDepth depth);

}  // namespace voska
