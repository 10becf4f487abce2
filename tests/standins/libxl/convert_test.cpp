// Texts put together from characters converted one at a time must read as
// the platform's conversion of the whole text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "standins/libxl/standin_book.h"

namespace {

std::string Utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | cp >> 6);
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | cp >> 12);
        s += char(0x80 | (cp >> 6 & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | cp >> 18);
        s += char(0x80 | (cp >> 12 & 0x3F));
        s += char(0x80 | (cp >> 6 & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string Whole(const std::string& utf8) {
    std::string gbk;
    std::wstring wide;
    libxl_standin::AppendGbkThroughUtf16(utf8, gbk, wide);
    return gbk;
}

TEST(StandinConvert, EveryCharacterAsThePlatformConvertsIt) {
    for (uint32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string text = "a" + Utf8(cp) + Utf8(cp) + "\xe4\xb8\xad";
        ASSERT_EQ(libxl_standin::ToGbk(text), Whole(text)) << "U+" << std::hex << cp;
    }
}

TEST(StandinConvert, TextsTheTableDoesNotTake) {
    const char* cases[] = {
        "\xf0\x9f\x98\x80 \xe4\xb8\xad",  // outside the BMP: one "?"
        "\xe4\xb8",                       // cut short
        "\xe4\xb8\xad\x80",               // a stray continuation byte
        "\xc0\xaf\xe4\xb8\xad",           // overlong
        "\xed\xa0\x80\xe4\xb8\xad",       // an encoded surrogate
        "\xe4\xb8\xad\0\xe4\xb8\xad",     // a NUL inside
        "\xf4\x90\x80\x80",               // past U+10FFFF
    };
    for (const char* c : cases) {
        std::string text(c, c == cases[5] ? 7 : std::char_traits<char>::length(c));
        EXPECT_EQ(libxl_standin::ToGbk(text), Whole(text)) << text;
    }
}

TEST(StandinConvert, AsciiRunsOfEveryLengthBetweenOtherCharacters) {
    // ASCII goes a word at a time, the last part of a run overlapping what
    // went before: runs of every length around the word's, alone and next to
    // characters of two and three bytes, a character outside the code page
    // and bytes that are no UTF-8.
    const char* around[] = {"",     "\xe4\xb8\xad", "\xc3\xa9", "\xe2\x82\xac\xe4\xb8\xad", "\xf0\x9f\x98\x80",
                            "\x80", "\xe4\xb8"};
    for (size_t n = 0; n <= 20; ++n) {
        std::string run;
        for (size_t k = 0; k < n; ++k) run += char('A' + k);
        for (const char* before : around)
            for (const char* after : around) {
                std::string text = before + run + after;
                ASSERT_EQ(libxl_standin::ToGbk(text), Whole(text)) << n << " " << before << "|" << after;
            }
    }
}

}  // namespace
