#pragma once

#include <stdexcept>

namespace voska {

// Thrown when the terminal cannot be used: no terminal, an unknown TERM, a
// terminal that has hung up.
struct TerminalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace voska
