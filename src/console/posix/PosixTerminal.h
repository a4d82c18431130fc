#pragma once

#include <memory>

#include "console/Terminal.h"
#include "console/TerminalError.h"

namespace voska {

// The real terminal on POSIX: terminfo (libtinfo) for what the terminal can
// do, its own raw input and output, no screen library. Takes the terminal
// when made (throwing TerminalError when it cannot); gives it back as it was
// when finished, destroyed, interrupted, killed or crashed, and while
// suspended by Ctrl+Z.
class PosixTerminal : public Terminal {
public:
    PosixTerminal();
    ~PosixTerminal() override;
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    void show(const Screen& screen, int row, int column) override;
    // Throws TerminalError when the terminal has hung up.
    std::optional<PcKey> readKey(int timeoutMs) override;
    // The keys the input decoder holds, with no system call.
    std::optional<PcKey> readReceivedKey() override;
    void discardTypeAhead() override;
    // By the locale's encoding: UTF-8, or one byte a character.
    std::string glyphsOfTyped(std::string_view typed) const override;
    std::optional<char32_t> characterOfTyped(std::string_view typed) const override;

    // Gives the terminal back and writes the screen's text (its rows up to
    // the last that is not blank) in white to the normal screen, so that
    // the closing line stays visible after the program.
    void finish(const Screen& finalScreen);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace voska
