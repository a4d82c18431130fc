#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

// The keys that terminfo names, by their PC codes: the tables the terminal
// backend looks their sequences up by, and the menu's reserved letters.
namespace keytable {

constexpr PcKey scan(std::uint8_t code) { return PcKey{code, true}; }
constexpr PcKey character(std::uint8_t code) { return PcKey{code, false}; }

// PC codes of the F11 and F12 combinations, which Key.h leaves out because
// the program never reads them; they are still delivered as the PC does.
inline constexpr std::uint8_t ShiftF11 = 135;
inline constexpr std::uint8_t ShiftF12 = 136;
inline constexpr std::uint8_t CtrlF11 = 137;
inline constexpr std::uint8_t CtrlF12 = 138;
inline constexpr std::uint8_t AltF11 = 139;
inline constexpr std::uint8_t AltF12 = 140;

enum class Modifier { None, Shift, Ctrl, Alt };

// Terminfo numbers function keys past F12 the xterm way: kf13-kf24 are the
// shifted F1-F12, kf25-kf36 with Ctrl, kf49-kf60 with Alt. A terminal whose
// description numbers them otherwise (rxvt, Linux) has its sequences in
// knownKeySequences.
struct FunctionKeyRun {
    int first;
    Modifier modifier;
    std::array<std::uint8_t, 12> codes;
};

inline constexpr FunctionKeyRun FunctionKeys[] = {
    {1, Modifier::None,
     {keys::f(1), keys::f(2), keys::f(3), keys::f(4), keys::f(5), keys::f(6), keys::f(7), keys::f(8), keys::f(9),
      keys::f(10), keys::F11, keys::F12}},
    {13, Modifier::Shift,
     {keys::shiftF(1), keys::shiftF(2), keys::shiftF(3), keys::shiftF(4), keys::shiftF(5), keys::shiftF(6),
      keys::shiftF(7), keys::shiftF(8), keys::shiftF(9), keys::shiftF(10), ShiftF11, ShiftF12}},
    {25, Modifier::Ctrl,
     {keys::ctrlF(1), keys::ctrlF(2), keys::ctrlF(3), keys::ctrlF(4), keys::ctrlF(5), keys::ctrlF(6),
      keys::ctrlF(7), keys::ctrlF(8), keys::ctrlF(9), keys::ctrlF(10), CtrlF11, CtrlF12}},
    {49, Modifier::Alt,
     {keys::altF(1), keys::altF(2), keys::altF(3), keys::altF(4), keys::altF(5), keys::altF(6), keys::altF(7),
      keys::altF(8), keys::altF(9), keys::altF(10), AltF11, AltF12}},
};

// The cursor and editing keys, the keypad's Enter and corners (its Home,
// PgUp, End and PgDn), and Backspace, by their terminfo names.
inline constexpr std::pair<std::string_view, PcKey> TerminfoNamedKeys[] = {
    {"kcuu1", scan(keys::Up)},   {"kcud1", scan(keys::Down)}, {"kcub1", scan(keys::Left)},
    {"kcuf1", scan(keys::Right)}, {"khome", scan(keys::Home)}, {"kend", scan(keys::End)},
    {"kpp", scan(keys::PgUp)},    {"knp", scan(keys::PgDn)},   {"kich1", scan(keys::Ins)},
    {"kdch1", scan(keys::Del)},   {"ka1", scan(keys::Home)},   {"ka3", scan(keys::PgUp)},
    {"kc1", scan(keys::End)},     {"kc3", scan(keys::PgDn)},
    {"kent", character(keys::Enter)}, {"kbs", character(keys::Backspace)},
};

// Whether a key pressed on its own, without Shift, Ctrl or Alt, delivers
// this scan code: a cursor or editing key, or F1 to F12.
constexpr bool scanCodeOfAKeyAlone(std::uint8_t code) {
    for (const auto& [name, key] : TerminfoNamedKeys) {
        if (key.extended && key.code == code) return true;
    }
    for (const FunctionKeyRun& run : FunctionKeys) {
        if (run.modifier != Modifier::None) continue;
        for (const std::uint8_t each : run.codes) {
            if (each == code) return true;
        }
    }
    return false;
}

}  // namespace keytable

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
