#pragma once

#include <span>
#include <string>

#include "console/Console.h"
#include "editors/EntryHistory.h"
#include "editors/FieldRow.h"
#include "image/Field.h"

namespace voska {

// The editors of the main menu. Each opens its own ImageFile on the name,
// runs until the user leaves, closes the file and returns. Its accepted
// entries go into the run's history, whose entries it can undo and redo,
// its own and other editors' alike.
void AC(Console& console, std::string fileName, EntryHistory& history);
void LWAG(Console& console, std::string fileName, EntryHistory& history);
void USAG(Console& console, std::string fileName, EntryHistory& history);
void TARGET(Console& console, std::string fileName, EntryHistory& history);
void FD(Console& console, std::string fileName, EntryHistory& history);
void FO(Console& console, std::string fileName, EntryHistory& history);
void FR(Console& console, std::string fileName, EntryHistory& history);
void MISC(Console& console, std::string fileName, EntryHistory& history);

using Editor = void (*)(Console& console, std::string fileName, EntryHistory& history);

// An editor as the menu calls it and as the tests that must reach every
// field of every kind read it: its entry (AC, LWAG, ...), the record kind
// its screen shows, and the screen's rows, which give each field its letter.
struct EditorScreen {
    Editor run;
    const RecordKind* kind;
    std::span<const FieldRow> rows;
};

extern const EditorScreen AircraftScreen;        // AC
extern const EditorScreen LuftwaffeUnitScreen;   // LWAG
extern const EditorScreen UsAirUnitScreen;       // USAG
extern const EditorScreen TargetScreen;          // TARGET
extern const EditorScreen FactoryDefenseScreen;  // FD
extern const EditorScreen FactoryOptimumScreen;  // FO
extern const EditorScreen FactoryRebuildScreen;  // FR
extern const EditorScreen DateWeatherScreen;     // MISC

}  // namespace voska
