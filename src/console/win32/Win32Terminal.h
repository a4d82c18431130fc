#pragma once

#include <memory>

#include "console/Terminal.h"
#include "console/win32/ConsoleHost.h"

namespace voska {

// The Windows console. Draws on a screen buffer of its own, so that the
// user's console comes back as it was on every way out (see ConsoleRescue);
// waits for keys in the kernel, never polling.
//
// The window's size is read at every key wait and after every console
// event, since a console need not report a window that changes inside its
// buffer. The buffer is kept at least 80 x 25, so that the window can
// always grow to the screen, and no larger than a window that holds the
// screen, so that no scroll bar takes the screen out of view. Below 80 x 25
// the size notice shows; back at 80 x 25 the screen is drawn again.
class Win32Terminal : public Terminal {
public:
    struct Options {
        // The program has the console to itself (it was started by a
        // double-click): a window smaller than the screen is asked to grow.
        bool ownsConsole = false;
    };

    // On the program's console; throws ConsoleError when it has none.
    explicit Win32Terminal(Options options);
    // On the console given (the tests' own).
    Win32Terminal(std::unique_ptr<ConsoleHost> host, Options options);
    ~Win32Terminal() override;
    Win32Terminal(const Win32Terminal&) = delete;
    Win32Terminal& operator=(const Win32Terminal&) = delete;

    void show(const Screen& screen, int row, int column) override;
    std::optional<PcKey> readKey(int timeoutMs) override;
    void discardTypeAhead() override;

    // Gives the user's screen buffer back and writes the screen's text (its
    // rows up to the last one that is not blank) there in white, then puts
    // the colour back: the closing line stays visible after the program.
    void finish(const Screen& finalScreen);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace voska
