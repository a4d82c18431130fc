#pragma once

#include <string>

#include "console/Console.h"

namespace voska {

// The eight editors of the main menu. Each opens its own ImageFile on the
// name, runs until the user leaves, closes the file and returns.
void AC(Console& console, std::string fileName);
void LWAG(Console& console, std::string fileName);
void USAG(Console& console, std::string fileName);
void TARGET(Console& console, std::string fileName);
void FD(Console& console, std::string fileName);
void FO(Console& console, std::string fileName);
void FR(Console& console, std::string fileName);
void MISC(Console& console, std::string fileName);

}  // namespace voska
