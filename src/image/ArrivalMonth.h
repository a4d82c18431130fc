#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace voska {

// An arrival code decoded for display: a four-digit year, or none, and a
// month number, 0 meaning no month.
struct ArrivalMonth {
    std::optional<int> year;
    int month = 0;
    bool operator==(const ArrivalMonth&) const = default;
};

// The code in its unit form (0, or 201 = January 1943 ...); the aircraft
// tables store the code minus 200, and pass their byte plus 200.
ArrivalMonth decodeArrivalMonth(int code);

// The difference between the aircraft form and the unit form of a code.
inline constexpr int AircraftArrivalBias = 200;

inline constexpr auto MonthNames = std::to_array<std::string_view>(
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});

// A unit-form code in words: "Scenario Start", "Feb 1944", "Jan, no year"
// past the calendar, or empty for a code that names no month.
std::string arrivalMonthText(int code);

}  // namespace voska
