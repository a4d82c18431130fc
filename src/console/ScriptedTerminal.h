#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "console/Terminal.h"

namespace voska {

// Thrown when the program waits for a key and the script has none left, so
// that a test (or a random session) ends instead of waiting forever.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

// A terminal for tests: replays queued keys and keeps the last screen shown.
class ScriptedTerminal : public Terminal {
public:
    // Queues keys that arrive while the program waits for them: each byte a
    // code page 437 character (Enter 13, Backspace 8 and Esc 27 are those
    // keys, other bytes below 32 control keys).
    void type(std::string_view text);
    // Queues UTF-8 text as a terminal in a UTF-8 locale sends it: each
    // character with its bytes, "\r", "\b" and "\x1b" as their keys.
    void typeUtf8(std::string_view text);
    // A key as given; a character key that carries no bytes is typed as
    // the code page 437 character of its code.
    void press(PcKey key);
    void pressExtended(std::uint8_t scanCode) { press(PcKey{scanCode, true}); }
    // Runs the action when the program asks for the key after those queued
    // so far: to change the world (the image file) in the middle of a session.
    void then(std::function<void()> action);
    // Queues keys that are already waiting before the program's next prompt;
    // a prompt discards them, a key loop reads them.
    void typeAhead(std::string_view text);

    void show(const Screen& screen, int row, int column) override;
    std::optional<PcKey> readKey(int timeoutMs) override;
    void discardTypeAhead() override;

    bool exhausted() const { return keys_.empty(); }
    const Screen& shown() const { return shown_; }
    int shownRow() const { return shownRow_; }
    int shownColumn() const { return shownColumn_; }
    int showCount() const { return showCount_; }

private:
    struct ScriptKey {
        PcKey key;
        bool typedAhead;
        std::function<void()> action = {};
    };
    void runActions();
    std::deque<ScriptKey> keys_;
    Screen shown_;
    int shownRow_ = 0;
    int shownColumn_ = 0;
    int showCount_ = 0;
};

}  // namespace voska
