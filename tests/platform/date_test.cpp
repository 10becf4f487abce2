/*
 * Checks the date helpers against tables of cases. parse_date reads year-month-day text, with an
 * optional time, into a day count where 1899-12-30 is 0 and the fraction is the time of day, and
 * to_date does the same but falls back to kEarliestDate. date_parts splits a count back into
 * fields, and date_difference_days measures between two counts. A negative count keeps the time in
 * the size of its fraction, so -1.25 is 29 Dec 06:00.
 */
#include "platform/date.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Date, ParseReadsTheDateFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool valid;
        double date;
    };
    // The time 10:30 is 10.5 / 24 = 0.4375 of a day; 1900-02-29 is refused because 1900 is not a
    // leap year, while 2000-02-29 is kept.
    const Case cases[] = {
        {"1899-12-30", true, 0},
        {"1900-01-01", true, 2},
        {"2021-12-09", true, 44539},
        {"2021/12/9", true, 44539},
        {"2021.12.09", true, 44539},
        {"2021年12月9日", true, 44539},
        {" 2021-12-09 10:30 ", true, 44539.4375},
        {"2021-12-09 10:30:15", true, 44539 + (10 * 3600 + 30 * 60 + 15) / 86400.0},
        {"2000-02-29", true, 36585},
        {"9999-12-31 23:59:59", true, kLatestDate},
        {"100-01-01", true, kEarliestDate},
        {"1899-12-29 06:00", true, -1.25},
        {"1900-02-29", false, 0},
        {"2021-02-29", false, 0},
        {"2021-04-31", false, 0},
        {"2021-13-01", false, 0},
        {"2021-00-10", false, 0},
        {"2021-12-09 24:00", false, 0},
        {"2021-12-09 10:60", false, 0},
        {"2021-12-09 10", false, 0},
        {"2021-12-0910:30", false, 0},
        {"2021-12/09", false, 0},
        {"99-12-09", false, 0},
        {"20211-12-09", false, 0},
        {"2021-12", false, 0},
        {"2021", false, 0},
        {"", false, 0},
        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        // Only valid cases look at this preset, and they pass only if parse_date wrote the count.
        double date = -99;
        EXPECT_EQ(parse_date(c.text, &date), c.valid) << c.text;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(date, c.date) << c.text;
        }
        EXPECT_DOUBLE_EQ(to_date(c.text), c.valid ? c.date : kEarliestDate) << c.text;
    }
}

TEST(Date, PartsOfLimitedDates) {
    struct Case {
        double date;
        DateParts parts;
    };
    // 44539.999999 is 86399.9 seconds into the day, which rounds to 86400 and so to the next
    // midnight; counts past either end are held to the earliest and latest dates.
    const Case cases[] = {
        {0, {1899, 12, 30, 0, 0, 0}},     {44539.25, {2021, 12, 9, 6, 0, 0}},      {-1.25, {1899, 12, 29, 6, 0, 0}},
        {-0.5, {1899, 12, 30, 12, 0, 0}}, {44539.999999, {2021, 12, 10, 0, 0, 0}},  // rounded to the second
        {-1e9, {100, 1, 1, 0, 0, 0}},     {1e9, {9999, 12, 31, 23, 59, 59}},
    };
    for (const Case& c : cases) {
        DateParts p = date_parts(c.date);
        // Compared as one joined text so a failure shows all six fields at once.
        EXPECT_EQ((std::to_string(p.year) + "-" + std::to_string(p.month) + "-" + std::to_string(p.day) + " " +
                   std::to_string(p.hour) + ":" + std::to_string(p.minute) + ":" + std::to_string(p.second)),
                  (std::to_string(c.parts.year) + "-" + std::to_string(c.parts.month) + "-" +
                   std::to_string(c.parts.day) + " " + std::to_string(c.parts.hour) + ":" +
                   std::to_string(c.parts.minute) + ":" + std::to_string(c.parts.second)))
            << c.date;
    }
}

TEST(Date, DifferenceCountsOnAStraightTimeLine) {
    // 29 Dec 06:00 lies at -0.75 on the straight line, so from there to 0.5 is 1.25 days.
    EXPECT_DOUBLE_EQ(date_difference_days(-1.25, 0.5), 1.25);  // 29 Dec 06:00 to 30 Dec 12:00
    EXPECT_DOUBLE_EQ(date_difference_days(2, 367.5), 365.5);
    EXPECT_DOUBLE_EQ(date_difference_days(367.5, 2), -365.5);
}

}  // namespace
