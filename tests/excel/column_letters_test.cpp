#include "excel/column_letters.h"

#include <gtest/gtest.h>

namespace excel {

TEST(ExcelColumnLetters, Table) {
    struct Case {
        int column;
        const char* want;
    } cases[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {256, "IV"},
        {0, "Z"}, {-1, ""},  {257, ""},  {702, ""},  {703, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ColumnLetters(c.column), c.want) << c.column;
}

}  // namespace excel
