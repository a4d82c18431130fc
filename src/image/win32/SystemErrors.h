#pragma once

#include <windows.h>

#include <string>

namespace voska {

// ImageFile keeps errno-like numbers in its one-byte error code, as on
// Linux; these translate between them and the system's own error codes.

// The errno-like number of a Windows error (EIO for one without its own).
int errnoOfSystemError(DWORD error);

// The Windows error whose message stands for an errno-like number; 0 for a
// number that no Windows error maps onto.
DWORD systemErrorOfErrno(int number);

// The system's message for a Windows error, in the user's language, as one
// line of UTF-8 text; empty if the system has none.
std::string systemMessage(DWORD error);

}  // namespace voska
