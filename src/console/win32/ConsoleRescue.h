#pragma once

#include <windows.h>

namespace voska {

// Puts the user's console back as it was (the screen buffer that was
// active, the input mode) on every way out: the ordinary one, Ctrl+C and
// Ctrl+Break (which then end the program with status 130, as on Linux),
// the window closing, an abort and a crash. Only one may exist at a time.
class ConsoleRescue {
public:
    // The console as it is now: this input and this active screen buffer.
    ConsoleRescue(HANDLE input, HANDLE activeBuffer);
    // Restores the console and removes the handlers.
    ~ConsoleRescue();
    ConsoleRescue(const ConsoleRescue&) = delete;
    ConsoleRescue& operator=(const ConsoleRescue&) = delete;

    // Restores the console now; later calls, and the handlers, do nothing.
    void restore();
};

}  // namespace voska
