#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdint>

// Double-byte characters whose trail byte looks like ASCII.
#define TRAIL_A "\x81\x41"   // 丄: trail 'A'
#define TRAIL_a "\x81\x61"   // 乤: trail 'a'
#define TRAIL_BS "\x81\x5C"  // 乗: trail '\'
#define FW_BLANK "\xA1\xA1"  // full-width blank
#define FW_MINUS "\xA3\xAD"
#define FW_PLUS "\xA3\xAB"
#define FW(d) "\xA3" d  // full-width digit: FW("\xB1") is "１"

TEST(Text, LeftRightMid) {
    EXPECT_EQ(text_left("abc", 0), "");
    EXPECT_EQ(text_left("abc", -1), "");
    EXPECT_EQ(text_left("abc", 2), "ab");
    EXPECT_EQ(text_left("abc", 9), "abc");
    EXPECT_EQ(text_left("", 3), "");
    EXPECT_EQ(text_left("表格", 1), "\xB1");  // bytes, not characters
    EXPECT_EQ(text_right("abc", 0), "");
    EXPECT_EQ(text_right("abc", 2), "bc");
    EXPECT_EQ(text_right("abc", 9), "abc");
    EXPECT_EQ(text_mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(text_mid("abcdef", 5), "ef");
    EXPECT_EQ(text_mid("abcdef", 7, 2), "");
    EXPECT_EQ(text_mid("abcdef", 3, 0), "");
    EXPECT_EQ(text_mid("abcdef", 4, 99), "def");
    EXPECT_EQ(text_length("表格a"), 5);
    EXPECT_EQ(text_length(""), 0);
}

TEST(Text, FindTable) {
    struct Case {
        const char* text;
        const char* sought;
        int start;
        bool ignore_case;
        int want;
    } cases[] = {
        {"abcabc", "bc", 1, false, 2},
        {"abcabc", "bc", 3, false, 5},
        {"abcabc", "BC", 1, false, -1},
        {"abcabc", "BC", 1, true, 2},
        {"abc", "", 1, false, 1},  // empty sought found at 1
        {"", "", 1, false, -1},
        {"", "a", 1, false, -1},
        {"abc", "abcd", 1, false, -1},
        {"abc", "c", 9, false, -1},    // start past the end
        {"abc", "a", 0, false, 1},     // start below 1 counts as 1
        {TRAIL_A, "A", 1, false, -1},  // never inside a character
        {TRAIL_A "A", "A", 1, false, 3},
        {TRAIL_A "B", "AB", 1, false, -1},     // would start on a trail byte
        {"a" TRAIL_A, "a\x81", 1, false, -1},  // would end inside a character
        {TRAIL_a, "A", 1, true, -1},           // a trail byte is never folded
        {"x" TRAIL_a "A", "a", 1, true, 4},
        {"D:\\" TRAIL_BS "\\x", "\\", 1, false, 3},
        {"表" TRAIL_BS "\\", "\\", 4, false, 5},  // start on a trail byte
        {"一月ABC", "abc", 1, true, 5},
        {"一月ABC", "月", 1, false, 3},
        {"aXAB", "ab", 1, true, 3},  // a first byte that fails, then the other case
        {"xAbab", "ab", 1, true, 2},
        {TRAIL_a "Ab", "ab", 1, true, 3},  // the other case found past a trail byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_text(c.text, c.sought, c.start, c.ignore_case), c.want)
            << c.text << " / " << c.sought << " from " << c.start;
}

TEST(Text, FindReverseTable) {
    struct Case {
        const char* text;
        const char* sought;
        int start;
        bool ignore_case;
        int want;
    } cases[] = {
        {"abcabc", "bc", -1, false, 5},
        {"abcabc", "bc", 4, false, 2},
        {"abcabc", "BC", -1, true, 5},
        {"abc", "", -1, false, 3},
        {"", "a", -1, false, -1},
        {"A" TRAIL_A, "A", -1, false, 1},
        {"D:\\data" TRAIL_BS, "\\", -1, false, 3},
        {TRAIL_a "x", "A", -1, true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_text_reverse(c.text, c.sought, c.start, c.ignore_case), c.want) << c.text << " / " << c.sought;
}

TEST(Text, HoldsFindsTheTextAtCharacterStartsIgnoringAsciiCase) {
    // "犬" is C8 AE; 81 48 is one character whose second byte is an "H".
    struct Case {
        const char* what;
        const char* text;
        const char* sought;
        bool holds;
    } cases[] = {
        {"whole text", "Hound\xC8\xAE", "Hound\xC8\xAE", true},
        {"inside, other case", "a hOUND\xC8\xAE b", "Hound\xC8\xAE", true},
        {"at the very end", "xxHou", "hou", true},
        {"cut short by the end", "xxHoun", "hound", false},
        {"an H that is a second byte", "\x81Hound", "Hound", false},
        {"the same after a true start", "\x81Hound Hound", "hound", true},
        {"two-byte characters not folded", "\xA3\xC8ound", "\xA3\xE8ound", false},
        {"a lead byte ending the text", "ab\xC8", "b\xC8", true},
        {"a lone lead byte is not half of a character", "b\xC8", "b\xC8\xAE", false},
        {"sought begins with a second byte", "\xC8\xAE", "\xAE", false},
        {"empty text", "", "a", false},
        {"empty sought", "a", "", true},
        {"non-letters are not folded", "a@b", "`b", false},
        {"longer than the text", "Hou", "Hound", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text_holds(c.text, c.sought), c.holds);
        EXPECT_EQ(find_text(c.text, c.sought, 1, true) != -1, c.holds);
    }
}

TEST(Text, HoldsAgreesWithFindTextOnMixedBytes) {
    // Short texts from bytes that make every kind of near miss: letters of
    // the sought text in both cases, lead bytes, second bytes that are letters.
    const char alphabet[] = {'H', 'h', 'o', 'U', 'n', ' ', '\x81', '\xC8', '\xAE', '\xA3', '@', '`'};
    const char* sought[] = {"Hou", "h", "\xC8\xAE", "\x81h", "o\xC8", "@"};
    std::uint32_t state = 12345;
    for (int n = 0; n < 20000; ++n) {
        Text text;
        for (int k = static_cast<int>(state % 9); k > 0; --k) {
            state = state * 1103515245u + 12345u;
            text += alphabet[(state >> 16) % sizeof alphabet];
        }
        state = state * 1103515245u + 12345u;
        for (const char* s : sought)
            ASSERT_EQ(text_holds(text.c_str(), s), find_text(text, s, 1, true) != -1) << text << " / " << s;
    }
}

TEST(Text, ReplaceTable) {
    struct Case {
        const char* text;
        const char* sought;
        const char* repl;
        int start;
        int count;
        bool cs;
        const char* want;
    } cases[] = {
        {"aXbXc", "X", "-", 1, -1, true, "a-b-c"},
        {"aXbXc", "X", "-", 1, 1, true, "a-bXc"},
        {"aXbXc", "X", "-", 3, -1, true, "aXb-c"},
        {"aXbxc", "x", "", 1, -1, false, "abc"},
        {"aXbxc", "x", "", 1, -1, true, "aXbc"},
        {"abc", "", "zz", 1, -1, true, "abc"},  // empty sought: unchanged, no endless loop
        {"", "a", "b", 1, -1, true, ""},
        {TRAIL_A "A", "A", "B", 1, -1, true, TRAIL_A "B"},
        {"D:\\dir" TRAIL_BS "\\f", "\\", "/", 1, -1, true, "D:/dir" TRAIL_BS "/f"},
        {"C:\\数据\\a.xls", "c:\\数据\\", "", 1, -1, false, "a.xls"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replace_subtext(c.text, c.sought, c.repl, c.start, c.count, c.cs), c.want) << c.text;
}

TEST(Text, SplitTable) {
    using V = std::vector<Text>;
    struct Case {
        const char* text;
        const char* delim;
        V want;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,c", ",", {"a", "", "c"}},
        {"a,b,", ",", {"a", "b"}},  // empty last piece dropped
        {",a", ",", {"", "a"}},
        {"", ",", {}},
        {"abc", "", {"abc"}},
        {"x" TRAIL_BS "y\\z", "\\", {"x" TRAIL_BS "y", "z"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_text(c.text, c.delim), c.want) << c.text;
}

TEST(Text, SpacesAndPrefix) {
    EXPECT_EQ(remove_all_spaces(" a b" FW_BLANK "c\t"), "abc");
    EXPECT_EQ(remove_all_spaces("表 格"), "表格");
    EXPECT_EQ(remove_all_spaces("\xA1\xA2"), "\xA1\xA2");  // 、 is no blank
    EXPECT_TRUE(text_starts_with("Sheet1", "Sheet"));
    EXPECT_TRUE(text_starts_with("abc", ""));
    EXPECT_FALSE(text_starts_with("Sheet1", "sheet"));
    EXPECT_FALSE(text_starts_with("ab", "abc"));
}

TEST(Text, ToText) {
    EXPECT_EQ(to_text(0), "0");
    EXPECT_EQ(to_text(-42), "-42");
    EXPECT_EQ(to_text(1.5), "1.5");
    EXPECT_EQ(to_text(0.1 + 0.2), "0.3");  // 13 significant digits
    EXPECT_EQ(to_text(1234567890123456.0), "1.234567890123e+15");
    EXPECT_EQ(to_text(3.0), "3");
    EXPECT_EQ(to_text(true), "真");
    EXPECT_EQ(to_text(false), "假");
}

TEST(Text, ToNumberTable) {
    struct Case {
        const char* text;
        double number;
        int integer;
    } cases[] = {
        {"42", 42, 42},
        {"  -7abc", -7, -7},
        {"+3.75", 3.75, 3},
        {"-3.75", -3.75, -3},
        {"1e3", 1000, 1000},
        {"2e", 2, 2},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {".5", 0.5, 0},
        {FW("\xB1") FW("\xB2"), 12, 12},          // １２
        {FW_MINUS FW("\xB3"), -3, -3},            // －３
        {FW_BLANK FW_PLUS FW("\xB9") "x", 9, 9},  // 　＋９x
        {"2019年.xls", 2019, 2019},
        {"99999999999", 99999999999.0, 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(to_number(c.text), c.number) << c.text;
        EXPECT_EQ(to_int(c.text), c.integer) << c.text;
    }
    EXPECT_EQ(to_int(-2.9), -2);
    EXPECT_EQ(to_int(2.9), 2);
}

TEST(Text, FormatText) {
    EXPECT_EQ(format_text("无法找到“%s”中的“%s”", {"a.dll", "f"}), "无法找到“a.dll”中的“f”");
    EXPECT_EQ(format_text("=`%s`&%s", {Text("x"), 3}), "=\"x\"&3");
    EXPECT_EQ(format_text("%s|%s|%s", {1.5, true, "t"}), "1.5|真|t");
    EXPECT_EQ(format_text("%s and %s", {"one"}), "one and ");
    EXPECT_EQ(format_text("100%", {}), "100%");
    // A trail byte 0x60 (`) belongs to its character.
    EXPECT_EQ(format_text("\x81\x60", {}), "\x81\x60");
}
