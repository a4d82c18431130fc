/*
 * Checks dates by the Gregorian month lengths.
 */
#include "image/Calendar.h"

#include <array>
#include <cstddef>

namespace voska {

int daysInMonth(long long month, long long year) {
    static constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[static_cast<std::size_t>(month - 1)];
}

bool isCalendarDate(long long year, long long month, long long day) {
    // An invalid month has 0 days, so no day passes.
    return day >= 1 && day <= daysInMonth(month, year);
}

}  // namespace voska
