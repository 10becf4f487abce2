// Dates: doubles counting days from 30 December 1899, the time of day as the
// fraction. Before that day the whole part counts back while the fraction
// still counts forward (-1.25 is 29 December 1899 06:00). Every date is
// limited to 1 January 100 .. 31 December 9999 23:59:59 before use.
#pragma once
#include <string_view>

struct DateParts {
    int year = 100, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

constexpr double kEarliestDate = -657434.0;                    // 1 January 100
constexpr double kLatestDate = 2958465.0 + 86399.0 / 86400.0;  // 31 December 9999 23:59:59

double limit_date(double date);
// Parts of the limited date, the time rounded to the second.
DateParts date_parts(double date);
// The date of the parts; false (and no date) when a part is out of its range.
bool date_from_parts(const DateParts& parts, double* date);

// A date "y-M-d", "y/M/d", "y.M.d" or "y年M月d日" (year of 3 or 4 digits),
// optionally followed by blanks and a time "H:m" or "H:m:s"; blanks around
// are skipped. False for anything else and for dates that do not exist.
bool parse_date(std::string_view text, double* date);
// parse_date, or the earliest date when the text is no valid date.
double to_date(std::string_view text);

// later - earlier in days, the time as the fraction; both limited first.
double date_difference_days(double earlier, double later);
