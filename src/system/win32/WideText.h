#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voska {

// Between UTF-8, the text of every part of the program, and the wide
// strings of the Windows API.

// A file's name for the system; nothing when the text is not UTF-8, since
// such a name names no file.
std::optional<std::wstring> wideName(std::string_view utf8);

// Text to show: a byte that is no UTF-8 shows as U+FFFD.
std::wstring wideText(std::string_view utf8);

std::string utf8Of(std::wstring_view wide);

// The program's arguments after its name, from the wide command line as
// Windows splits it, as UTF-8: any name is taken as it was typed, whatever
// the ANSI code page. "/?" before a "--", the Windows way to ask for help,
// is given as "--help": no file name holds a "?".
std::vector<std::string> commandLineArguments();

}  // namespace voska
