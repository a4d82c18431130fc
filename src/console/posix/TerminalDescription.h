#pragma once

#include <termios.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/Key.h"
#include "console/TerminalCaps.h"

namespace voska {

// What the backend learns of the terminal when it starts: its capabilities
// and its own key strings from terminfo, its size, its line-feed mode and the
// locale's encoding.
struct TerminalDescription {
    TerminalCaps caps;
    // The key strings of the terminfo entry with the PC keys they stand for,
    // for InputDecoder::Options::extraSequences.
    std::vector<std::pair<std::string, PcKey>> keySequences;
};

// Reads the terminfo entry named by `term` (libtinfo, never curses) for the
// terminal on fd, which will run in `mode` with text in UTF-8 when `utf8`
// is true (else one byte a character). LINES and COLUMNS are ignored:
// the size comes from the terminal. Throws TerminalError when term is
// missing or unknown, or the type cannot place the cursor; the message
// shows the name with its control characters escaped.
TerminalDescription describeTerminal(const char* term, int fd, const termios& mode, bool utf8);

struct TerminalSize {
    int width = 0;
    int height = 0;
};

// The terminal's size as the kernel knows it (TIOCGWINSZ); nothing when the
// descriptor has none.
std::optional<TerminalSize> terminalSize(int fd);

}  // namespace voska
