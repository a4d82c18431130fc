#pragma once

#include <string>

namespace voska {

// The system's own text for an error number (strerror's). It is the C
// library's English until messagesInUserLanguage() is called (which a
// program with the C library linked in ignores: HostLocale.h); from then
// on it is in the language the user's locale names, whose data is loaded
// only when the first message is asked for: a session without an error
// never pays for it (32 kB resident and a file read at every start).
// For a single-threaded program.
void messagesInUserLanguage();
std::string systemMessage(int error);

}  // namespace voska
