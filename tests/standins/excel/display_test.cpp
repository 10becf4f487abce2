// What the stand-in Excel shows for numbers, and which texts Find matches.
#include <gtest/gtest.h>

#include "standins/excel/display.h"
#include "standins/excel/find.h"

using namespace excel_standin;

// Each case pairs a double with the exact text general_text must return, and the table's notes
// trace the width rule. For example, 123.456789012345 rounds to 123.4567890, which fills 11
// characters, and the trailing zero is then dropped to give "123.456789". Meanwhile 123456789012
// has 12 digits, so it falls to scientific form, "1.23457E+11".
TEST(GeneralText, NumbersAsAStandardWidthColumnShowsThem) {
    const struct {
        double value;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"},
        {1, L"1"},
        {-1.5, L"-1.5"},
        {100, L"100"},
        {0.1 + 0.2, L"0.3"},        // 15 significant digits first
        {1.0 / 3, L"0.333333333"},  // 11 characters
        {2.0 / 3, L"0.666666667"},
        {2.5, L"2.5"},
        {-2.0 / 3, L"-0.666666667"},        // the sign comes on top
        {123.456789012345, L"123.456789"},  // 123.4567890 fills 11; its zero goes
        {99.999999999, L"100"},
        {-0.0, L"0"},
        {12345678901, L"12345678901"},  // 11 digits still fixed
        {123456789012, L"1.23457E+11"},
        {1234567890123, L"1.23457E+12"},
        {99999999999.6, L"1E+11"},  // rounding up into the next power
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
    // The value is streamed after the check so that a failure names the case that broke. Several
    // cases share a similar text, so the text alone would not identify it.
    for (const auto& c : cases) EXPECT_EQ(general_text(c.value), c.text) << c.value;
}

// A single default Cell is reused throughout: only its type and the field that type reads are
// changed, so display_text must choose its text from the type on every call.
TEST(DisplayText, BoolsAndErrors) {
    reader::Cell cell;
    cell.type = reader::CellType::Bool;
    cell.boolean = true;
    EXPECT_EQ(display_text(cell), L"TRUE");
    // Only the boolean changes between the two checks, so the text has to follow the field and not
    // anything cached from the first call.
    cell.boolean = false;
    EXPECT_EQ(display_text(cell), L"FALSE");
    // The boolean is left false from the check above, and each expected text now depends on the
    // error field alone.
    cell.type = reader::CellType::Error;
    // The table pairs each error byte with the text display_text must show for it. The loop checks
    // all seven pairs against the same cell.
    const struct {
        uint8_t code;
        const wchar_t* text;
    } errors[] = {{0x00, L"#NULL!"}, {0x07, L"#DIV/0!"}, {0x0F, L"#VALUE!"}, {0x17, L"#REF!"},
                  {0x1D, L"#NAME?"}, {0x24, L"#NUM!"},   {0x2A, L"#N/A"}};
    for (const auto& e : errors) {
        cell.error = e.code;
        // The uint8_t is widened with int() so the failure message prints it as a number rather
        // than as a character.
        EXPECT_EQ(display_text(cell), e.text) << int(e.code);
    }
}

// Each case builds a TextMatcher from FindSettings and checks a single text. The cases cover
// matching part of the text versus the whole of it, case, full-width versus half-width letters,
// the wildcards ? and *, and ~ as an escape. For example, "a*c" in whole mode fails on "a long
// cat" because the star must end at the final c, but the same pattern matches that text as a part.
TEST(TextMatcher, PartWholeCaseWidthAndWildcards) {
    const struct {
        const wchar_t* what;
        // whole requires the pattern to cover the entire text. match_case stops "apple" from
        // matching "APPLE", and match_byte stops "abc" from matching "ＡＢＣ".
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
        // A fresh FindSettings is built for each case, so no flag carries over from the case
        // before.
        FindSettings s;
        s.what = c.what;
        s.whole = c.whole;
        s.match_case = c.match_case;
        s.match_byte = c.match_byte;
        // utf8 turns both wide strings into narrow text for the failure message.
        EXPECT_EQ(TextMatcher(s).matches(c.text), c.matches) << utf8(c.what) << " in " << utf8(c.text);
    }
}

// What Excel shows for a number under a format code (its documented
// behaviour); serial 42722 is Sunday 18 December 2016.
TEST(NumberFormat, ShowsNumbersAsExcelDoes) {
    const struct {
        const wchar_t* code;
        double value;
        const wchar_t* text;
        bool date1904;
    } cases[] = {
        // placeholders, decimals and rounding on the decimal digits
        {L"####.#", 1234.59, L"1234.6"},
        {L"#.000", 8.9, L"8.900"},
        {L"0.#", 0.631, L"0.6"},
        {L"#.0#", 12, L"12.0"},
        {L"#.0#", 1234.568, L"1234.57"},
        {L"#.##", 0.5, L".5"},
        {L".0", 45.61911, L"45.6"},  // no integer placeholder: the whole digits still show
        {L".00", 0.5, L".50"},
        {L".0", -99.96, L"-100.0"},
        {L"0.00", 2.675, L"2.68"},
        {L"0", -0.4, L"-0"},
        {L"#", 0, L""},
        {L"00000", 123, L"00123"},
        {L"???.???", 44.398, L" 44.398"},
        {L"???.???", 2.8, L"  2.8  "},
        {L"000-0000", 1234567, L"123-4567"},
        // thousands, scaling, percent
        {L"#,##0", 123456, L"123,456"},
        {L"#,##0.00", 1234567.891, L"1,234,567.89"},
        {L"#,###", 12000, L"12,000"},
        {L"#,", 12000, L"12"},
        {L"0.0,,", 12200000, L"12.2"},
        {L"0%", 0.08, L"8%"},
        {L"0.0%", 2.8, L"280.0%"},
        // scientific
        {L"0.00E+00", 12200000, L"1.22E+07"},
        {L"0.00E+00", 0.000123, L"1.23E-04"},
        {L"0.00E-00", 12200000, L"1.22E07"},
        {L"##0.0E+0", 12345, L"12.3E+3"},
        // fractions
        {L"# ?/?", 1.25, L"1 1/4"},
        {L"# ?/?", 3, L"3    "},
        {L"?/?", 1.5, L"3/2"},
        {L"# ?/8", 0.5, L" 4/8"},
        {L"#\\ ?/10", -1.05, L"-1 1/10"},  // the denominator's zero is no placeholder
        {L"# ?/100", 1.25, L"1 25/100"},
        {L"?/20", 0.5, L"10/20"},
        // sections and conditions
        {L"#,##0.00;[Red](#,##0.00)", -1234.5, L"(1,234.50)"},
        {L"0;0", -5, L"5"},
        {L"0.0;-0.0;\"zero\"", 0, L"zero"},
        {L"0;-0;;@", 0, L""},
        {L"[<=9999999]###-####;(###) ###-####", 5551234, L"555-1234"},
        {L"[<=9999999]###-####;(###) ###-####", 8005551212.0, L"(800) 555-1212"},
        {L"[>=100]\"big\";\"small\"", 5, L"small"},
        // literals, escapes, room, colours and locale tags
        {L"\"¥\"#,##0.00", 1234.5, L"¥1,234.50"},
        {L"0\\ \\k\\g", 5, L"5 kg"},
        {L"0.00_)", 5, L"5.00 "},
        {L"#,##0.00_);(#,##0.00)", 123456.12, L"123,456.12 "},
        {L"#,##0.00_);(#,##0.00)", -5, L"(5.00)"},
        {L"0_x", 5, L"5 "},
        {L"[Red]0.0", 5, L"5.0"},
        {L"[Color10]0", 5, L"5"},
        {L"[$€-407]#,##0.00", 5, L"€5.00"},
        {L"0\"元\"", 12, L"12元"},
        {L"@", 12, L"12"},
        {L"\"Total: \"General", 1.0 / 3, L"Total: 0.333333333"},
        // dates and times
        {L"yyyy/m/d", 42722, L"2016/12/18"},
        {L"mm/dd/yy", 42722, L"12/18/16"},
        {L"d-mmm-yy", 42722, L"18-Dec-16"},
        {L"mmmm d, yyyy", 42722, L"December 18, 2016"},
        {L"mmmmm", 42722, L"D"},
        {L"dddd", 42722, L"Sunday"},
        {L"ddd", 42723, L"Mon"},
        {L"aaaa", 42722, L"星期日"},
        {L"aaa", 42723, L"一"},
        {L"yyyy\"年\"m\"月\"d\"日\"", 42722, L"2016年12月18日"},
        {L"[$-804]yyyy\"年\"m\"月\"", 42722, L"2016年12月"},
        {L"yyyy-mm-dd hh:mm:ss", 42722.5 + 1.4 / 86400, L"2016-12-18 12:00:01"},
        {L"h:mm AM/PM", 0.75, L"6:00 PM"},
        {L"h:mm a/p", 0.25, L"6:00 a"},
        {L"hh:mm AM/PM", 0, L"12:00 AM"},
        {L"上午/下午h\"时\"mm\"分\"", 0.375, L"上午9时00分"},
        {L"上午/下午h\"时\"mm\"分\"", 0.75, L"下午6时00分"},
        {L"h:mm", 59.0 / 86400, L"0:00"},
        {L"h:m", 0.5 + 5.0 / 1440, L"12:5"},
        {L"[h]:mm:ss", 1.5, L"36:00:00"},
        {L"[mm]:ss", 1.0 / 24, L"60:00"},
        {L"mm:ss.0", 1.5 / 86400, L"00:01.5"},
        {L"yyyy/m/d", 0, L"1900/1/0"},
        {L"yyyy/m/d", 60, L"1900/2/29"},
        {L"yyyy/m/d", 61, L"1900/3/1"},
        {L"dddd", 1, L"Sunday"},
        {L"yyyy/m/d", 0, L"1904/1/1", true},
        {L"yyyy/m/d", 41260, L"2016/12/18", true},
        {L"yyyy/m/d", -1, L"########"},
        // what Excel cannot read shows as General
        {L"\"unclosed 0", 1.0 / 3, L"0.333333333"},
        {L"[Red 0", 2.5, L"2.5"},
        {L"0;0;0;0;0", 2.5, L"2.5"},
        {L"General", 1234567890123, L"1.23457E+12"},
        {L"", 7, L"7"},
    };
    // A new NumberFormat is parsed from each code, and number_text then formats the value under
    // the case's own date system.
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat(c.code).number_text(c.value, c.date1904), c.text) << utf8(c.code) << " " << c.value;
}

