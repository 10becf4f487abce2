// Looking a cell up by row and column in a stored sheet.
#include "cell_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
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
            {0, 16383},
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
        // The rows that hold cells and their columns, as walks that skip
        // the rest of the area see them.
        for (int r : walked) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            auto after = present.lower_bound({r, -1});
            EXPECT_EQ(sheet.next_row(r), after == present.end() ? -1 : after->first);
            auto upto = present.lower_bound({r + 1, -1});
            EXPECT_EQ(sheet.previous_row(r), upto == present.begin() ? -1 : std::prev(upto)->first);
            for (auto [col0, col1] : {std::pair{0, 16383}, {1, 4}, {5, 5}, {6, 99}, {-5, 0}, {16383, 20000}}) {
                std::vector<int> expected, columns = {42};
                for (auto p = present.lower_bound({r, col0}); p != present.end() && *p <= std::pair{r, col1}; ++p)
                    expected.push_back(p->second);
                sheet.row_columns(r, col0, col1, columns);
                EXPECT_EQ(columns, expected) << col0 << ":" << col1;
            }
        }
        EXPECT_EQ(sheet.first_row(), 3);
        EXPECT_EQ(sheet.last_row(), (int(rows.size()) - 1) * spacing + 3);
        EXPECT_EQ(sheet.first_col(), 0);
        EXPECT_EQ(sheet.last_col(), 16383);
    }
}

uint64_t Bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, 8);
    return b;
}

// Numbers are kept in 4 bytes where an RK value holds them: every number,
// whichever way it is kept, reads back bit for bit.
TEST(StoredNumbers, ReadBackExactly) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             5.0,
                             0.5,
                             0.1,
                             0.01,
                             1.1,
                             123.45,
                             -123.45,
                             0.005,
                             1e-310,
                             12345678.9,
                             536870911.0,
                             536870912.0,
                             -536870912.0,
                             -536870913.0,
                             5368709.11,
                             5368709.12,
                             1e300,
                             3.141592653589793,
                             2.675,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    StringPool pool;
    SheetData sheet("s", SheetKind::Worksheet, Visibility::Visible, pool);
    size_t total = 0;
    SheetBuilder builder(sheet, total);
    int n = int(sizeof values / sizeof values[0]);
    for (int i = 0; i < n; ++i) ASSERT_TRUE(builder.add_number(i, 0, 0, values[i], i % 2 == 1));
    // BIFF's own RK values: whole, float, each also in hundredths.
    const std::pair<uint32_t, double> rks[] = {{5u << 2 | 2, 5.0},    {uint32_t(-7) << 2 | 2, -7.0},
                                               {0x3FF00000, 1.0},     {12345u << 2 | 3, 123.45},
                                               {0x40590000 | 1, 1.0}, {0x7FFFFFFEu, 536870911.0}};
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(builder.add_rk(n + i, 1, 0, rks[i].first));
    builder.finish();
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(testing::Message() << "value " << values[i]);
        Cell cell = sheet.cell(i, 0);
        ASSERT_EQ(cell.type, CellType::Number);
        EXPECT_EQ(Bits(cell.number), Bits(values[i]));
        EXPECT_EQ(cell.formula, i % 2 == 1);
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Bits(sheet.cell(n + i, 1).number), Bits(rks[i].second)) << i;
}

// A formula's text arriving later replaces a number kept in the table.
TEST(StoredNumbers, TextReplacesATableNumber) {
    StringPool pool;
    SheetData sheet("s", SheetKind::Worksheet, Visibility::Visible, pool);
    size_t total = 0;
    SheetBuilder builder(sheet, total);
    ASSERT_TRUE(builder.add_number(0, 0, 0, 3.141592653589793, true));
    size_t at = builder.last_index();
    uint32_t id;
    ASSERT_TRUE(pool.add("pi", id));
    builder.set_text(at, id);
    builder.finish();
    Cell cell = sheet.cell(0, 0);
    ASSERT_EQ(cell.type, CellType::String);
    EXPECT_EQ(cell.text, "pi");
    EXPECT_TRUE(cell.formula);
}

// Cells may come in any order and a position twice: the sheet holds the last
// value written at each position, in order, whether the order breaks at the
// first cell, within a row or across rows, rows close together or far apart.
TEST(SheetOrder, LastWrittenWinsInAnyOrder) {
    struct Write {
        int row, col;
        double value;
    };
    struct Case {
        const char* name;
        std::vector<Write> writes;
    };
    const Case cases[] = {
        {"in order", {{1, 0, 1}, {1, 2, 2}, {4, 1, 3}, {9, 5, 4}}},
        {"rows backwards", {{9, 5, 4}, {4, 1, 3}, {1, 0, 1}, {1, 2, 2}}},
        {"a row's columns backwards", {{1, 2, 2}, {1, 0, 1}, {4, 1, 3}, {9, 5, 4}}},
        {"a position again in its row", {{1, 0, 9}, {1, 2, 2}, {1, 0, 1}, {4, 1, 3}, {9, 5, 4}}},
        {"a position again rows later", {{1, 0, 1}, {1, 2, 7}, {4, 1, 3}, {9, 5, 4}, {1, 2, 2}}},
        {"the same cell three times", {{4, 1, 5}, {4, 1, 6}, {1, 0, 1}, {1, 2, 2}, {9, 5, 4}, {4, 1, 3}}},
        {"far apart, out of order", {{200000, 5, 4}, {1, 2, 2}, {50000, 1, 3}, {1, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringPool pool;
        SheetData sheet("s", SheetKind::Worksheet, Visibility::Visible, pool);
        size_t total = 0;
        SheetBuilder builder(sheet, total);
        std::map<std::pair<int, int>, double> last;
        for (const Write& w : c.writes) {
            ASSERT_TRUE(builder.add_number(w.row, w.col, 0, w.value));
            last[{w.row, w.col}] = w.value;
        }
        builder.finish();
        std::vector<int> rows;
        for (auto& [at, value] : last) rows.push_back(at.first);
        EXPECT_EQ(sheet.stored_rows(), rows);
        ASSERT_EQ(sheet.stored().size(), last.size());
        size_t i = 0;
        for (auto& [at, value] : last) {
            EXPECT_EQ(sheet.stored()[i++].col(), at.second);
            Cell cell = sheet.cell(at.first, at.second);
            ASSERT_EQ(cell.type, CellType::Number) << at.first << "," << at.second;
            EXPECT_EQ(cell.number, value) << at.first << "," << at.second;
        }
        for (int row : {0, 2, 3, 5, 8, 10}) EXPECT_EQ(sheet.cell(row, 0).type, CellType::Empty) << row;
        EXPECT_EQ(sheet.cell(1, 1).type, CellType::Empty);
        EXPECT_EQ(sheet.first_row(), 1);
        EXPECT_EQ(sheet.last_row(), last.rbegin()->first.first);
        EXPECT_EQ(sheet.first_col(), 0);
        EXPECT_EQ(sheet.last_col(), 5);
    }
}

}  // namespace
}  // namespace reader::detail
