// The console's key events as the editors' PC keys.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "console/win32/Win32KeyDecoder.h"

using namespace voska;

namespace {

constexpr DWORD Shift = SHIFT_PRESSED;
constexpr DWORD Ctrl = LEFT_CTRL_PRESSED;
constexpr DWORD Alt = LEFT_ALT_PRESSED;
// Windows reports AltGr as right Alt together with left Ctrl, so both bits are set here.
// RIGHT_ALT_PRESSED alone stands for plain Alt in the cases below.
constexpr DWORD AltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
constexpr DWORD Enhanced = ENHANCED_KEY;

// Value initialisation leaves wVirtualScanCode at 0, so a case rests on the virtual key, the
// character, the control state and the repeat count alone. The character is a single UTF-16 unit,
// which lets a case send the two halves of a surrogate pair as two events.
KEY_EVENT_RECORD down(WORD virtualKey, char16_t ch = 0, DWORD state = 0, WORD repeat = 1) {
    KEY_EVENT_RECORD event{};
    event.bKeyDown = TRUE;
    event.wRepeatCount = repeat;
    event.wVirtualKeyCode = virtualKey;
    event.uChar.UnicodeChar = static_cast<WCHAR>(ch);
    event.dwControlKeyState = state;
    return event;
}

// A release keeps its character, because letting go of Alt after keypad digits delivers the
// composed character in the release event itself.
KEY_EVENT_RECORD up(WORD virtualKey, char16_t ch = 0, DWORD state = 0) {
    KEY_EVENT_RECORD event = down(virtualKey, ch, state);
    event.bKeyDown = FALSE;
    return event;
}

// The second member tells a scan code from a character code, so scan(16) and key(16) are different
// keys although the number is the same.
PcKey scan(std::uint8_t code) { return PcKey{code, true}; }
PcKey key(std::uint8_t code) { return PcKey{code, false}; }
// The code and the bytes are given separately because they differ outside ASCII: a-umlaut is code
// 0x84 but the bytes C3 A4. Code 0 goes with text that code page 437 cannot express.
PcKey typed(std::uint8_t code, std::string_view bytes) { return PcKey{code, false, TypedBytes::of(bytes)}; }

// Each call has a decoder of its own, so half a surrogate pair left over from one case cannot
// reach the next.
std::vector<PcKey> decode(const std::vector<KEY_EVENT_RECORD>& events) {
    Win32KeyDecoder decoder;
    std::vector<PcKey> keys;
    for (const KEY_EVENT_RECORD& event : events) {
        // The queue is emptied after each event, since one event may give no key (a high
        // surrogate), one, or several (a repeat count of 3). What the decoder remembers between
        // events has to survive this draining, or a pair would never join.
        decoder.feed(event);
        while (auto k = decoder.next()) keys.push_back(*k);
    }
    return keys;
}

// The keys are compared in number and order as well as in value, so an empty list demands that the
// events give nothing at all.
struct Case {
    const char* what;
    std::vector<KEY_EVENT_RECORD> events;
    std::vector<PcKey> keys;
};

// Rows with several events feed them to one decoder in turn, so a row can test what is carried
// from one event to the next. For the character outside the BMP, D83D and DE00 join to 10000 + (3D
// << 10) + 200 = 1F600 in hexadecimal, which is F0 9F 98 80 in UTF-8: two events, one key.
const Case Cases[] = {
    // Editing keys go by their virtual key, whatever character comes with them.
    {"Esc with character 0", {down(VK_ESCAPE)}, {key(keys::Esc)}},
    {"Esc with character 27", {down(VK_ESCAPE, 27)}, {key(keys::Esc)}},
    {"Enter", {down(VK_RETURN, '\r')}, {key(keys::Enter)}},
    {"keypad Enter", {down(VK_RETURN, '\r', Enhanced)}, {key(keys::Enter)}},
    {"Ctrl+Enter", {down(VK_RETURN, '\n', Ctrl)}, {key(keys::Enter)}},
    {"Backspace", {down(VK_BACK, 8)}, {key(keys::Backspace)}},
    {"Ctrl+Backspace", {down(VK_BACK, 127, Ctrl)}, {key(keys::Backspace)}},
    {"Tab", {down(VK_TAB, 9)}, {key(9)}},
    {"Ctrl+A", {down('A', 1, Ctrl)}, {key(1)}},
    // The cursor block, and the keypad without Num Lock.
    {"cursor keys",
     {down(VK_UP, 0, Enhanced), down(VK_DOWN, 0, Enhanced), down(VK_LEFT, 0, Enhanced), down(VK_RIGHT, 0, Enhanced)},
     {scan(keys::Up), scan(keys::Down), scan(keys::Left), scan(keys::Right)}},
    {"Home End PgUp PgDn Ins Del",
     {down(VK_HOME), down(VK_END), down(VK_PRIOR), down(VK_NEXT), down(VK_INSERT), down(VK_DELETE, 0, Enhanced)},
     {scan(keys::Home), scan(keys::End), scan(keys::PgUp), scan(keys::PgDn), scan(keys::Ins), scan(keys::Del)}},
    {"Shift leaves the cursor keys as they are", {down(VK_UP, 0, Shift | Enhanced)}, {scan(keys::Up)}},
    {"Ctrl or Alt with a cursor key is no key", {down(VK_LEFT, 0, Ctrl), down(VK_HOME, 0, Alt)}, {}},
    // Function keys and their modifiers, Alt before Ctrl before Shift.
    {"F1 and F10", {down(VK_F1), down(VK_F10)}, {scan(keys::f(1)), scan(keys::f(10))}},
    {"Shift, Ctrl, Alt with F-keys",
     {down(VK_F1, 0, Shift), down(VK_F5, 0, Ctrl), down(VK_F10, 0, Alt), down(VK_F2, 0, Alt | Ctrl | Shift)},
     {scan(keys::shiftF(1)), scan(keys::ctrlF(5)), scan(keys::altF(10)), scan(keys::altF(2))}},
    {"F11 and F12", {down(VK_F11), down(VK_F12), down(VK_F12, 0, Shift), down(VK_F11, 0, Ctrl), down(VK_F11, 0, Alt)},
     {scan(keys::F11), scan(keys::F12), scan(136), scan(137), scan(139)}},
    // Alt with the letter and digit rows has scan codes of its own.
    {"Alt+X", {down(VK_MENU, 0, Alt), down('X', 'x', Alt)}, {scan(45)}},
    {"right Alt alone is Alt", {down('Q', 'q', RIGHT_ALT_PRESSED)}, {scan(16)}},
    {"Alt with the digit row", {down('1', '1', Alt), down('0', '0', Alt), down(VK_OEM_MINUS, '-', Alt),
                                down(VK_OEM_PLUS, '=', Alt)},
     {scan(120), scan(129), scan(130), scan(131)}},
    {"Alt with other keys is no key", {down(VK_OEM_COMMA, ',', Alt), down(VK_SPACE, ' ', Alt)}, {}},
    // Undo: Ctrl+Z, Alt+Backspace (wine reports Ctrl down with it), Alt+U;
    // redo: Ctrl+Y, Alt+E. The keys that share their codes keep them.
    {"Ctrl+Z, Alt+Backspace, Alt+Ctrl+Backspace, Alt+U",
     {down('Z', 26, Ctrl), down(VK_BACK, 8, Alt), down(VK_BACK, 127, Alt | Ctrl), down('U', 'u', Alt)},
     {scan(keys::Undo), scan(keys::Undo), scan(keys::Undo), scan(keys::Undo)}},
    {"Ctrl+Y and Alt+E", {down('Y', 25, Ctrl), down('E', 'e', Alt)}, {scan(keys::Redo), scan(keys::Redo)}},
    {"Ctrl+V, Ctrl+R, Ctrl+N, Alt+P", {down('V', 22, Ctrl), down('R', 18, Ctrl), down('N', 14, Ctrl), down('P', 'p', Alt)},
     {key(22), key(18), key(14), scan(25)}},
    // AltGr is Ctrl+Alt: what it types is text.
    {"AltGr+Q on a German keyboard", {down('Q', '@', AltGr)}, {typed('@', "@")}},
    {"AltGr+sharp s", {down(VK_OEM_4, '\\', AltGr)}, {typed('\\', "\\")}},
    {"AltGr+7", {down('7', '{', AltGr)}, {typed('{', "{")}},
    {"Ctrl+Alt with a key that types nothing", {down('X', 0, AltGr)}, {}},
    // Typed characters carry their UTF-8 bytes and their code page 437 code.
    {"a letter", {down('A', 'a')}, {typed('a', "a")}},
    {"a capital", {down('H', 'H', Shift)}, {typed('H', "H")}},
    {"a-umlaut", {down(VK_OEM_7, u'\u00E4')}, {typed(0x84, "\xC3\xA4")}},
    {"a glyph of code 1 is text", {down(0, u'\u263A')}, {typed(1, "\xE2\x98\xBA")}},
    {"the euro, which code page 437 lacks", {down(0, u'\u20AC')}, {typed(0, "\xE2\x82\xAC")}},
    {"a character outside the BMP", {down(0, 0xD83D), down(0, 0xDE00)}, {typed(0, "\xF0\x9F\x98\x80")}},
    {"a low surrogate alone", {down(0, 0xDE00)}, {}},
    {"a high surrogate then a letter", {down(0, 0xD83D), down('A', 'a')}, {typed('a', "a")}},
    // What is no key press.
    {"modifier keys alone", {down(VK_SHIFT, 0, Shift), down(VK_CONTROL, 0, Ctrl), down(VK_CAPITAL)}, {}},
    {"key releases", {up('A', 'a'), up(VK_ESCAPE), up(VK_RETURN, '\r')}, {}},
    {"Alt and keypad digits type as Alt is let go", {down(VK_NUMPAD0, 0, Alt), up(VK_MENU, u'\u00E9')},
     {typed(0x82, "\xC3\xA9")}},
    {"a held key with a repeat count", {down('X', 'x', 0, 3)}, {typed('x', "x"), typed('x', "x"), typed('x', "x")}},
};

TEST(Win32KeyDecoder, EventsGiveThePcKeys) {
    // EXPECT_EQ rather than ASSERT_EQ lets the remaining rows run after a failure, and the row's
    // description tells which one failed.
    for (const Case& c : Cases) EXPECT_EQ(decode(c.events), c.keys) << c.what;
}

TEST(Win32KeyDecoder, ClearDropsWaitingKeysAndHalfAPair) {
    Win32KeyDecoder decoder;
    // The repeat count of 2 leaves two keys waiting, because next() is not called before clear().
    decoder.feed(down('X', 'x', 0, 2));
    // A high surrogate gives no key yet; the decoder holds it until the next event. This is the
    // second kind of state that clear() has to drop.
    decoder.feed(down(0, 0xD83D));
    decoder.clear();
    EXPECT_EQ(decoder.next(), std::nullopt);
    // If D83D had outlived clear(), this low half would complete the pair and give a key. Alone it
    // gives none, as in the table's row for a low surrogate.
    decoder.feed(down(0, 0xDE00));
    EXPECT_EQ(decoder.next(), std::nullopt);
}

}  // namespace
