#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "console/TerminalColors.h"

namespace voska {

// The terminfo string capabilities the console layer uses, by their
// terminfo names. Indexing by enum means a capability the writer needs can
// never be missing from a lookup table at run time.
enum class Cap {
    Cup,    // cursor to (row, column), parameterised
    Hpa,    // cursor to a column, parameterised
    Vpa,    // cursor to a row, parameterised
    Cuf,    // cursor right n, parameterised
    Cub,    // cursor left n, parameterised
    Cud,    // cursor down n, parameterised
    Cuu,    // cursor up n, parameterised
    Ech,    // erase n characters, parameterised
    Setaf,  // foreground colour, parameterised
    Setab,  // background colour, parameterised
    Home,
    Cr,
    Cuf1,
    Cub1,
    Cud1,
    Cuu1,
    El,     // erase to the end of the line
    Clear,  // clear the screen, cursor home
    Sgr0,   // all attributes off
    Op,     // the terminal's own colours
    Bold,
    Rev,
    Smcup,  // enter the alternate screen
    Rmcup,  // leave it
    Smkx,   // keypad transmit mode on
    Rmkx,   // and off
    Cnorm,  // cursor visible
    // For the bottom-right cell of a terminal that scrolls when it is
    // written: automatic margins off and on again, or inserting before it.
    Rmam,
    Smam,
    Ich,    // insert n blank characters, parameterised
    Ich1,
    Smir,   // enter insert mode
    Rmir,   // and leave it
    Count
};

// What the writer and the backend know of the terminal: a plain value,
// filled from terminfo by the backend and from fixed sets in tests.
struct TerminalCaps {
    // The capabilities as terminfo gives them: parameterised ones still
    // unexpanded, padding ("$<5>") removed; empty when the entry lacks one.
    std::array<std::string, static_cast<std::size_t>(Cap::Count)> strings{};
    bool backColorErase = false;      // bce: erasing fills with the current background
    bool autoMargins = false;         // am: writing the last column wraps
    bool eatNewlineGlitch = false;    // xenl: ... but only at the next character
    // cud1 is a line feed that also returns the carriage (the tty's ONLCR):
    // it cannot stand for "down one row".
    bool lineFeedReturns = true;
    ColorDepth depth = ColorDepth::None;
    bool utf8 = true;  // the locale shows the glyphs; otherwise ASCII stand-ins
    int width = 80;
    int height = 25;

    const std::string& operator[](Cap cap) const { return strings[static_cast<std::size_t>(cap)]; }
    std::string& operator[](Cap cap) { return strings[static_cast<std::size_t>(cap)]; }
};

}  // namespace voska
