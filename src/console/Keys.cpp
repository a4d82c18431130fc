#include "console/Key.h"

namespace voska::keys {

std::uint8_t altScanCode(char ch) {
    // Scan codes of the letter keys, a to z, on the PC keyboard.
    static constexpr std::uint8_t Letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    // Scan codes of Alt with the digit row 1..9, 0.
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch >= 'a' && ch <= 'z') return Letters[ch - 'a'];
    if (ch >= '1' && ch <= '9') return static_cast<std::uint8_t>(120 + (ch - '1'));
    if (ch == '0') return 129;
    if (ch == '-') return 130;
    if (ch == '=') return 131;
    return 0;
}

}  // namespace voska::keys
