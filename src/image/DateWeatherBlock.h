#pragma once

#include <cstdint>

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

}  // namespace voska
