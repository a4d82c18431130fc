#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/TerminalColors.h"

namespace voska {

// The terminfo string capabilities the console layer uses: one row each,
// its terminfo name beside what it is for. Adding a capability is one row
// here; the backend reads every row from terminfo.
struct CapRow {
    std::string_view name;
    std::string_view use;
};
inline constexpr std::array CapRows = {
    CapRow{"cup", "cursor to (row, column), parameterised"},
    CapRow{"hpa", "cursor to a column, parameterised"},
    CapRow{"vpa", "cursor to a row, parameterised"},
    CapRow{"cuf", "cursor right n, parameterised"},
    CapRow{"cub", "cursor left n, parameterised"},
    CapRow{"cud", "cursor down n, parameterised"},
    CapRow{"cuu", "cursor up n, parameterised"},
    CapRow{"ech", "erase n characters, parameterised"},
    CapRow{"setaf", "foreground colour, parameterised"},
    CapRow{"setab", "background colour, parameterised"},
    CapRow{"home", "cursor to the top left"},
    CapRow{"cr", "carriage return"},
    CapRow{"cuf1", "cursor right one"},
    CapRow{"cub1", "cursor left one"},
    CapRow{"cud1", "cursor down one"},
    CapRow{"cuu1", "cursor up one"},
    CapRow{"el", "erase to the end of the line"},
    CapRow{"clear", "clear the screen, cursor home"},
    CapRow{"sgr0", "all attributes off"},
    CapRow{"op", "the terminal's own colours"},
    CapRow{"bold", "bold"},
    CapRow{"rev", "reverse video"},
    CapRow{"smcup", "enter the alternate screen"},
    CapRow{"rmcup", "leave it"},
    CapRow{"smkx", "keypad transmit mode on"},
    CapRow{"rmkx", "and off"},
    CapRow{"cnorm", "cursor visible"},
    // For the bottom-right cell of a terminal that scrolls when it is
    // written: automatic margins off and on again, or inserting before it.
    CapRow{"rmam", "automatic margins off"},
    CapRow{"smam", "automatic margins on"},
    CapRow{"ich", "insert n blank characters, parameterised"},
    CapRow{"ich1", "insert one blank character"},
    CapRow{"smir", "enter insert mode"},
    CapRow{"rmir", "leave insert mode"},
};

consteval bool capNamesAreUnique() {
    for (std::size_t i = 0; i < CapRows.size(); ++i) {
        for (std::size_t j = i + 1; j < CapRows.size(); ++j) {
            if (CapRows[i].name == CapRows[j].name) return false;
        }
    }
    return true;
}
static_assert(capNamesAreUnique(), "a capability has two rows in CapRows");

// A capability by its terminfo name, found in CapRows as the code compiles:
// Cap("setaf"). A name without a row does not compile (the lookup throws in
// a constant expression), so a capability can never be missing from the
// table at run time.
class Cap {
public:
    static constexpr std::size_t Count = CapRows.size();

    consteval Cap(std::string_view name) : index_(indexOf(name)) {}
    template <std::size_t N>
    consteval Cap(const char (&name)[N]) : Cap(std::string_view(name, N - 1)) {}

    constexpr std::size_t index() const { return index_; }
    constexpr std::string_view name() const { return CapRows[index_].name; }

private:
    static consteval std::size_t indexOf(std::string_view name) {
        for (std::size_t i = 0; i < CapRows.size(); ++i) {
            if (CapRows[i].name == name) return i;
        }
        throw "no row in CapRows has this terminfo name";
    }
    std::size_t index_;
};

// What the writer and the backend know of the terminal: a plain value,
// filled from terminfo by the backend and from fixed sets in tests.
struct TerminalCaps {
    // The capabilities as terminfo gives them: parameterised ones still
    // unexpanded, padding ("$<5>") removed; empty when the entry lacks one.
    std::array<std::string, Cap::Count> strings{};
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

    const std::string& operator[](Cap cap) const { return strings[cap.index()]; }
    std::string& operator[](Cap cap) { return strings[cap.index()]; }
};

}  // namespace voska
