#include "console/ScriptedTerminal.h"

namespace voska {

void ScriptedTerminal::type(std::string_view text) {
    for (char c : text) keys_.push_back({PcKey{static_cast<std::uint8_t>(c), false}, false});
}

void ScriptedTerminal::press(PcKey key) { keys_.push_back({key, false}); }

void ScriptedTerminal::typeAhead(std::string_view text) {
    for (char c : text) keys_.push_back({PcKey{static_cast<std::uint8_t>(c), false}, true});
}

void ScriptedTerminal::show(const Screen& screen, int row, int column) {
    shown_ = screen;
    shownRow_ = row;
    shownColumn_ = column;
    ++showCount_;
}

std::optional<PcKey> ScriptedTerminal::readKey(int timeoutMs) {
    if (keys_.empty()) {
        if (timeoutMs == 0) return std::nullopt;
        throw ScriptExhausted();
    }
    const PcKey key = keys_.front().key;
    keys_.pop_front();
    return key;
}

void ScriptedTerminal::discardTypeAhead() {
    while (!keys_.empty() && keys_.front().typedAhead) keys_.pop_front();
}

}  // namespace voska
