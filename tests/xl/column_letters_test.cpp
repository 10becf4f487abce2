#include "xl/column_letters.h"

#include <gtest/gtest.h>

using namespace xl;

TEST(LibraryColumnLetters, Table) {
    struct Case {
        int column;
        const char* want;
    } cases[] = {
        {1, "A"},    {26, "Z"},   {27, "AA"},   {52, "AZ"},     {53, "BA"}, {256, "IV"},
        {257, "IW"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}, {0, ""},    {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ColumnLetters(c.column), c.want) << c.column;
}
