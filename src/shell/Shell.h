#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/EntryHistory.h"
#include "editors/Editors.h"

namespace voska {

using Editor = void (*)(Console&, std::string, EntryHistory&);

// One line of the main menu: its key, row and text, and the editor it calls.
struct MenuEntry {
    char key;
    int row;
    std::string_view line;
    Editor editor;
};

// The editors of the main menu, in its order; the menu reads its keys and
// rows from here.
inline constexpr auto MenuEntries = std::to_array<MenuEntry>({
    {'a', 3, "(a)  Aircraft", AC},
    {'b', 4, "(b)  Luftwaffe Units", LWAG},
    {'c', 5, "(c)  VOSKA Units", USAG},
    {'d', 6, "(d)  Targets", TARGET},
    {'e', 7, "(e)  Factory Defense", FD},
    {'f', 8, "(f)  Factory Optimum Levels", FO},
    {'g', 9, "(g)  Factory Rebuild Rates", FR},
    {'h', 10, "(h)  Dates and Weather", MISC},
});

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
