#pragma once

#include <string>

#include "console/Console.h"
#include "editors/EntryHistory.h"

namespace voska {

// The eight editors of the main menu. Each opens its own ImageFile on the
// name, runs until the user leaves, closes the file and returns. Its
// accepted entries go into the run's history, whose entries it can undo
// and redo, its own and other editors' alike.
void AC(Console& console, std::string fileName, EntryHistory& history);
void LWAG(Console& console, std::string fileName, EntryHistory& history);
void USAG(Console& console, std::string fileName, EntryHistory& history);
void TARGET(Console& console, std::string fileName, EntryHistory& history);
void FD(Console& console, std::string fileName, EntryHistory& history);
void FO(Console& console, std::string fileName, EntryHistory& history);
void FR(Console& console, std::string fileName, EntryHistory& history);
void MISC(Console& console, std::string fileName, EntryHistory& history);

}  // namespace voska
