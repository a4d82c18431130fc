/*
 * Builds terminal capability sets from a static table in memory. A row names the row it builds on
 * and lists just the strings that differ, and capsOf goes down that chain to its root first, then
 * lays the strings of each row over the result on the way back. The public functions look up one
 * name apiece, while fixedTerminals walks the whole table and resolves its rows the same way.
 */
#include "support/FixedTerminals.h"

#include <optional>
#include <stdexcept>
#include <string_view>

namespace voska::test {

namespace {

struct CapString {
    Cap cap;
    const char* text;  // "" where the entry lacks it
};

// One terminal's entry: the row it builds on, its strings over that row's,
// and its flags.
struct TerminalRow {
    std::string_view name;
    std::string_view base;  // "" for none
    std::vector<CapString> strings;
    // These three flags and the depth are not inherited: capsOf overwrites them from the row
    // itself, so a row has to state them even where they equal its base's.
    bool backColorErase;
    bool autoMargins;
    bool eatNewlineGlitch;
    ColorDepth depth;
};

// Prints the colour number after a fixed 3, so colour 3 gives ESC[33m. It fits 0 to 7 only: 8
// would print 38, the opening of an extended colour.
constexpr const char* Setaf8 = "\x1b[3%p1%dm";
constexpr const char* Setab8 = "\x1b[4%p1%dm";
// Chooses among three ranges: below 8 a 3 and the number, from 8 to 15 a 9 and the number less 8,
// above that 38;5; and the number. So 3 gives ESC[33m, 12 gives ESC[94m and 200 gives
// ESC[38;5;200m.
constexpr const char* Setaf256 = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
constexpr const char* Setab256 = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";

// "ecma48" is no terminal of the list: the moves the others share.
const std::vector<TerminalRow>& rows() {
    // Built on the first call and kept from then on. The order of the rows is the order of
    // fixedTerminals' list, but a base may stand after the row that uses it, as screen does after
    // screen-256color, because capsOf searches by name.
    static const std::vector<TerminalRow> table = {
        {"ecma48", "",
         {{Cap("cup"), "\x1b[%i%p1%d;%p2%dH"}, {Cap("hpa"), "\x1b[%i%p1%dG"}, {Cap("vpa"), "\x1b[%i%p1%dd"},
          {Cap("cuf"), "\x1b[%p1%dC"}, {Cap("cub"), "\x1b[%p1%dD"}, {Cap("cud"), "\x1b[%p1%dB"}, {Cap("cuu"), "\x1b[%p1%dA"},
          {Cap("home"), "\x1b[H"}, {Cap("cr"), "\r"}, {Cap("cuf1"), "\x1b[C"}, {Cap("cub1"), "\b"}, {Cap("cud1"), "\n"},
          {Cap("cuu1"), "\x1b[A"}, {Cap("el"), "\x1b[K"}, {Cap("bold"), "\x1b[1m"}, {Cap("rev"), "\x1b[7m"},
          {Cap("op"), "\x1b[39;49m"}, {Cap("smkx"), "\x1b[?1h\x1b="}, {Cap("rmkx"), "\x1b[?1l\x1b>"}},
         false, true, true, ColorDepth::None},
        {"xterm-256color", "ecma48",
         {{Cap("ech"), "\x1b[%p1%dX"}, {Cap("setaf"), Setaf256}, {Cap("setab"), Setab256}, {Cap("clear"), "\x1b[H\x1b[2J"},
          {Cap("sgr0"), "\x1b(B\x1b[m"}, {Cap("smcup"), "\x1b[?1049h\x1b[22;0;0t"},
          {Cap("rmcup"), "\x1b[?1049l\x1b[23;0;0t"}, {Cap("cnorm"), "\x1b[?12l\x1b[?25h"}},
         true, true, true, ColorDepth::Sixteen},
        // The console's entry has no keypad mode.
        {"linux", "ecma48",
         {{Cap("ech"), "\x1b[%p1%dX"}, {Cap("setaf"), Setaf8}, {Cap("setab"), Setab8}, {Cap("clear"), "\x1b[H\x1b[J"},
          {Cap("sgr0"), "\x1b[m\x0f"}, {Cap("smkx"), ""}, {Cap("rmkx"), ""}, {Cap("cnorm"), "\x1b[?25h\x1b[?0c"}},
         true, true, true, ColorDepth::Eight},
        {"screen-256color", "screen", {{Cap("setaf"), Setaf256}, {Cap("setab"), Setab256}},
         false, true, true, ColorDepth::Sixteen},
        {"screen", "ecma48",
         {{Cap("cuu1"), "\x1bM"}, {Cap("setaf"), Setaf8}, {Cap("setab"), Setab8}, {Cap("clear"), "\x1b[H\x1b[J"},
          {Cap("sgr0"), "\x1b[m\x0f"}, {Cap("smcup"), "\x1b[?1049h"}, {Cap("rmcup"), "\x1b[?1049l"},
          {Cap("cnorm"), "\x1b[34h\x1b[?25h"}},
         false, true, true, ColorDepth::Eight},
        {"vt100", "ecma48",
         {{Cap("hpa"), ""}, {Cap("vpa"), ""}, {Cap("op"), ""}, {Cap("clear"), "\x1b[H\x1b[J"}, {Cap("sgr0"), "\x1b[m\x0f"}},
         false, true, true, ColorDepth::None},
        // Scrolls when its last cell is written (am without xenl); inserts
        // characters (ich) but has no insert mode, nor a keypad mode.
        {"ansi", "ecma48",
         {{Cap("ech"), "\x1b[%p1%dX"}, {Cap("setaf"), Setaf8}, {Cap("setab"), Setab8}, {Cap("cub1"), "\x1b[D"},
          {Cap("cud1"), "\x1b[B"}, {Cap("clear"), "\x1b[H\x1b[J"}, {Cap("sgr0"), "\x1b[0;10m"}, {Cap("smkx"), ""},
          {Cap("rmkx"), ""}, {Cap("ich"), "\x1b[%p1%d@"}},
         false, true, false, ColorDepth::Eight},
    };
    return table;
}

TerminalCaps capsOf(std::string_view name) {
    for (const TerminalRow& row : rows()) {
        if (row.name != name) continue;
        // The recursion ends at a row without a base. For screen-256color it starts from ecma48,
        // adds screen's strings and last the two 256-colour ones, which replace screen's setaf and
        // setab.
        TerminalCaps caps = row.base.empty() ? TerminalCaps{} : capsOf(row.base);
        // Later strings win: screen's cuu1, ESC M, takes the place of ecma48's ESC[A. An entry
        // marked as lacking is written over the base's in the same way.
        for (const CapString& s : row.strings) caps[s.cap] = s.text;
        caps.backColorErase = row.backColorErase;
        caps.autoMargins = row.autoMargins;
        caps.eatNewlineGlitch = row.eatNewlineGlitch;
        caps.depth = row.depth;
        return caps;
    }
    // Reached for a base that names no row as well as for an unknown name, so a slip in the table
    // stops the test.
    throw std::logic_error("no fixed terminal " + std::string(name));
}

}  // namespace

TerminalCaps xterm256Caps() { return capsOf("xterm-256color"); }
TerminalCaps linuxCaps() { return capsOf("linux"); }
TerminalCaps screen256Caps() { return capsOf("screen-256color"); }
TerminalCaps screenCaps() { return capsOf("screen"); }
TerminalCaps vt100Caps() { return capsOf("vt100"); }
TerminalCaps ansiCaps() { return capsOf("ansi"); }

std::vector<FixedTerminal> fixedTerminals() {
    std::vector<FixedTerminal> list;
    for (const TerminalRow& row : rows()) {
        if (row.name != "ecma48") list.push_back({std::string(row.name), capsOf(row.name)});
    }
    return list;
}

}  // namespace voska::test
