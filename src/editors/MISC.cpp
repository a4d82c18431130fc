#include "editors/Editors.h"
#include "editors/IndustryValueEditor.h"
#include "image/DateWeatherBlock.h"

namespace voska {

namespace {

// The screen in byte order. Month and day never become 0; weather zone 1
// takes up to 250, zones 2 to 6 up to 100.
ValueScreen dateWeatherScreen() {
    using namespace dateWeather;
    return ValueScreen{
        "VOSKA Date and Weather Editor",
        {{
            {'a', 4, "(a)  Year:", "Enter Year. Example:  Enter 43 for 1943, 44 for 1944, etc.", Year, 0, 50},
            {'b', 5, "(b)  Month:", "Enter Month. Example: Enter 7 for July, 12 for December.", Month, 1, 12},
            {'c', 6, "(c)  Day:", "Enter Day ", Day, 1, 31},
            {'d', 7, "(d)  Unknown 1:", "Enter Unknown1", Unknown1, 0, 250},
            {'e', 8, "(e)  Unknown 2:", "Enter Unknown2", Unknown2, 0, 250},
            {'f', 9, "(f)  Fuel Reserve:", "Enter Fuel Reserve", FuelReserve, 0, 250},
            {'g', 10, "(g)  Weather 1:", "Enter Predicted Cloud Cover for Weather Zone 1", weather(1), 0, 250},
            {'h', 11, "(h)  Weather 2:", "Enter Predicted Cloud Cover for Weather Zone 2", weather(2), 0, 100},
            {'i', 12, "(i)  Weather 3:", "Enter Predicted Cloud Cover for Weather Zone 3", weather(3), 0, 100},
            {'j', 13, "(j)  Weather 4:", "Enter Predicted Cloud Cover for Weather Zone 4", weather(4), 0, 100},
            {'k', 14, "(k)  Weather 5:", "Enter Predicted Cloud Cover for Weather Zone 5", weather(5), 0, 100},
            {'l', 15, "(l)  Weather 6:", "Enter Predicted Cloud Cover for Weather Zone 6", weather(6), 0, 100},
        }},
    };
}

}  // namespace

void MISC(Console& console, std::string fileName) {
    const ValueScreen screen = dateWeatherScreen();
    IndustryValueEditor(console, screen).run(fileName);
}

}  // namespace voska