// Codes a damaged or hostile workbook may carry: General where Excel could
// not read them, and never a crash for any of them.
TEST(NumberFormat, OddCodesNeverCrash) {
    // These codes are expected to be refused as a whole. For every value, the result must equal
    // general_text of that value.
    const wchar_t* const unreadable[] = {L"\\",      L"_",  L"*",    L"[",         L"[$", L"[<",
                                         L"[<abc]0", L"\"", L";;;;", L"0;0;0;0;0", L"[h"};
    // These codes are only run, never compared. They include a long run of %, wide ? fractions,
    // many thousands commas, and a 20-digit placeholder run, all aimed at reaching the formatter's
    // limits.
    const wchar_t* const odd[] = {L"0/",
                                  L"/0",
                                  L"E+",
                                  L"0E+",
                                  L"?/",
                                  L"#,##0,,,,,,,,,,,,",
                                  L".",
                                  L"ss.000000",
                                  L"@@@",
                                  L"0.0E+0/8",
                                  L"[>1]0;[<-1]0",
                                  L"0%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%"
                                  L"%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
                                  L"# ?/?",
                                  L"??????????"
                                  L"/??????????",
                                  L"[$-804]",
                                  L"[DBNum2]#,##0.00E+0",
                                  L"[DBNum1]# ?/100",
                                  L"yyyy;;",
                                  L"00000000000000000000.00000000000000000000"};
    // The values span zero, negatives, a fraction, the largest and smallest double magnitudes, and
    // 1e20. As a result, the digit count, scaling and exponent paths all meet extreme inputs.
    const double values[] = {0, -1, 0.5, 3e6, 1e308, -1e308, 1e-308, 2958466, 1e20};
    for (const wchar_t* code : unreadable)
        for (double v : values) EXPECT_EQ(NumberFormat(code).number_text(v, false), general_text(v)) << utf8(code);
    // The odd codes run with date1904 set to true, and the text path is exercised through
    // text_text as well. A crash in either path fails the test.
    for (const wchar_t* code : odd) {
        for (double v : values) NumberFormat(code).number_text(v, true);
        NumberFormat(code).text_text(L"text");
    }
    // This is the one odd-code result that is checked: a fraction of 1e20 is too wide, so the
    // output is the row of # signs instead of the number.
    EXPECT_EQ(NumberFormat(L"# ?/?").number_text(1e20, false), L"########");  // wider than a column
}

