#include "console/KeyTable.h"

#include <string>

namespace voska {

namespace {

using keys::altF;
using keys::ctrlF;
using keys::f;
using keys::shiftF;
using keytable::AltF11;
using keytable::AltF12;
using keytable::character;
using keytable::CtrlF11;
using keytable::CtrlF12;
using keytable::scan;
using keytable::ShiftF11;
using keytable::ShiftF12;

constexpr KeySequence Sequences[] = {
    // Cursor keys, in normal and in application cursor mode.
    {"\x1b[A", scan(keys::Up)}, {"\x1b[B", scan(keys::Down)},
    {"\x1b[C", scan(keys::Right)}, {"\x1b[D", scan(keys::Left)},
    {"\x1bOA", scan(keys::Up)}, {"\x1bOB", scan(keys::Down)},
    {"\x1bOC", scan(keys::Right)}, {"\x1bOD", scan(keys::Left)},
    // Home and End: VT220 style (tmux, screen, Linux), xterm normal and
    // application mode, rxvt.
    {"\x1b[1~", scan(keys::Home)}, {"\x1b[4~", scan(keys::End)},
    {"\x1b[H", scan(keys::Home)}, {"\x1b[F", scan(keys::End)},
    {"\x1bOH", scan(keys::Home)}, {"\x1bOF", scan(keys::End)},
    {"\x1b[7~", scan(keys::Home)}, {"\x1b[8~", scan(keys::End)},
    {"\x1b[2~", scan(keys::Ins)}, {"\x1b[3~", scan(keys::Del)},
    {"\x1b[5~", scan(keys::PgUp)}, {"\x1b[6~", scan(keys::PgDn)},
    // The keypad's Enter in application keypad mode.
    {"\x1bOM", character(keys::Enter)},
    // F1 to F4: xterm and VTE, rxvt and old xterm, the Linux console (F1-F5).
    {"\x1bOP", scan(f(1))}, {"\x1bOQ", scan(f(2))}, {"\x1bOR", scan(f(3))}, {"\x1bOS", scan(f(4))},
    {"\x1b[11~", scan(f(1))}, {"\x1b[12~", scan(f(2))}, {"\x1b[13~", scan(f(3))}, {"\x1b[14~", scan(f(4))},
    {"\x1b[[A", scan(f(1))}, {"\x1b[[B", scan(f(2))}, {"\x1b[[C", scan(f(3))}, {"\x1b[[D", scan(f(4))},
    {"\x1b[[E", scan(f(5))},
    // F5 to F12, the same everywhere.
    {"\x1b[15~", scan(f(5))}, {"\x1b[17~", scan(f(6))}, {"\x1b[18~", scan(f(7))}, {"\x1b[19~", scan(f(8))},
    {"\x1b[20~", scan(f(9))}, {"\x1b[21~", scan(f(10))}, {"\x1b[23~", scan(keys::F11)},
    {"\x1b[24~", scan(keys::F12)},
    // Shift, Ctrl and Alt with F1 to F12 as xterm, tmux and VTE send them:
    // modifier 2 is Shift, 5 Ctrl, 3 Alt.
    {"\x1b[1;2P", scan(shiftF(1))}, {"\x1b[1;2Q", scan(shiftF(2))}, {"\x1b[1;2R", scan(shiftF(3))},
    {"\x1b[1;2S", scan(shiftF(4))}, {"\x1b[15;2~", scan(shiftF(5))}, {"\x1b[17;2~", scan(shiftF(6))},
    {"\x1b[18;2~", scan(shiftF(7))}, {"\x1b[19;2~", scan(shiftF(8))}, {"\x1b[20;2~", scan(shiftF(9))},
    {"\x1b[21;2~", scan(shiftF(10))}, {"\x1b[23;2~", scan(ShiftF11)}, {"\x1b[24;2~", scan(ShiftF12)},
    {"\x1b[1;5P", scan(ctrlF(1))}, {"\x1b[1;5Q", scan(ctrlF(2))}, {"\x1b[1;5R", scan(ctrlF(3))},
    {"\x1b[1;5S", scan(ctrlF(4))}, {"\x1b[15;5~", scan(ctrlF(5))}, {"\x1b[17;5~", scan(ctrlF(6))},
    {"\x1b[18;5~", scan(ctrlF(7))}, {"\x1b[19;5~", scan(ctrlF(8))}, {"\x1b[20;5~", scan(ctrlF(9))},
    {"\x1b[21;5~", scan(ctrlF(10))}, {"\x1b[23;5~", scan(CtrlF11)}, {"\x1b[24;5~", scan(CtrlF12)},
    {"\x1b[1;3P", scan(altF(1))}, {"\x1b[1;3Q", scan(altF(2))}, {"\x1b[1;3R", scan(altF(3))},
    {"\x1b[1;3S", scan(altF(4))}, {"\x1b[15;3~", scan(altF(5))}, {"\x1b[17;3~", scan(altF(6))},
    {"\x1b[18;3~", scan(altF(7))}, {"\x1b[19;3~", scan(altF(8))}, {"\x1b[20;3~", scan(altF(9))},
    {"\x1b[21;3~", scan(altF(10))}, {"\x1b[23;3~", scan(AltF11)}, {"\x1b[24;3~", scan(AltF12)},
    // Older VTE and Konsole put the modifier after SS3.
    {"\x1bO2P", scan(shiftF(1))}, {"\x1bO2Q", scan(shiftF(2))}, {"\x1bO2R", scan(shiftF(3))},
    {"\x1bO2S", scan(shiftF(4))},
    {"\x1bO5P", scan(ctrlF(1))}, {"\x1bO5Q", scan(ctrlF(2))}, {"\x1bO5R", scan(ctrlF(3))},
    {"\x1bO5S", scan(ctrlF(4))},
    {"\x1bO3P", scan(altF(1))}, {"\x1bO3Q", scan(altF(2))}, {"\x1bO3R", scan(altF(3))},
    {"\x1bO3S", scan(altF(4))},
    // rxvt, screen and the Linux console: Shift+F1 and F2 are F11 and F12,
    // Shift+F3 to F10 have codes of their own.
    {"\x1b[25~", scan(shiftF(3))}, {"\x1b[26~", scan(shiftF(4))}, {"\x1b[28~", scan(shiftF(5))},
    {"\x1b[29~", scan(shiftF(6))}, {"\x1b[31~", scan(shiftF(7))}, {"\x1b[32~", scan(shiftF(8))},
    {"\x1b[33~", scan(shiftF(9))}, {"\x1b[34~", scan(shiftF(10))},
};

}  // namespace

std::span<const KeySequence> knownKeySequences() { return Sequences; }

const std::vector<TerminfoKey>& terminfoKeys() {
    static const std::vector<TerminfoKey> list = [] {
        std::vector<TerminfoKey> keys;
        for (const auto& [name, key] : keytable::TerminfoNamedKeys) keys.push_back({std::string(name), key});
        for (const keytable::FunctionKeyRun& run : keytable::FunctionKeys) {
            for (std::size_t i = 0; i < run.codes.size(); ++i) {
                keys.push_back({"kf" + std::to_string(run.first + static_cast<int>(i)), scan(run.codes[i])});
            }
        }
        return keys;
    }();
    return list;
}

std::optional<PcKey> keyForSequence(std::string_view bytes) {
    for (const KeySequence& sequence : Sequences) {
        if (sequence.bytes == bytes) return sequence.key;
    }
    return std::nullopt;
}

}  // namespace voska
