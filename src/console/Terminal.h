#pragma once

#include <optional>

#include "console/Key.h"
#include "console/Screen.h"

namespace voska {

// What the console needs from the real terminal. The console keeps the
// screen; the terminal only shows it and delivers keys.
class Terminal {
public:
    virtual ~Terminal() = default;

    // Makes the terminal show this screen with the visible cursor at
    // (row, column), as one update. Called only when the program is about to
    // wait for the user.
    virtual void show(const Screen& screen, int row, int column) = 0;

    // The next key. timeoutMs 0 never waits; a negative timeout waits until a
    // key arrives, blocking (an idle program uses no CPU).
    virtual std::optional<PcKey> readKey(int timeoutMs) = 0;

    // Drops keys typed ahead of a prompt.
    virtual void discardTypeAhead() = 0;
};

}  // namespace voska
