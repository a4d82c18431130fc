#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "console/Console.h"

namespace voska {

using Editor = void (*)(Console&, std::string);

// One line of the main menu: its key, row and text, and the editor it calls.
struct MenuEntry {
    char key;
    int row;
    std::string_view line;
    Editor editor;
};

extern const std::span<const MenuEntry> MenuEntries;

inline constexpr std::string_view CreditLine = "An editor for the air-war scenario image";
inline constexpr std::string_view ContactLine = "Problems? See the README for help.";

// The title, the file prompt and the main menu until the user quits; the
// closing line is left on the screen. Returns the exit status.
int runShell(Console& console, std::span<const MenuEntry> entries = MenuEntries);

}  // namespace voska
