#pragma once

#include <array>

#include "image/Field.h"

namespace voska {

// The date and weather block: two runs of six single bytes, the date, two
// unknown values and the fuel reserve, then the cloud cover of six zones.
inline constexpr Table DateRun = block(45075, 6);
inline constexpr Table WeatherRun = block(45115, 6);

// Each field of the block, with the range the date and weather editor
// writes: month and day never become 0, and weather zone 1 takes up to 250
// where zones 2 to 6 take up to 100.
inline constexpr auto DateWeatherFields = std::to_array<Field>({
    byteField("year", DateRun, 0, {0, 50}, "year, its last two digits: 43 for 1943"),
    byteField("month", DateRun, 1, {1, 12}, "month of the year"),
    byteField("day", DateRun, 2, {1, 31}, "day of the month"),
    byteField("unknown_1", DateRun, 3, {0, 250}, "a value of unknown meaning"),
    byteField("unknown_2", DateRun, 4, {0, 250}, "a value of unknown meaning"),
    byteField("fuel_reserve", DateRun, 5, {0, 250}, "fuel reserve"),
    byteField("weather_1", WeatherRun, 0, {0, 250}, "predicted cloud cover, zone 1"),
    byteField("weather_2", WeatherRun, 1, {0, 100}, "predicted cloud cover, zone 2"),
    byteField("weather_3", WeatherRun, 2, {0, 100}, "predicted cloud cover, zone 3"),
    byteField("weather_4", WeatherRun, 3, {0, 100}, "predicted cloud cover, zone 4"),
    byteField("weather_5", WeatherRun, 4, {0, 100}, "predicted cloud cover, zone 5"),
    byteField("weather_6", WeatherRun, 5, {0, 100}, "predicted cloud cover, zone 6"),
});

inline constexpr RecordKind DateWeatherKind{
    "dates_and_weather", "Dates and weather", DateWeatherFields,
    "the scenario's date, two unknown values, the fuel reserve and six zones' cloud cover"};

}  // namespace voska