// builtin_format_code maps a built-in index to its code, and that code is formatted like any
// other. For example, index 1 rounds 2.5 to "3", and index 9 turns 0.5 into "50%". The indexes 23
// and 300 have no code, so General shows "2.5".
TEST(NumberFormat, BuiltInFormatsInTheChineseLocale) {
    const struct {
        uint16_t index;
        double value;
        const wchar_t* text;
    } cases[] = {
        {0, 0.1 + 0.2, L"0.3"},
        {1, 2.5, L"3"},
        {2, 2.5, L"2.50"},
        {3, -1234, L"-1,234"},
        {4, 1234.5, L"1,234.50"},
        {5, -1234, L"¥-1,234"},
        {7, 1234.5, L"¥1,234.50"},
        {9, 0.5, L"50%"},
        {10, 0.1234, L"12.34%"},
        {11, 12345, L"1.23E+04"},
        {12, 1.5, L"1 1/2"},
        {14, 42722, L"2016/12/18"},
        {15, 42722, L"18-Dec-16"},
        {16, 42722, L"18-Dec"},
        {17, 42722, L"Dec-16"},
        {18, 0.75, L"6:00 PM"},
        {19, 0.75, L"6:00:00 PM"},
        {20, 0.75, L"18:00"},
        {21, 0.75, L"18:00:00"},
        {22, 42722.75, L"2016/12/18 18:00"},
        {27, 42722, L"2016年12月"},
        {28, 42722, L"12月18日"},
        {31, 42722, L"2016年12月18日"},
        {32, 0.75, L"18时00分"},
        {33, 0.75, L"18时00分00秒"},
        {34, 0.75, L"下午6时00分"},
        {35, 0.25, L"上午6时00分00秒"},
        {37, -1234, L"(1,234)"},
        {39, 1234, L"1,234.00 "},
        {38, 1234, L"1,234 "},
        {40, -5, L"(5.00)"},
        {41, 1234, L" 1,234 "},
        {43, 0, L" -   "},
        {44, 1234.5, L" ¥1,234.50 "},
        {45, 0.75 + 90.0 / 86400, L"01:30"},
        {46, 1.25, L"30:00:00"},
        {47, 1.5 / 86400, L"00:01.5"},
        {48, 12345, L"12.3E+3"},
        {49, 12, L"12"},
        {55, 0.75, L"下午6时00分"},
        {58, 42722, L"12月18日"},
        {23, 2.5, L"2.5"},  // no built-in code: General
        {300, 2.5, L"2.5"},
    };
    // The index is streamed on failure because the code itself is not at hand in the message.
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat(builtin_format_code(c.index)).number_text(c.value, false), c.text) << c.index;
}

