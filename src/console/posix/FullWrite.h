#pragma once

#include <string_view>

namespace voska {

// Writes every byte to fd, going on after partial writes and interruptions;
// false when the descriptor fails (a terminal that has gone, which the next
// wait for a key notices).
bool writeFully(int fd, std::string_view bytes);

}  // namespace voska
