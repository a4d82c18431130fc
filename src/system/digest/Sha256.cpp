/*
 * Writes each byte's high half first, so 0x0A becomes "0a"; the one-step form hashes with
 * whichever sha256 the program is linked with.
 */
#include "system/digest/Sha256.h"

namespace voska {

std::string hexText(const Sha256Digest& digest) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0x0F]);
    }
    return text;
}

std::string sha256Hex(std::string_view bytes) { return hexText(sha256(bytes)); }

}  // namespace voska
