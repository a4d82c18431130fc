#pragma once

#include <memory>
#include <stdexcept>

#include "console/Terminal.h"

namespace voska {

// Thrown when the console cannot be used (the program has none, or it has
// gone).
struct ConsoleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The Windows console. Draws on a screen buffer of its own, so that the
// user's console comes back as it was on every way out (see ConsoleRescue);
// waits for keys in the kernel, never polling.
class Win32Terminal : public Terminal {
public:
    Win32Terminal();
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
