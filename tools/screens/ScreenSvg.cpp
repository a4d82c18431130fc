#include "ScreenSvg.h"

#include "text/Cp437.h"
#include "text/Markup.h"
#include "text/Utf8.h"

namespace voska {

const std::array<std::string_view, 16> PcPalette = {
    "#000000",  //  0 black
    "#0000AA",  //  1 blue
    "#00AA00",  //  2 green
    "#00AAAA",  //  3 cyan
    "#AA0000",  //  4 red
    "#AA00AA",  //  5 magenta
    "#AA5500",  //  6 brown
    "#AAAAAA",  //  7 light grey
    "#555555",  //  8 dark grey
    "#5555FF",  //  9 light blue
    "#55FF55",  // 10 light green
    "#55FFFF",  // 11 light cyan
    "#FF5555",  // 12 light red
    "#FF55FF",  // 13 light magenta
    "#FFFF55",  // 14 yellow
    "#FFFFFF",  // 15 white
};

namespace {

// One cell in pixels. At this size a typical monospace glyph (0.6 em) is as
// wide as the cell, so runs of text keep their natural spacing.
constexpr int CellWidth = 10;
constexpr int CellHeight = 20;
constexpr std::string_view FontSize = "16.6";
constexpr int Baseline = 15;
constexpr int CursorTop = 17;
constexpr int CursorHeight = 2;
constexpr int Width = Screen::Columns * CellWidth;
constexpr int Height = Screen::Rows * CellHeight;

constexpr std::string_view FontFamily = "'DejaVu Sans Mono', Consolas, Menlo, 'Liberation Mono', monospace";

std::string_view foregroundOf(const Cell& cell) { return PcPalette[cell.attr & 15]; }
std::string_view backgroundOf(const Cell& cell) { return PcPalette[cell.attr >> 4]; }

bool blank(const Cell& cell) {
    const char32_t glyph = cp437ToUnicode(cell.ch);
    return glyph == U' ' || glyph == U'\u00A0';
}

std::string rect(int x, int y, int width, int height, std::string_view fill) {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" fill=\"" + std::string(fill) + "\"/>\n";
}

// Runs of cells of one background colour; black is the picture's own.
void appendBackgrounds(std::string& out, const Screen& screen) {
    for (int row = 0; row < Screen::Rows; ++row) {
        int column = 0;
        while (column < Screen::Columns) {
            const std::string_view fill = backgroundOf(screen.at(row, column));
            int end = column + 1;
            while (end < Screen::Columns && backgroundOf(screen.at(row, end)) == fill) ++end;
            if (fill != PcPalette[0]) {
                out += rect(column * CellWidth, row * CellHeight, (end - column) * CellWidth, CellHeight, fill);
            }
            column = end;
        }
    }
}

// Runs of visible glyphs of one foreground colour. Each glyph gets its own
// x, so the grid holds even where a fallback font is wider or narrower.
void appendText(std::string& out, const Screen& screen) {
    for (int row = 0; row < Screen::Rows; ++row) {
        int column = 0;
        while (column < Screen::Columns) {
            const Cell& first = screen.at(row, column);
            if (blank(first)) {
                ++column;
                continue;
            }
            std::string xs;
            std::string glyphs;
            int end = column;
            while (end < Screen::Columns && !blank(screen.at(row, end)) &&
                   foregroundOf(screen.at(row, end)) == foregroundOf(first)) {
                if (!xs.empty()) xs += ' ';
                xs += std::to_string(end * CellWidth);
                appendUtf8(glyphs, cp437ToUnicode(screen.at(row, end).ch));
                ++end;
            }
            out += "<text x=\"" + xs + "\" y=\"" + std::to_string(row * CellHeight + Baseline) + "\" fill=\"" +
                   std::string(foregroundOf(first)) + "\">" + escapeMarkup(glyphs) + "</text>\n";
            column = end;
        }
    }
}

}  // namespace

std::string screenToSvg(const Screen& screen, std::optional<CursorPosition> cursor, std::string_view title) {
    const std::string w = std::to_string(Width);
    const std::string h = std::to_string(Height);
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                      "\" viewBox=\"0 0 " + w + " " + h + "\" font-family=\"" + escapeMarkup(FontFamily) +
                      "\" font-size=\"" + std::string(FontSize) + "\">\n";
    out += "<title>" + escapeMarkup(title) + "</title>\n";
    out += "<g shape-rendering=\"crispEdges\">\n";
    out += rect(0, 0, Width, Height, PcPalette[0]);
    appendBackgrounds(out, screen);
    out += "</g>\n";
    appendText(out, screen);
    if (cursor && cursor->row >= 0 && cursor->row < Screen::Rows && cursor->column >= 0 &&
        cursor->column < Screen::Columns) {
        out += rect(cursor->column * CellWidth, cursor->row * CellHeight + CursorTop, CellWidth, CursorHeight,
                    foregroundOf(screen.at(cursor->row, cursor->column)));
    }
    out += "</svg>\n";
    return out;
}

}  // namespace voska
