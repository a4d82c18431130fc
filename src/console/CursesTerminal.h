#pragma once

#include <memory>
#include <stdexcept>

#include "console/Terminal.h"

namespace voska {

// Thrown when the terminal cannot be used (no terminal, unknown TERM).
struct TerminalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The real terminal, on ncursesw. Starts curses when made; restores the
// terminal when finished, destroyed, interrupted or crashed.
class CursesTerminal : public Terminal {
public:
    CursesTerminal();
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void show(const Screen& screen, int row, int column) override;
    std::optional<PcKey> readKey(int timeoutMs) override;
    void discardTypeAhead() override;

    // Ends curses and writes the screen's text (its rows up to the last one
    // that is not blank) to the normal screen, so that the closing line
    // stays visible after the program.
    void finish(const Screen& finalScreen);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace voska
