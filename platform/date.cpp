/*
 * Converts between day-count dates, their calendar parts and date texts by way of one straight
 * line of whole seconds. linear_seconds turns the split negative encoding into that line and
 * from_linear_seconds turns it back. date_parts and date_difference_days work on that line, so
 * times come out rounded to the second. Calendar days come from the reader's civil-day functions,
 * shifted by the epoch's day number. parse_date reads the text with a forward-only cursor, fills
 * DateParts and leaves range checks to date_from_parts.
 */
#include "platform/date.h"

#include <cmath>

#include "reader/civil_date.h"

namespace {

using reader::civil_from_days;
using reader::days_from_civil;

constexpr long long kSecondsPerDay = 86400;

const long long kEpochDays = days_from_civil(1899, 12, 30);

// Rounds toward negative infinity where / truncates: floor_div(-1, 86400) is 0 - 1 = -1, so a
// second before the epoch lands on the day before.
long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Seconds from 30 December 1899 00:00 on a straight time line.
long long linear_seconds(double date) {
    date = limit_date(date);
    double whole = std::trunc(date);
    // The fraction counts forward whatever the sign of the whole part: -1.25 gives -86400 + 21600
    // = -64800.
    long long seconds = std::llround(std::fabs(date - whole) * kSecondsPerDay);
    return static_cast<long long>(whole) * kSecondsPerDay + seconds;
}

double from_linear_seconds(long long seconds) {
    long long days = floor_div(seconds, kSecondsPerDay);
    double fraction = static_cast<double>(seconds - days * kSecondsPerDay) / kSecondsPerDay;
    // Undoes the split: -64800 gives days -1 and fraction 0.25, hence -1 - 0.25 = -1.25.
    return days >= 0 ? days + fraction : days - fraction;
}

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : days[m - 1];
}

// Reads the text from the front.
struct Cursor {
    std::string_view text;
    size_t at = 0;

    bool done() const { return at == text.size(); }
    bool take(std::string_view s) {
        if (text.substr(at, s.size()) != s) return false;
        at += s.size();
        return true;
    }
    // 1 to max_digits ASCII digits.
    bool number(int max_digits, int min_digits, int* value) {
        size_t start = at;
        int v = 0;
        // Stops after max_digits, so a five-digit year leaves its fifth digit unread and the
        // separator check after it fails.
        while (at < text.size() && at - start < static_cast<size_t>(max_digits) && text[at] >= '0' && text[at] <= '9')
            v = v * 10 + (text[at++] - '0');
        if (at - start < static_cast<size_t>(min_digits)) return false;
        *value = v;
        return true;
    }
    size_t blanks() {
        size_t start = at;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        return at - start;
    }
};

bool parse_day(Cursor& c, DateParts& p) {
    if (!c.number(4, 3, &p.year)) return false;
    // The first separator found must be repeated: "2024-3/5" fails, and no other separator is
    // tried.
    for (const char* sep : {"-", "/", "."}) {
        if (c.take(sep)) return c.number(2, 1, &p.month) && c.take(sep) && c.number(2, 1, &p.day);
    }
    return c.take("年") && c.number(2, 1, &p.month) && c.take("月") && c.number(2, 1, &p.day) && c.take("日");
}

bool parse_time(Cursor& c, DateParts& p) {
    if (!c.number(2, 1, &p.hour) || !c.take(":") || !c.number(2, 1, &p.minute)) return false;
    // Seconds are optional, but a second colon must be followed by digits.
    return !c.take(":") || c.number(2, 1, &p.second);
}

}  // namespace

double limit_date(double date) {
    if (std::isnan(date) || date < kEarliestDate) return kEarliestDate;
    return date > kLatestDate ? kLatestDate : date;
}

DateParts date_parts(double date) {
    long long seconds = linear_seconds(date);
    // Rounding may carry a time into the next day (0.999999 becomes 86400 seconds), which
    // floor_div then counts as the next day at midnight.
    long long days = floor_div(seconds, kSecondsPerDay);
    long long rest = seconds - days * kSecondsPerDay;
    DateParts p;
    civil_from_days(days + kEpochDays, p.year, p.month, p.day);
    p.hour = static_cast<int>(rest / 3600);
    p.minute = static_cast<int>(rest / 60 % 60);
    p.second = static_cast<int>(rest % 60);
    return p;
}

bool date_from_parts(const DateParts& p, double* date) {
    // Leap years are checked through days_in_month, so 2023-02-29 fails while 2024-02-29 passes.
    if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > days_in_month(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 ||
        p.second < 0 || p.second > 59)
        return false;
    long long days = days_from_civil(p.year, p.month, p.day) - kEpochDays;
    *date = from_linear_seconds(days * kSecondsPerDay + p.hour * 3600LL + p.minute * 60LL + p.second);
    return true;
}

bool parse_date(std::string_view text, double* date) {
    Cursor c{text};
    c.blanks();
    DateParts p;
    if (!parse_day(c, p)) return false;
    // A time needs blanks before it; text directly after the day stays unread, so done() is false.
    if (c.blanks() && !c.done() && !parse_time(c, p)) return false;
    c.blanks();
    return c.done() && date_from_parts(p, date);
}

double to_date(std::string_view text) {
    double date;
    return parse_date(text, &date) ? date : kEarliestDate;
}

double date_difference_days(double earlier, double later) {
    // Measured on the straight line: from -1.25 to 0 is 64800 seconds, 0.75 days, not the 1.25 the
    // raw doubles differ by.
    return static_cast<double>(linear_seconds(later) - linear_seconds(earlier)) / kSecondsPerDay;
}
