/*
 * Puts the date and weather values on one screen and lets the user retype them until Esc. The
 * table joins a key letter, a screen row, a label and a prompt to a field of the kind, and
 * SingleScreenEditor draws, reads and takes keys from it. The same table goes into the
 * EditorScreen at the end, so a changed row reaches both.
 */
#include <array>

#include "editors/Editors.h"
#include "editors/FieldRow.h"
#include "editors/SingleScreenEditor.h"
#include "image/DateWeatherBlock.h"

namespace voska {

namespace {

constexpr const RecordKind& dw = DateWeatherKind;

// The screen in byte order; the fields carry the ranges (month and day never
// become 0, weather zone 1 takes up to 250, zones 2 to 6 up to 100).
constexpr auto DateWeatherRows = std::to_array<FieldRow>({
    {'a', 4, "(a)  Year:", "Enter Year. Example:  Enter 43 for 1943, 44 for 1944, etc.", &dw.field("year")},
    {'b', 5, "(b)  Month:", "Enter Month. Example: Enter 7 for July, 12 for December.", &dw.field("month")},
    {'c', 6, "(c)  Day:", "Enter Day ", &dw.field("day")},
    {'d', 7, "(d)  Unknown 1:", "Enter Unknown1", &dw.field("unknown_1")},
    {'e', 8, "(e)  Unknown 2:", "Enter Unknown2", &dw.field("unknown_2")},
    {'f', 9, "(f)  Fuel Reserve:", "Enter Fuel Reserve", &dw.field("fuel_reserve")},
    {'g', 10, "(g)  Weather 1:", "Enter Predicted Cloud Cover for Weather Zone 1", &dw.field("weather_1")},
    {'h', 11, "(h)  Weather 2:", "Enter Predicted Cloud Cover for Weather Zone 2", &dw.field("weather_2")},
    {'i', 12, "(i)  Weather 3:", "Enter Predicted Cloud Cover for Weather Zone 3", &dw.field("weather_3")},
    {'j', 13, "(j)  Weather 4:", "Enter Predicted Cloud Cover for Weather Zone 4", &dw.field("weather_4")},
    {'k', 14, "(k)  Weather 5:", "Enter Predicted Cloud Cover for Weather Zone 5", &dw.field("weather_5")},
    {'l', 15, "(l)  Weather 6:", "Enter Predicted Cloud Cover for Weather Zone 6", &dw.field("weather_6")},
});

// The editor keeps a reference to this and the span only views the rows, so both have to outlive
// the run.
constexpr SingleScreen DateWeatherValues{"date and weather", "VOSKA Date and Weather Editor", DateWeatherRows};

}  // namespace

void MISC(Console& console, std::string fileName, EntryHistory& history) {
    SingleScreenEditor(console, fileName, history, DateWeatherValues).run();
}

// constinit has the compiler reject any initializer that would need code at start-up.
constinit const EditorScreen DateWeatherScreen{MISC, &DateWeatherKind, DateWeatherRows};

}  // namespace voska
