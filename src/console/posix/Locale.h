#pragma once

#include <string>
#include <string_view>

#include "console/InputDecoder.h"

namespace voska {

// The name of the locale whose encoding the C library would use, chosen from
// the environment's values as it chooses: LC_ALL, then LC_CTYPE, then LANG,
// each only when set (not null) and not empty. Empty when none is.
std::string encodingLocaleName(const char* lcAll, const char* lcCtype, const char* lang);

// Whether a locale name (language_territory.codeset@modifier) names UTF-8 as
// its codeset, spelt in any of the ways the C library accepts.
bool namesUtf8(std::string_view localeName);

// Takes the user's locale for what the terminal needs of it, the encoding
// and the language of the system's messages, and says how typed bytes turn
// into characters. A locale whose name says UTF-8 is taken at its word: its
// character tables (over 100 kB resident) are left unloaded, and the
// system's messages are asked for in UTF-8, as that locale would give them.
InputCharset takeUserLocale();

}  // namespace voska
