#pragma once

#include <string>
#include <vector>

#include "console/TerminalCaps.h"

namespace voska::test {

// Capability sets of real terminal types, with the strings as their
// terminfo entries have them (infocmp -1, padding removed), so that tests
// of the console layer need no terminfo database.
struct FixedTerminal {
    std::string name;
    TerminalCaps caps;
};

// xterm-256color: 256 colours, bce, every move.
TerminalCaps xterm256Caps();
// linux: 8 colours (a bright foreground is bold, and only sgr0 ends bold), bce.
TerminalCaps linuxCaps();
// screen-256color and screen: no bce, cuu1 is reverse index.
TerminalCaps screen256Caps();
TerminalCaps screenCaps();
// vt100: no colour, no hpa/vpa, no ech, no bce.
TerminalCaps vt100Caps();
// ansi: 8 colours, no bce, and it scrolls when its last cell is written (am
// without xenl); it can insert characters (ich) but has no insert mode.
TerminalCaps ansiCaps();

// All of them, in that order.
std::vector<FixedTerminal> fixedTerminals();

}  // namespace voska::test
