// What the stand-in Excel shows for numbers, and which texts Find matches.
#include <gtest/gtest.h>

#include "standins/excel/display.h"
#include "standins/excel/find.h"

using namespace excel_standin;

TEST(GeneralText, NumbersAsAStandardWidthColumnShowsThem) {
    const struct {
        double value;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"},
        {1, L"1"},
        {-1.5, L"-1.5"},
        {100, L"100"},
        {0.1 + 0.2, L"0.3"},                 // 15 significant digits first
        {1.0 / 3, L"0.333333333"},           // 11 characters
        {2.0 / 3, L"0.666666667"},
        {2.5, L"2.5"},
        {-2.0 / 3, L"-0.666666667"},         // the sign comes on top
        {123.456789012345, L"123.456789"},  // 123.4567890 fills 11; its zero goes
        {99.999999999, L"100"},
        {-0.0, L"0"},
        {12345678901, L"12345678901"},       // 11 digits still fixed
        {123456789012, L"1.23457E+11"},
        {1234567890123, L"1.23457E+12"},
        {99999999999.6, L"1E+11"},           // rounding up into the next power
        {1e15, L"1E+15"},
        {-1234567890123, L"-1.23457E+12"},
        {0.0001234567, L"0.000123457"},
        {0.0001, L"0.0001"},
        {0.00001234567, L"1.23457E-05"},
        {0.00001, L"1E-05"},
        {1.5e-10, L"1.5E-10"},
        {1e100, L"1E+100"},
        {1.23456789e-100, L"1.2346E-100"},  // a three-digit exponent leaves one digit less
    };
    for (const auto& c : cases) EXPECT_EQ(general_text(c.value), c.text) << c.value;
}

TEST(DisplayText, BoolsAndErrors) {
    reader::Cell cell;
    cell.type = reader::CellType::Bool;
    cell.boolean = true;
    EXPECT_EQ(display_text(cell), L"TRUE");
    cell.boolean = false;
    EXPECT_EQ(display_text(cell), L"FALSE");
    cell.type = reader::CellType::Error;
    const struct {
        uint8_t code;
        const wchar_t* text;
    } errors[] = {{0x00, L"#NULL!"}, {0x07, L"#DIV/0!"}, {0x0F, L"#VALUE!"}, {0x17, L"#REF!"},
                  {0x1D, L"#NAME?"}, {0x24, L"#NUM!"},   {0x2A, L"#N/A"}};
    for (const auto& e : errors) {
        cell.error = e.code;
        EXPECT_EQ(display_text(cell), e.text) << int(e.code);
    }
}

TEST(TextMatcher, PartWholeCaseWidthAndWildcards) {
    const struct {
        const wchar_t* what;
        bool whole, match_case, match_byte;
        const wchar_t* text;
        bool matches;
    } cases[] = {
        {L"apple", false, false, false, L"Pineapple pie", true},
        {L"apple", true, false, false, L"Pineapple pie", false},
        {L"apple", true, false, false, L"APPLE", true},
        {L"apple", true, true, false, L"APPLE", false},
        {L"Äpfel", false, false, false, L"grüne äpfel", true},  // case beyond ASCII
        {L"目标", false, false, false, L"这是目标文字", true},
        {L"abc", true, false, false, L"ＡＢＣ", true},  // full-width matches half-width
        {L"abc", true, false, true, L"ＡＢＣ", false},  // unless MatchByte
        {L"a?c", true, false, false, L"abc", true},
        {L"a?c", true, false, false, L"ac", false},
        {L"a*c", true, false, false, L"a long c", true},
        {L"a*c", true, false, false, L"a long cat", false},
        {L"a*c", false, false, false, L"a long cat", true},
        {L"*", false, false, false, L"x", true},
        {L"~*", false, false, false, L"no star", false},
        {L"~*", false, false, false, L"a*b", true},
        {L"50~?", true, false, false, L"50?", true},
        {L"50~?", true, false, false, L"501", false},
    };
    for (const auto& c : cases) {
        FindSettings s;
        s.what = c.what;
        s.whole = c.whole;
        s.match_case = c.match_case;
        s.match_byte = c.match_byte;
        EXPECT_EQ(TextMatcher(s).matches(c.text), c.matches) << utf8(c.what) << " in " << utf8(c.text);
    }
}
