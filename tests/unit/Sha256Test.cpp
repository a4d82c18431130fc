// SHA-256 against the standard's test vectors (FIPS 180-4 examples and the
// NIST set), on each system's implementation.
#include <gtest/gtest.h>

#include <string>

#include "system/digest/Sha256.h"

using namespace voska;

namespace {

struct Vector {
    const char* about;
    std::string input;
    const char* digest;
};

}  // namespace

TEST(Sha256, GivesTheStandardsDigests) {
    // The lengths exercise the padding, which needs at least 9 bytes after the message. 448 bits
    // are 56 bytes, and 56 + 9 = 65 spills into a second 64-byte block. 896 bits leave 48 bytes in
    // their second block, where the padding still fits. A million bytes fill exactly 15625 blocks,
    // so the padding takes a block of its own.
    const Vector vectors[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"896 bits",
         "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmn"
         "hijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        // An image's bytes hold NULs: they are data, not an end.
        {"one NUL", std::string(1, '\0'), "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d"},
        {"a million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Vector& v : vectors) EXPECT_EQ(sha256Hex(v.input), v.digest) << v.about;
}

TEST(Sha256, WritesTheDigestAsLowercaseHex) {
    Sha256Digest digest{};
    // Gives 7, 15, 23 up to 31 * 8 + 7 = 255, the most a byte holds. The first needs its leading
    // zero, and the rising values would show bytes out of order.
    for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<std::uint8_t>(i * 8 + 7);
    EXPECT_EQ(hexText(digest), "070f171f272f373f474f575f676f777f878f979fa7afb7bfc7cfd7dfe7eff7ff");
}
