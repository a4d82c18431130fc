#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace voska {

// SHA-256 (FIPS 180-4) of a run of bytes, from the system's well-kept
// implementation: nettle on Linux, BCrypt on Windows. A mod names the image
// it was made on by this digest of the image's whole file.
using Sha256Digest = std::array<std::uint8_t, 32>;

// Throws std::runtime_error when the system cannot compute it (BCrypt
// reports a failure; nettle has none).
Sha256Digest sha256(std::string_view bytes);

// The digest as 64 lowercase hexadecimal digits, as sha256sum prints it.
std::string hexText(const Sha256Digest& digest);
std::string sha256Hex(std::string_view bytes);

}  // namespace voska
