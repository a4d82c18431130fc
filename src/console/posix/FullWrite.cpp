/*
 * Repeats write on whatever is left until nothing remains. A result of 0 counts as failure, so the
 * loop cannot spin without progress.
 */
#include "console/posix/FullWrite.h"

#include <unistd.h>

#include <cerrno>

namespace voska {

bool writeFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace voska
