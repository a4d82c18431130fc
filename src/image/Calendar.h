#pragma once

namespace voska {

// The calendar the scenario's date is read against, the Gregorian one: the
// one rule of which dates are days, for every part that says so.

// The year a date block's year byte stands for: its last two digits, 43 for
// 1943.
constexpr long long yearOfByte(long long byte) { return 1900 + byte; }

// The days of month 1 to 12 in a year; 0 for a number that is no month.
int daysInMonth(long long month, long long year);

// Whether the three numbers name a day of the calendar.
bool isCalendarDate(long long year, long long month, long long day);

}  // namespace voska
