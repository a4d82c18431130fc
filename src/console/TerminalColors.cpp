/*
 * Splits a PC attribute into foreground and background and maps both to terminal colours for the
 * given depth.
 */
#include "console/TerminalColors.h"

namespace voska {

int ansiColor(int pcColor) {
    // Bits 0 and 2 trade places and bit 1 stays: 1 becomes 4, 6 becomes 3.
    const int swapped = ((pcColor & 1) << 2) | (pcColor & 2) | ((pcColor & 4) >> 2);
    return (pcColor & 8) | swapped;
}

CellStyle cellStyle(std::uint8_t attr, ColorDepth depth) {
    const int foreground = attr & 15;
    const int background = (attr >> 4) & 7;
    const bool bright = (foreground & 8) != 0;
    switch (depth) {
    case ColorDepth::Sixteen:
        return {ansiColor(foreground), ansiColor(background), false, false};
    case ColorDepth::Eight:
        return {ansiColor(foreground & 7), ansiColor(background), bright, false};
    case ColorDepth::None:
        break;
    }
    return {-1, -1, bright, background != 0};
}

}  // namespace voska
