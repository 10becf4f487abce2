// Number format codes as Excel applies them to what a cell shows: up to four
// sections with conditions, digit placeholders, thousands and scaling,
// percent, scientific, fractions, literals, "@", dates and times, Chinese
// numerals ([DBNum1] to [DBNum3]). Colours and locale tags are read and
// ignored; a code Excel could not read shows numbers in General.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace excel_standin {

class NumberFormat {
public:
    NumberFormat() = default;  // General
    explicit NumberFormat(std::wstring_view code);

    // A number as the format shows it; dates count days from 1900 (with
    // Excel's 29 February 1900) or, in the 1904 system, from 1 January 1904.
    std::wstring number_text(double value, bool date1904) const;
    // A text cell's text: through the format's text section when it has one.
    std::wstring text_text(std::wstring text) const;
    // Whether numbers show as dates or times (Range.Value gives them as Date).
    bool is_date() const;

    struct Token {
        enum Kind : uint8_t {
            Literal,
            Digit,
            Point,
            Percent,
            Exponent,
            Slash,
            Denominator,
            General,
            TextAt,
            Year2,
            Year4,
            Month,
            Month2,
            MonthAbbr,
            MonthFull,
            MonthLetter,
            Day,
            Day2,
            DayAbbr,
            DayFull,
            WeekdayCn,
            WeekdayCnFull,
            Hour,
            Hour2,
            Minute,
            Minute2,
            Second,
            Second2,
            SubSecond,
            AmPm,
            ElapsedHours,
            ElapsedMinutes,
            ElapsedSeconds,
        } kind;
        std::wstring text;  // Literal; AmPm: "AM/PM" as written
        wchar_t digit = 0;  // Digit: '0', '#' or '?'
        int count = 0;      // SubSecond and elapsed widths, Denominator's value, Exponent's sign shown;
                            // -1 on a comma whose role is not settled yet
        enum Part : uint8_t { Int, Frac, Exp, Num, Den } part = Int;
        bool group = false;  // a comma follows this integer digit
    };
    struct Section {
        std::vector<Token> tokens;
        bool has_condition = false;
        int op = 0;  // '<', '>', '=', 'l' (<=), 'g' (>=), 'n' (<>)
        double operand = 0;
        bool date = false, fraction = false, exponent = false, text_at = false, general = false, digits = false;
        bool grouping = false, twelve_hour = false;
        int scale = 0;    // commas after the last digit: thousands each
        int percent = 0;  // % signs: a hundredfold each
        int dbnum = 0;    // [DBNum1]..[DBNum3]: numbers in Chinese numerals
    };

private:
    const Section* section_for(double value, bool& drop_sign) const;
    std::vector<Section> sections_;  // empty: General
};

// The code of a built-in format index as Excel shows it under the Chinese
// (PRC) locale; empty for an index that has no built-in code.
std::wstring_view builtin_format_code(uint16_t index);

}  // namespace excel_standin
