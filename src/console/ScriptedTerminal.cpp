/*
 * Plays a scripted queue of keys and actions in place of a terminal, and keeps the last screen
 * shown with its cursor position and a count. The typing methods and then() append to the one
 * queue, while readKey and discardTypeAhead take from its front. Both first run the actions
 * waiting there, so an action runs only once the keys scripted before it are gone.
 */
#include "console/ScriptedTerminal.h"

#include <algorithm>

#include "text/Cp437.h"
#include "text/Utf8.h"

namespace voska {

namespace {

// Codes below 0x20 carry no typed bytes, so 13 is Enter and not text.
PcKey keyOfByte(std::uint8_t byte) {
    PcKey key{byte, false};
    if (byte >= 0x20) {
        std::string utf8;
        appendUtf8(utf8, cp437ToUnicode(byte));
        key.typed = TypedBytes::of(utf8);
    }
    return key;
}

}  // namespace

void ScriptedTerminal::type(std::string_view text) {
    for (char c : text) keys_.push_back({keyOfByte(static_cast<std::uint8_t>(c)), false});
}

void ScriptedTerminal::typeUtf8(std::string_view text) {
    while (!text.empty()) {
        const auto decoded = decodeUtf8(text);
        // Bytes that do not decode are taken one at a time, so the loop still advances.
        const std::size_t length = decoded ? decoded->second : 1;
        const std::string_view bytes = text.substr(0, length);
        text.remove_prefix(length);
        if (decoded && decoded->first < 0x20) {
            keys_.push_back({PcKey{static_cast<std::uint8_t>(decoded->first), false}, false});
            continue;
        }
        // Code 0 where code page 437 lacks the character (or the bytes are
        // none): the key still carries them.
        const auto code = decoded ? unicodeToCp437(decoded->first).value_or(0) : std::uint8_t{0};
        keys_.push_back({PcKey{code, false, TypedBytes::of(bytes)}, false});
    }
}

// A character key without its bytes is typed as the code page 437
// character of its code, as type() does.
void ScriptedTerminal::press(PcKey key) {
    if (!key.extended && key.typed.empty()) key = keyOfByte(key.code);
    keys_.push_back({key, false});
}

void ScriptedTerminal::typeAhead(std::string_view text) {
    for (char c : text) keys_.push_back({keyOfByte(static_cast<std::uint8_t>(c)), true});
}

void ScriptedTerminal::show(const Screen& screen, int row, int column) {
    shown_ = screen;
    shownRow_ = row;
    shownColumn_ = column;
    ++showCount_;
}

void ScriptedTerminal::then(std::function<void()> action) { keys_.push_back({PcKey{}, false, std::move(action)}); }

void ScriptedTerminal::runActions() {
    while (!keys_.empty() && keys_.front().action) {
        // Taken off the queue before the call, so an action that reads keys does not meet itself
        // again.
        const auto action = std::move(keys_.front().action);
        keys_.pop_front();
        action();
    }
}

std::optional<PcKey> ScriptedTerminal::readKey(int timeoutMs) {
    runActions();
    if (keys_.empty()) {
        // A poll may find nothing, but any other wait on an exhausted script could never end.
        if (timeoutMs == 0) return std::nullopt;
        throw ScriptExhausted();
    }
    const PcKey key = keys_.front().key;
    keys_.pop_front();
    return key;
}

void ScriptedTerminal::discardTypeAhead() {
    // A waiting action is not marked typedAhead and would stop the loop below at once.
    runActions();
    while (!keys_.empty() && keys_.front().typedAhead) keys_.pop_front();
}

}  // namespace voska
