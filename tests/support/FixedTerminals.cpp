#include "support/FixedTerminals.h"

namespace voska::test {

namespace {

// What the xterm, linux, screen and ansi entries share (ECMA-48 moves).
TerminalCaps ecma48Moves() {
    TerminalCaps caps;
    caps[Cap::Cup] = "\x1b[%i%p1%d;%p2%dH";
    caps[Cap::Hpa] = "\x1b[%i%p1%dG";
    caps[Cap::Vpa] = "\x1b[%i%p1%dd";
    caps[Cap::Cuf] = "\x1b[%p1%dC";
    caps[Cap::Cub] = "\x1b[%p1%dD";
    caps[Cap::Cud] = "\x1b[%p1%dB";
    caps[Cap::Cuu] = "\x1b[%p1%dA";
    caps[Cap::Home] = "\x1b[H";
    caps[Cap::Cr] = "\r";
    caps[Cap::Cuf1] = "\x1b[C";
    caps[Cap::Cub1] = "\b";
    caps[Cap::Cud1] = "\n";
    caps[Cap::Cuu1] = "\x1b[A";
    caps[Cap::El] = "\x1b[K";
    caps[Cap::Bold] = "\x1b[1m";
    caps[Cap::Rev] = "\x1b[7m";
    caps[Cap::Op] = "\x1b[39;49m";
    caps[Cap::Smkx] = "\x1b[?1h\x1b=";
    caps[Cap::Rmkx] = "\x1b[?1l\x1b>";
    caps.autoMargins = true;
    caps.eatNewlineGlitch = true;
    return caps;
}

constexpr const char* Setaf256 = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
constexpr const char* Setab256 = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";

}  // namespace

TerminalCaps xterm256Caps() {
    TerminalCaps caps = ecma48Moves();
    caps[Cap::Ech] = "\x1b[%p1%dX";
    caps[Cap::Setaf] = Setaf256;
    caps[Cap::Setab] = Setab256;
    caps[Cap::Clear] = "\x1b[H\x1b[2J";
    caps[Cap::Sgr0] = "\x1b(B\x1b[m";
    caps[Cap::Smcup] = "\x1b[?1049h\x1b[22;0;0t";
    caps[Cap::Rmcup] = "\x1b[?1049l\x1b[23;0;0t";
    caps[Cap::Cnorm] = "\x1b[?12l\x1b[?25h";
    caps.backColorErase = true;
    caps.depth = ColorDepth::Sixteen;
    return caps;
}

TerminalCaps linuxCaps() {
    TerminalCaps caps = ecma48Moves();
    caps[Cap::Ech] = "\x1b[%p1%dX";
    caps[Cap::Setaf] = "\x1b[3%p1%dm";
    caps[Cap::Setab] = "\x1b[4%p1%dm";
    caps[Cap::Clear] = "\x1b[H\x1b[J";
    caps[Cap::Sgr0] = "\x1b[m\x0f";
    caps[Cap::Smkx] = "";  // the console's entry has no keypad mode
    caps[Cap::Rmkx] = "";
    caps[Cap::Cnorm] = "\x1b[?25h\x1b[?0c";
    caps.backColorErase = true;
    caps.depth = ColorDepth::Eight;
    return caps;
}

TerminalCaps screen256Caps() {
    TerminalCaps caps = screenCaps();
    caps[Cap::Setaf] = Setaf256;
    caps[Cap::Setab] = Setab256;
    caps.depth = ColorDepth::Sixteen;
    return caps;
}

TerminalCaps screenCaps() {
    TerminalCaps caps = ecma48Moves();
    caps[Cap::Cuu1] = "\x1bM";
    caps[Cap::Setaf] = "\x1b[3%p1%dm";
    caps[Cap::Setab] = "\x1b[4%p1%dm";
    caps[Cap::Clear] = "\x1b[H\x1b[J";
    caps[Cap::Sgr0] = "\x1b[m\x0f";
    caps[Cap::Smcup] = "\x1b[?1049h";
    caps[Cap::Rmcup] = "\x1b[?1049l";
    caps[Cap::Cnorm] = "\x1b[34h\x1b[?25h";
    caps.depth = ColorDepth::Eight;
    return caps;
}

TerminalCaps vt100Caps() {
    TerminalCaps caps;
    caps[Cap::Cup] = "\x1b[%i%p1%d;%p2%dH";
    caps[Cap::Cuf] = "\x1b[%p1%dC";
    caps[Cap::Cub] = "\x1b[%p1%dD";
    caps[Cap::Cud] = "\x1b[%p1%dB";
    caps[Cap::Cuu] = "\x1b[%p1%dA";
    caps[Cap::Home] = "\x1b[H";
    caps[Cap::Cr] = "\r";
    caps[Cap::Cuf1] = "\x1b[C";
    caps[Cap::Cub1] = "\b";
    caps[Cap::Cud1] = "\n";
    caps[Cap::Cuu1] = "\x1b[A";
    caps[Cap::El] = "\x1b[K";
    caps[Cap::Clear] = "\x1b[H\x1b[J";
    caps[Cap::Sgr0] = "\x1b[m\x0f";
    caps[Cap::Bold] = "\x1b[1m";
    caps[Cap::Rev] = "\x1b[7m";
    caps[Cap::Smkx] = "\x1b[?1h\x1b=";
    caps[Cap::Rmkx] = "\x1b[?1l\x1b>";
    caps.autoMargins = true;
    caps.eatNewlineGlitch = true;
    caps.depth = ColorDepth::None;
    return caps;
}

TerminalCaps ansiCaps() {
    TerminalCaps caps = ecma48Moves();
    caps[Cap::Ech] = "\x1b[%p1%dX";
    caps[Cap::Setaf] = "\x1b[3%p1%dm";
    caps[Cap::Setab] = "\x1b[4%p1%dm";
    caps[Cap::Cub1] = "\x1b[D";
    caps[Cap::Cud1] = "\x1b[B";
    caps[Cap::Clear] = "\x1b[H\x1b[J";
    caps[Cap::Sgr0] = "\x1b[0;10m";
    caps[Cap::Smkx] = "";  // no keypad mode
    caps[Cap::Rmkx] = "";
    caps[Cap::Ich] = "\x1b[%p1%d@";
    caps.eatNewlineGlitch = false;
    caps.depth = ColorDepth::Eight;
    return caps;
}

std::vector<FixedTerminal> fixedTerminals() {
    return {{"xterm-256color", xterm256Caps()},
            {"linux", linuxCaps()},
            {"screen-256color", screen256Caps()},
            {"screen", screenCaps()},
            {"vt100", vt100Caps()},
            {"ansi", ansiCaps()}};
}

}  // namespace voska::test