// [DBNum1] counts in 一二三, [DBNum2] in 壹贰叁 (amounts), [DBNum3] in
// full-width digits with units; decimals and years go digit by digit.
TEST(NumberFormat, ChineseNumerals) {
    // Each case is a code carrying a DBNum tag, a value, and the numeral text expected. For
    // example, 1001 under [DBNum1] reads "一千零一": the empty hundreds and tens collapse into a
    // single 零.
    const struct {
        const wchar_t* code;
        double value;
        const wchar_t* text;
    } cases[] = {
        {L"[DBNum1][$-804]General", 12323, L"一万二千三百二十三"},
        {L"[DBNum2][$-804]General", 12323, L"壹万贰仟叁佰贰拾叁"},
        {L"[DBNum3][$-804]General", 12323, L"１万２千３百２十３"},
        {L"[DBNum1]General", 1001, L"一千零一"},
        {L"[DBNum1]General", 100010000, L"一亿零一万"},
        {L"[DBNum1]General", 15, L"十五"},
        {L"[DBNum2]General", 15, L"壹拾伍"},
        {L"[DBNum1]General", 0, L"○"},
        {L"[DBNum2]General", 12.5, L"壹拾贰.伍"},
        {L"[DBNum1]General", -0.05, L"-○.○五"},
        {L"[DBNum1]General", -12, L"-十二"},
        {L"[DBNum1]General", 1.5e-7, L"一.五E-○七"},
        {L"[dbnum2]General\"元\"", 110, L"壹佰壹拾元"},
        {L"[DBNum2]0.00", 1020.5, L"壹仟零贰拾.伍零"},
        {L"[DBNum1]#,##0", 1234567, L"一百二十三万四千五百六十七"},
        {L"[DBNum1]000", 5, L"○○五"},
        {L"[DBNum3]0", 123, L"１百２十３"},
        {L"[DBNum1]0", 100000, L"十万"},
        {L"[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\"", 42722, L"二○一六年十二月十八日"},  // years digit by digit
        {L"[DBNum1]m\"月\"d\"日\"", 42722 - 275, L"三月十八日"},
    };
    // The code and value are both streamed, since several cases share a code such as
    // "[DBNum1]General".
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat(c.code).number_text(c.value, false), c.text) << utf8(c.code) << " " << c.value;
}

// text_text formats a text through the code's fourth section, replacing @ with the text. When that
// section is missing, it returns the text unchanged.
TEST(NumberFormat, TextSectionsDatesAndValues) {
    EXPECT_EQ(NumberFormat(L"0.00;-0.00;0;\"收入：\"@").text_text(L"abc"), L"收入：abc");
    // Quoted brackets are literals on each side of @, so "x" becomes "[x]".
    EXPECT_EQ(NumberFormat(L"\"[\"@\"]\"").text_text(L"x"), L"[x]");
    EXPECT_EQ(NumberFormat(L"0.00").text_text(L"x"), L"x");  // no text section: the text as it is
    // is_date is true when the code holds a date or time token, including an elapsed-time token
    // such as [h].
    EXPECT_TRUE(NumberFormat(L"yyyy/m/d").is_date());
    EXPECT_TRUE(NumberFormat(L"[h]:mm").is_date());
    EXPECT_FALSE(NumberFormat(L"#,##0").is_date());
    // A d inside quotes is a literal, so it must not make the code count as a date.
    EXPECT_FALSE(NumberFormat(L"\"d\"0").is_date());
    // A default-constructed NumberFormat is not a date.
    EXPECT_FALSE(NumberFormat().is_date());
}
