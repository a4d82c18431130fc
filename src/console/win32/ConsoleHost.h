#pragma once

#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/win32/ConsoleCells.h"

namespace voska {

// Thrown when the console cannot be used (the program has none, or it has
// gone).
struct ConsoleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The visible part of a screen buffer (its origin and size in cells) and
// the size of the whole buffer.
struct ConsoleWindow {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int bufferWidth = 0;
    int bufferHeight = 0;
    bool operator==(const ConsoleWindow&) const = default;
};

// The console operations Win32Terminal works through: on the program's
// console (SystemConsole), or on a fake one in the tests, so that what the
// terminal does as the window grows and shrinks can be tested without a
// console host. Sizes and positions are in cells of the terminal's own
// screen buffer.
class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;

    virtual std::optional<ConsoleWindow> window() = 0;
    // The largest window the console can show (for its font and display).
    virtual COORD largestWindow() = 0;
    // As SetConsoleScreenBufferSize and SetConsoleWindowInfo (absolute
    // cells): false when the console refuses.
    virtual bool setBufferSize(int width, int height) = 0;
    virtual bool setWindow(int left, int top, int width, int height) = 0;

    // The screen's cells with their top left cell at (left, top).
    virtual void writeCells(const ConsoleCellArray& cells, int left, int top) = 0;
    // Every cell of the buffer blank, grey on black.
    virtual void clear() = 0;
    virtual void writeText(const std::wstring& text, int left, int top) = 0;
    virtual void setCursor(int left, int top) = 0;

    // Blocks until the console has input or timeoutMs (INFINITE for no
    // limit) has passed: true when there is input to read. Throws
    // ConsoleError when the console has gone.
    virtual bool waitForInput(DWORD timeoutMs) = 0;
    // The input records waiting (some at least, once waitForInput said so).
    virtual std::vector<INPUT_RECORD> readInput() = 0;
    virtual void discardInput() = 0;

    // Gives the user's screen buffer and input mode back, and writes the
    // closing text there in white; then the user's colour again.
    virtual void restoreUser() = 0;
    virtual void writeClosing(const std::wstring& text) = 0;
};

}  // namespace voska
