#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/Key.h"

namespace voska {

// A byte sequence that some terminal sends for a key of the PC keyboard.
struct KeySequence {
    std::string_view bytes;
    PcKey key;
};

// What xterm, tmux, screen, VTE terminals, rxvt and the Linux console send
// for the keys that have PC codes. A terminal's own description usually
// knows only some of these, while users often run with a TERM that does not
// match the terminal (xterm-256color inside tmux, for one).
std::span<const KeySequence> knownKeySequences();

// The PC key of a whole escape sequence (Esc included), if it is known.
std::optional<PcKey> keyForSequence(std::string_view bytes);

// A key capability of a terminfo entry ("kcuu1", "kf13") and the PC key it
// stands for.
struct TerminfoKey {
    std::string name;
    PcKey key;
};

// Every terminfo key capability that has a PC code: the cursor and editing
// keys, the keypad's Enter and corners, Backspace, and the function keys
// kf1-kf63, numbered past F12 the xterm way (kf13-kf24 Shift, kf25-kf36 Ctrl,
// kf49-kf60 Alt with F1-F12).
const std::vector<TerminfoKey>& terminfoKeys();

}  // namespace voska
