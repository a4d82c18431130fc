// SHA-256 through Debian's nettle.
#include <nettle/sha2.h>

#include "system/digest/Sha256.h"

namespace voska {

// Hashes the bytes in one pass through a context on the stack, in the order nettle needs: init,
// update, then digest.
Sha256Digest sha256(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    Sha256Digest digest{};
    sha256_digest(&context, digest.size(), digest.data());
    return digest;
}

}  // namespace voska
