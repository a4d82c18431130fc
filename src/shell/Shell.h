#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/KeyTable.h"
#include "editors/EntryHistory.h"
#include "editors/Editors.h"

namespace voska {

// One line of the main menu: its key, row and text, and the editor it calls.
struct MenuEntry {
    char key;
    int row;
    std::string_view line;
    const EditorScreen* editor;
};

// The editors of the main menu, in its order; the menu reads its keys and
// rows from here. A letter the menu keeps for itself (menu::isReserved) does
// not compile.
inline constexpr auto MenuEntries = std::to_array<MenuEntry>({
    {'a', 3, "(a)  Aircraft", &AircraftScreen},               // AC
    {'b', 4, "(b)  Luftwaffe Units", &LuftwaffeUnitScreen},   // LWAG
    {'c', 5, "(c)  VOSKA Units", &UsAirUnitScreen},           // USAG
    {'d', 6, "(d)  Targets", &TargetScreen},                  // TARGET
    {'e', 7, "(e)  Factory Defense", &FactoryDefenseScreen},  // FD
    {'f', 8, "(f)  Factory Optimum Levels", &FactoryOptimumScreen},  // FO
    {'g', 9, "(g)  Factory Rebuild Rates", &FactoryRebuildScreen},   // FR
    {'h', 10, "(h)  Dates and Weather", &DateWeatherScreen},  // MISC
});

namespace menu {

// The menu's own letters: "o" chooses another file, "q" quits, and so does
// "i". That "i" quits is kept as the menu has always had it: its key test
// ignores every letter above "i" but "o" and "q", and quits on what is left.
inline constexpr char OtherFile = 'o';
inline constexpr char Quit = 'q';
inline constexpr char AlsoQuits = 'i';
// Rows 18 and 19 hold the lines of "o" and "q".
inline constexpr int FirstShellRow = 18;

// The menu lower-cases a key's code whatever its extended flag, so a key
// reaches the letter of its scan code: Home is "g", Up "h", PgUp "i", Left
// "k", Right "m", End "o", Down "p", PgDn "q", Ins "r", Del "s", F7 to F10
// "a" to "d".
constexpr bool reachedByScanCode(char letter) {
    for (int code = 0; code < 256; ++code) {
        const auto scanCode = static_cast<std::uint8_t>(code);
        if (keytable::scanCodeOfAKeyAlone(scanCode) && keys::lowerCaseLetter(scanCode) == letter) return true;
    }
    return false;
}

// The first editors' letters that keys reach as well (F7 to F10 open "a" to
// "d", Home "g", Up "h"): kept, as the menu has always had them. No other
// editor may take a letter a key reaches, or the cursor keys would open it.
// Shift, Ctrl and Alt with the function keys reach letters too (Ctrl+F4 is
// "a", Alt+F2 "i", Shift+F1 "t"), and between them every letter: they are
// not counted, or no letter would be left for an editor.
inline constexpr std::string_view KeptScanLetters = "abcdgh";

constexpr bool isReserved(char letter) {
    if (letter == OtherFile || letter == Quit || letter == AlsoQuits) return true;
    return reachedByScanCode(letter) && KeptScanLetters.find(letter) == std::string_view::npos;
}

// Every entry on a lower-case letter of its own that the menu does not keep,
// shown as "(a)" on a row of its own above the shell's lines. A failure
// names what is wrong where the compiler stops.
consteval bool entriesFit(std::span<const MenuEntry> entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries[i];
        if (entry.key < 'a' || entry.key > 'z') throw "a menu key is a lower-case letter: the menu lower-cases keys";
        if (isReserved(entry.key)) throw "the menu keeps this letter: i, o, q, or one a key reaches alone";
        if (entry.line.size() < 3 || entry.line[0] != '(' || entry.line[1] != entry.key || entry.line[2] != ')') {
            throw "a menu line begins with its letter, as (a)";
        }
        if (entry.row < 3 || entry.row >= FirstShellRow) throw "a menu line lies on rows 3 to 17";
        for (std::size_t j = 0; j < i; ++j) {
            if (entries[j].key == entry.key) throw "two menu entries share a letter";
            if (entries[j].row == entry.row) throw "two menu entries share a row";
        }
    }
    return true;
}

}  // namespace menu

static_assert(menu::entriesFit(MenuEntries));

inline constexpr std::string_view CreditLine = "An editor for the air-war scenario image";
inline constexpr std::string_view ContactLine = "Problems? See the README for help.";

struct ShellOptions {
    // Named on the command line: opened as if typed at the first prompt.
    std::optional<std::string> imageName;
    // How many of this run's entries can be undone at most.
    std::size_t historyBound = EntryHistory::DefaultBound;
};

// The title, the file prompt and the main menu until the user quits; the
// closing line is left on the screen. Returns the exit status.
int runShell(Console& console, std::span<const MenuEntry> entries = MenuEntries, const ShellOptions& options = {});

}  // namespace voska
