// SHA-256 through the system's BCrypt (bcrypt.dll, in every Windows since
// Vista). The hash object is BCrypt's own (no buffer passed, as Windows 7
// and later allow), and the one-call BCryptHash of Windows 10 is not used,
// so the program still runs where the editor does.
#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "system/digest/Sha256.h"

namespace voska {

namespace {

struct AlgorithmClose {
    void operator()(void* handle) const { BCryptCloseAlgorithmProvider(handle, 0); }
};
struct HashClose {
    void operator()(void* handle) const { BCryptDestroyHash(handle); }
};
using Algorithm = std::unique_ptr<void, AlgorithmClose>;
using Hash = std::unique_ptr<void, HashClose>;

void check(NTSTATUS status, const char* call) {
    if (BCRYPT_SUCCESS(status)) return;
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
    throw std::runtime_error(std::string("the system cannot compute SHA-256: ") + call + " failed with status " + code);
}

}  // namespace

Sha256Digest sha256(std::string_view bytes) {
    BCRYPT_ALG_HANDLE algorithmHandle = nullptr;
    check(BCryptOpenAlgorithmProvider(&algorithmHandle, BCRYPT_SHA256_ALGORITHM, nullptr, 0),
          "BCryptOpenAlgorithmProvider");
    const Algorithm algorithm(algorithmHandle);
    BCRYPT_HASH_HANDLE hashHandle = nullptr;
    check(BCryptCreateHash(algorithm.get(), &hashHandle, nullptr, 0, nullptr, 0, 0), "BCryptCreateHash");
    const Hash hash(hashHandle);
    // BCrypt takes a ULONG length: longer input goes in parts.
    constexpr std::size_t Part = std::numeric_limits<ULONG>::max();
    for (std::size_t at = 0; at < bytes.size(); at += Part) {
        const std::size_t length = std::min(Part, bytes.size() - at);
        auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + at));
        check(BCryptHashData(hash.get(), input, static_cast<ULONG>(length), 0), "BCryptHashData");
    }
    Sha256Digest digest{};
    check(BCryptFinishHash(hash.get(), digest.data(), static_cast<ULONG>(digest.size()), 0), "BCryptFinishHash");
    return digest;
}

}  // namespace voska
