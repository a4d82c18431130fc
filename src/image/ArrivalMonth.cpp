/*
 * Decodes arrival codes into a year and month, and words them for display.
 */
#include "image/ArrivalMonth.h"

namespace voska {

ArrivalMonth decodeArrivalMonth(int code) {
    ArrivalMonth result;
    if (code == 0) {
        result.year = 1943;
    } else if (code <= 199) {
        result.year = 1942;
    } else if (code <= 212) {
        result.year = 1943;
    } else if (code <= 224) {
        result.year = 1944;
    } else if (code <= 236) {
        result.year = 1945;
    } else if (code <= 248) {
        result.year = 1946;
    }
    // Codes 1 to 200 end up with month 0. Code 248 gives 48, which skips the first step, loses 36
    // and becomes 12, December 1946.
    int m = code - 200;
    if (m < 0) m = 0;
    // Each step at most once, in this order: codes past 332 keep a month above 12.
    if (m > 48) m -= 48;
    if (m > 36) m -= 36;
    if (m > 24) m -= 24;
    if (m > 12) m -= 12;
    result.month = m;
    return result;
}

}  // namespace voska

namespace voska {

// Code 0 is answered before decoding because it decodes to month 0, which would return an empty
// text.
std::string arrivalMonthText(int code) {
    if (code == 0) return "Scenario Start";
    const ArrivalMonth decoded = decodeArrivalMonth(code);
    if (decoded.month < 1 || decoded.month > static_cast<int>(MonthNames.size())) return {};
    const std::string month(MonthNames[static_cast<std::size_t>(decoded.month - 1)]);
    return decoded.year ? month + " " + std::to_string(*decoded.year) : month + ", no year";
}

}  // namespace voska
