#pragma once

#include <windows.h>

#include <array>

#include "console/Screen.h"

namespace voska {

using ConsoleCellArray = std::array<CHAR_INFO, static_cast<std::size_t>(Screen::Rows) * Screen::Columns>;

// The screen as console cells: each byte's code page 437 glyph in UTF-16
// (every one of them lies in the BMP), and the PC colour attribute as the
// console's own, which is the same number.
ConsoleCellArray consoleCells(const Screen& screen);

}  // namespace voska
