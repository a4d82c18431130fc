#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace voska {

// The bytes of one typed character in the terminal's encoding (UTF-8, or
// one byte of an 8-bit codeset), kept so that a file name is opened exactly
// as it was typed. Empty for keys that are no character: Enter, Backspace,
// Esc, control bytes, cursor and function keys.
struct TypedBytes {
    std::array<char, 4> bytes{};
    std::uint8_t length = 0;

    constexpr bool empty() const { return length == 0; }
    std::string_view view() const { return {bytes.data(), length}; }
    static TypedBytes of(std::string_view text) {
        TypedBytes typed;
        for (char c : text.substr(0, typed.bytes.size())) typed.bytes[typed.length++] = c;
        return typed;
    }
    bool operator==(const TypedBytes&) const = default;
};

// A key as the terminal delivers it: a code page 437 character, or (when
// extended) the PC keyboard scan code of a key that carries no character.
// A typed character also carries its bytes as typed: that is what tells the
// glyph U+266A (code 13) from the Enter key. A typed character that code
// page 437 lacks has code 0 and only its bytes.
struct PcKey {
    std::uint8_t code = 0;
    bool extended = false;
    TypedBytes typed{};

    // Typed text, not an editing or control key.
    constexpr bool isText() const { return !typed.empty(); }
    bool operator==(const PcKey&) const = default;
};

// The result of pollKey: an empty text when no key is waiting, otherwise one
// character, with the extended flag telling a scan code from a typed one.
struct Key {
    std::string text;
    bool extended = false;

    // The character code of the text, 0 for the empty text.
    std::uint8_t code() const { return text.empty() ? 0 : static_cast<std::uint8_t>(text[0]); }
    bool empty() const { return text.empty(); }
};

// PC codes that the program reads or the terminal backends produce.
namespace keys {
inline constexpr std::uint8_t Backspace = 8;
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t Esc = 27;

inline constexpr std::uint8_t F1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;
inline constexpr std::uint8_t PgUp = 73;
inline constexpr std::uint8_t Left = 75;
inline constexpr std::uint8_t Right = 77;
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;
inline constexpr std::uint8_t PgDn = 81;
inline constexpr std::uint8_t Ins = 82;
inline constexpr std::uint8_t Del = 83;
inline constexpr std::uint8_t ShiftF1 = 84;  // Shift+F1..F10 are 84..93
inline constexpr std::uint8_t CtrlF1 = 94;   // Ctrl+F1..F10 are 94..103
inline constexpr std::uint8_t AltF1 = 104;   // Alt+F1..F10 are 104..113
inline constexpr std::uint8_t F11 = 133;
inline constexpr std::uint8_t F12 = 134;

inline constexpr std::uint8_t f(int n) { return static_cast<std::uint8_t>(F1 + n - 1); }
inline constexpr std::uint8_t shiftF(int n) { return static_cast<std::uint8_t>(ShiftF1 + n - 1); }
inline constexpr std::uint8_t ctrlF(int n) { return static_cast<std::uint8_t>(CtrlF1 + n - 1); }
inline constexpr std::uint8_t altF(int n) { return static_cast<std::uint8_t>(AltF1 + n - 1); }

// Undo and redo as every backend delivers them, extended: the scan codes of
// Alt+U and Alt+E. Alt+Backspace comes as Undo too, and on Windows Ctrl+Z
// and Ctrl+Y as Undo and Redo. Only the extended flag tells them from
// Ctrl+V (22) and Ctrl+R (18).
inline constexpr std::uint8_t Undo = 22;
inline constexpr std::uint8_t Redo = 18;

// A to Z lower-cased; every other code, 128-255 included, stays as it is.
constexpr std::uint8_t lowerCaseLetter(std::uint8_t code) {
    return code >= 'A' && code <= 'Z' ? static_cast<std::uint8_t>(code - 'A' + 'a') : code;
}

// The PC scan code of Alt with a letter key (Alt+X is 45) or a key of the
// digit row; 0 for a character that has no Alt scan code.
constexpr std::uint8_t altScanCode(char ch) {
    // Scan codes of the letter keys, a to z, on the PC keyboard.
    constexpr std::uint8_t Letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    const auto c = static_cast<char>(lowerCaseLetter(static_cast<std::uint8_t>(ch)));
    if (c >= 'a' && c <= 'z') return Letters[c - 'a'];
    // Alt with the digit row 1..9, 0, then - and =.
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(120 + (c - '1'));
    if (c == '0') return 129;
    if (c == '-') return 130;
    if (c == '=') return 131;
    return 0;
}
static_assert(altScanCode('u') == Undo && altScanCode('e') == Redo);
}  // namespace keys

}  // namespace voska
