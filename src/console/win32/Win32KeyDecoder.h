#pragma once

#include <windows.h>

#include <deque>
#include <optional>

#include "console/Key.h"

namespace voska {

// Turns the console's key events into PC keys. Pure: events in, keys out,
// so tests feed it records of their own.
// - Cursor, editing and function keys go by their virtual key, whatever
//   character the console puts beside them (some deliver Esc with 0).
// - Alt with a letter or a key of the digit row is that key's Alt scan code.
// - Ctrl+Z and Alt+Backspace are the undo key, Ctrl+Y the redo key (those
//   of Alt+U and Alt+E).
// - A character typed with Ctrl and Alt down is that character: AltGr is
//   Ctrl+Alt, and it is how many layouts type \, @, { and }.
// - A typed character carries its UTF-8 bytes; one outside the BMP comes as
//   two events, its surrogates, and is joined here.
class Win32KeyDecoder {
public:
    // Takes one event; the keys it gives (repeats included) wait in next().
    void feed(const KEY_EVENT_RECORD& event);
    std::optional<PcKey> next();
    // Drops the keys waiting and half a surrogate pair.
    void clear();

private:
    std::optional<PcKey> keyOf(const KEY_EVENT_RECORD& event);
    std::optional<PcKey> characterKey(char32_t ch) const;

    std::deque<PcKey> ready_;
    char16_t highSurrogate_ = 0;
};

}  // namespace voska
