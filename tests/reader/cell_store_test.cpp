// Looking a cell up by row and column in a stored sheet.
#include "cell_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace reader::detail {
namespace {

// Every position in and around the rows gives its cell, or none: rows with
// gaps, runs, a lone cell, empty rows and the far columns; rows next to each
// other (every row indexed) and far apart (only rows that hold cells).
TEST(SheetLookup, FindsEveryStoredCellAndNothingElse) {
    for (int spacing : {1, 70000}) {
        SCOPED_TRACE(testing::Message() << "rows " << spacing << " apart");
        const std::vector<std::vector<int>> rows = {
            {0, 1, 2, 3, 4},
            {0, 2, 3, 4, 9, 10, 11},
            {},
            {5},
            {1, 3, 5, 7, 9, 11, 13},
            {0, 1, 2, 3, 4, 5, 6, 100, 101, 102, 1000, 16383},
            {16383},
            {0, 65535},
        };
        StringPool pool;
        SheetData sheet("s", SheetKind::Worksheet, Visibility::Visible, pool);
        size_t total = 0;
        SheetBuilder builder(sheet, total);
        std::set<std::pair<int, int>> present;
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c : rows[r]) {
                int row = r * spacing + 3;
                ASSERT_TRUE(builder.add_number(row, c, 0, row * 100000.0 + c));
                present.insert({row, c});
            }
        builder.finish();

        std::set<int> cols = {-1};
        for (auto& row : rows)
            for (int c : row)
                for (int d = -2; d <= 2; ++d) cols.insert(c + d);
        std::vector<std::pair<int, int>> walk;
        std::set<int> walked;
        for (int r = 0; r < int(rows.size()) + 2; ++r)
            for (int d = -3; d <= 3; ++d) walked.insert(r * spacing + 3 + d);
        for (int r : walked)
            for (int c : cols) walk.push_back({r, c});
        // Along the rows, then backwards: the lookup's guess from the cell found
        // last must never give a wrong cell.
        for (bool backwards : {false, true}) {
            if (backwards) std::reverse(walk.begin(), walk.end());
            for (auto [r, c] : walk) {
                SCOPED_TRACE(testing::Message() << r << "," << c << (backwards ? " backwards" : ""));
                Cell cell = sheet.cell(r, c);
                if (present.count({r, c})) {
                    ASSERT_EQ(cell.type, CellType::Number);
                    EXPECT_EQ(cell.number, r * 100000.0 + c);
                } else {
                    ASSERT_EQ(cell.type, CellType::Empty);
                }
            }
        }
        EXPECT_EQ(sheet.first_row(), 3);
        EXPECT_EQ(sheet.last_row(), (int(rows.size()) - 1) * spacing + 3);
        EXPECT_EQ(sheet.first_col(), 0);
        EXPECT_EQ(sheet.last_col(), 65535);
    }
}

}  // namespace
}  // namespace reader::detail
