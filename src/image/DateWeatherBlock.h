#pragma once

#include <array>
#include <cstdint>

#include "image/Field.h"

namespace voska {

// The date and weather block: two runs of six single bytes.
namespace dateWeather {
inline constexpr std::uint32_t Year = 45075;  // last two digits: 43 for 1943
inline constexpr std::uint32_t Month = 45076;
inline constexpr std::uint32_t Day = 45077;
inline constexpr std::uint32_t Unknown1 = 45078;
inline constexpr std::uint32_t Unknown2 = 45079;
inline constexpr std::uint32_t FuelReserve = 45080;
inline constexpr std::uint32_t Weather1 = 45115;  // zones 1-6 follow one byte each
inline constexpr int WeatherZones = 6;
constexpr std::uint32_t weather(int zone) { return Weather1 + static_cast<std::uint32_t>(zone - 1); }
}  // namespace dateWeather

// Each field of the block at its own position, with the range the date and
// weather editor writes: month and day never become 0, and weather zone 1
// takes up to 250 where zones 2 to 6 take up to 100.
namespace fields::dateWeather {
namespace block = voska::dateWeather;
inline constexpr Field Year = byteField("year", at(block::Year), 0, {0, 50}, "year, its last two digits: 43 for 1943");
inline constexpr Field Month = byteField("month", at(block::Month), 0, {1, 12}, "month, 1 to 12");
inline constexpr Field Day = byteField("day", at(block::Day), 0, {1, 31}, "day of the month");
inline constexpr Field Unknown1 = byteField("unknown_1", at(block::Unknown1), 0, {0, 250}, "a value of unknown meaning");
inline constexpr Field Unknown2 = byteField("unknown_2", at(block::Unknown2), 0, {0, 250}, "a value of unknown meaning");
inline constexpr Field FuelReserve = byteField("fuel_reserve", at(block::FuelReserve), 0, {0, 250}, "fuel reserve");
inline constexpr Field Weather1 = byteField("weather_1", at(block::weather(1)), 0, {0, 250}, "predicted cloud cover, zone 1");
inline constexpr Field Weather2 = byteField("weather_2", at(block::weather(2)), 0, {0, 100}, "predicted cloud cover, zone 2");
inline constexpr Field Weather3 = byteField("weather_3", at(block::weather(3)), 0, {0, 100}, "predicted cloud cover, zone 3");
inline constexpr Field Weather4 = byteField("weather_4", at(block::weather(4)), 0, {0, 100}, "predicted cloud cover, zone 4");
inline constexpr Field Weather5 = byteField("weather_5", at(block::weather(5)), 0, {0, 100}, "predicted cloud cover, zone 5");
inline constexpr Field Weather6 = byteField("weather_6", at(block::weather(6)), 0, {0, 100}, "predicted cloud cover, zone 6");
}  // namespace fields::dateWeather

inline constexpr auto DateWeatherFields = std::to_array<const Field*>({
    &fields::dateWeather::Year,
    &fields::dateWeather::Month,
    &fields::dateWeather::Day,
    &fields::dateWeather::Unknown1,
    &fields::dateWeather::Unknown2,
    &fields::dateWeather::FuelReserve,
    &fields::dateWeather::Weather1,
    &fields::dateWeather::Weather2,
    &fields::dateWeather::Weather3,
    &fields::dateWeather::Weather4,
    &fields::dateWeather::Weather5,
    &fields::dateWeather::Weather6,
});

inline constexpr RecordKind DateWeatherKind{
    .key = "dates_and_weather",
    .title = "Dates and weather",
    .count = 1,
    .fields = DateWeatherFields,
    .about = "the scenario's date, two unknown values, the fuel reserve and six zones' cloud cover",
};

}  // namespace voska
