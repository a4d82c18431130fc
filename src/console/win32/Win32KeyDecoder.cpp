#include "console/win32/Win32KeyDecoder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "text/Cp437.h"
#include "text/Utf8.h"

namespace voska {

namespace {

constexpr DWORD AltKeys = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD CtrlKeys = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

// The PC codes of F11 and F12 with their modifiers, as KeyTable delivers them.
constexpr std::uint8_t ShiftF11 = 135;
constexpr std::uint8_t CtrlF11 = 137;
constexpr std::uint8_t AltF11 = 139;

struct NavigationKey {
    WORD virtualKey;
    std::uint8_t code;
};

// The cursor block and the keypad without Num Lock give the same keys.
constexpr NavigationKey NavigationKeys[] = {
    {VK_UP, keys::Up},     {VK_DOWN, keys::Down}, {VK_LEFT, keys::Left},   {VK_RIGHT, keys::Right},
    {VK_HOME, keys::Home}, {VK_END, keys::End},   {VK_PRIOR, keys::PgUp},  {VK_NEXT, keys::PgDn},
    {VK_INSERT, keys::Ins}, {VK_DELETE, keys::Del},
};

// F1-F10 with Alt, Ctrl or Shift (the first of these that is down), and
// F11, F12 likewise.
std::optional<PcKey> functionKey(WORD virtualKey, DWORD state) {
    const bool alt = (state & AltKeys) != 0;
    const bool ctrl = (state & CtrlKeys) != 0;
    const bool shift = (state & SHIFT_PRESSED) != 0;
    if (virtualKey >= VK_F1 && virtualKey <= VK_F10) {
        const int n = virtualKey - VK_F1 + 1;
        const std::uint8_t code = alt ? keys::altF(n) : ctrl ? keys::ctrlF(n) : shift ? keys::shiftF(n) : keys::f(n);
        return PcKey{code, true};
    }
    if (virtualKey == VK_F11 || virtualKey == VK_F12) {
        const auto step = static_cast<std::uint8_t>(virtualKey - VK_F11);
        const std::uint8_t base = alt ? AltF11 : ctrl ? CtrlF11 : shift ? ShiftF11 : keys::F11;
        return PcKey{static_cast<std::uint8_t>(base + step), true};
    }
    return std::nullopt;
}

// The character a key of the letter or digit row stands for, for its Alt
// scan code; 0 for other keys.
char altKeyCharacter(WORD virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return static_cast<char>(virtualKey);
    }
    if (virtualKey == VK_OEM_MINUS) return '-';
    if (virtualKey == VK_OEM_PLUS) return '=';
    return 0;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void Win32KeyDecoder::feed(const KEY_EVENT_RECORD& event) {
    const std::optional<PcKey> key = keyOf(event);
    if (!key) return;
    // A held key may arrive as one event with a count.
    const int times = std::clamp<int>(event.wRepeatCount, 1, 64);
    for (int i = 0; i < times; ++i) ready_.push_back(*key);
}

std::optional<PcKey> Win32KeyDecoder::next() {
    if (ready_.empty()) return std::nullopt;
    const PcKey key = ready_.front();
    ready_.pop_front();
    return key;
}

void Win32KeyDecoder::clear() {
    ready_.clear();
    highSurrogate_ = 0;
}

std::optional<PcKey> Win32KeyDecoder::keyOf(const KEY_EVENT_RECORD& event) {
    const WORD virtualKey = event.wVirtualKeyCode;
    const DWORD state = event.dwControlKeyState;
    const auto unit = static_cast<char16_t>(event.uChar.UnicodeChar);
    // A character typed as Alt and keypad digits comes as Alt is let go.
    if (!event.bKeyDown) {
        if (virtualKey == VK_MENU && unit != 0) return characterKey(unit);
        return std::nullopt;
    }

    const bool alt = (state & AltKeys) != 0;
    const bool ctrl = (state & CtrlKeys) != 0;
    if (virtualKey == VK_ESCAPE) return PcKey{keys::Esc, false};
    if (virtualKey == VK_RETURN) return PcKey{keys::Enter, false};
    // Alt+Backspace undoes; wine reports it with Ctrl down as well.
    if (virtualKey == VK_BACK) return alt ? PcKey{keys::Undo, true} : PcKey{keys::Backspace, false};
    // Ctrl+Z and Ctrl+Y, as Windows programs have them, are the undo and
    // redo keys, not the control characters 26 and 25.
    if (ctrl && !alt && (unit == 0x1A || (unit == 0 && virtualKey == 'Z'))) return PcKey{keys::Undo, true};
    if (ctrl && !alt && (unit == 0x19 || (unit == 0 && virtualKey == 'Y'))) return PcKey{keys::Redo, true};
    if (const auto key = functionKey(virtualKey, state)) return key;
    for (const NavigationKey& navigation : NavigationKeys) {
        if (navigation.virtualKey != virtualKey) continue;
        // With Ctrl or Alt these have no PC code the terminal backends share.
        if ((state & (AltKeys | CtrlKeys)) != 0) return std::nullopt;
        return PcKey{navigation.code, true};
    }

    if (alt && !ctrl) {
        const std::uint8_t code = keys::altScanCode(altKeyCharacter(virtualKey));
        return code != 0 ? std::optional(PcKey{code, true}) : std::nullopt;
    }

    if (unit == 0) return std::nullopt;
    if (isHighSurrogate(unit)) {
        highSurrogate_ = unit;
        return std::nullopt;
    }
    if (isLowSurrogate(unit)) {
        const char16_t high = std::exchange(highSurrogate_, 0);
        if (high == 0) return std::nullopt;
        return characterKey(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00));
    }
    highSurrogate_ = 0;
    return characterKey(unit);
}

std::optional<PcKey> Win32KeyDecoder::characterKey(char32_t ch) const {
    if (ch == '\r' || ch == '\n') return PcKey{keys::Enter, false};
    if (ch == 127 || ch == 8) return PcKey{keys::Backspace, false};
    if (ch < 0x20) return PcKey{static_cast<std::uint8_t>(ch), false};
    std::string bytes;
    appendUtf8(bytes, ch);
    return PcKey{unicodeToCp437(ch).value_or(0), false, TypedBytes::of(bytes)};
}

}  // namespace voska
