// The order in which Find visits a range's cells, over the cells a sheet
// holds rather than its whole area.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "reader/cell_store.h"
#include "standins/excel/held_cells.h"

using namespace excel_standin;

namespace {

using Position = std::pair<int, int>;  // row, column

// A sheet holding the positions given (a number in each).
struct HeldSheet {
    explicit HeldSheet(const std::set<Position>& cells) {
        size_t total = 0;
        reader::detail::SheetBuilder builder(sheet, total);
        for (auto [row, col] : cells) builder.add_number(row, col, 0, 1);
        builder.finish();
    }
    reader::detail::StringPool pool;
    reader::detail::SheetData sheet{"s", reader::SheetKind::Worksheet, reader::Visibility::Visible, pool};
};

// Every hit, after every cell of the range, in both orders and directions,
// is the one the walk over every cell of the area finds: starting after
// After, wrapping around, After itself last; only the range's cells.
TEST(ScanHeld, FindsWhatAWalkOverTheWholeAreaFinds) {
    const std::set<Position> held = {{0, 0}, {0, 3}, {1, 1}, {2, 0}, {2, 2}, {2, 4}, {4, 1}, {4, 4}, {6, 2}, {6, 6}};
    // Held cells that match; the others hold something else.
    const std::set<Position> matching = {{0, 0}, {0, 3}, {2, 2}, {2, 4}, {4, 1}, {6, 2}, {6, 6}};
    const struct {
        Area range;
        std::set<Position> matching;
    } cases[] = {
        {{0, 0, 6, 6}, matching},
        {{1, 1, 4, 4}, matching},  // inside the held area, cutting rows and columns
        {{0, 0, 8, 9}, matching},  // past it
        {{3, 3, 5, 5}, matching},  // no cell held in it
        {{0, 0, 6, 6}, {{4, 1}}},  // a single hit is found from everywhere
        {{0, 2, 6, 2}, matching},  // one column
        {{2, 0, 2, 6}, matching},  // one row
        {{0, 0, 6, 6}, {}},        // no hit
        {{5, 0, 6, 6}, {{6, 2}, {6, 6}}},
    };
    HeldSheet sheet(held);
    HeldByRows by_rows(sheet.sheet);
    HeldByColumns by_columns(sheet.sheet);
    for (const auto& c : cases) {
        auto hit = [&](int r, int k) { return c.matching.count({r, k}) > 0 && held.count({r, k}) > 0; };
        for (int after_row = c.range.row0; after_row <= c.range.row1; ++after_row)
            for (int after_col = c.range.col0; after_col <= c.range.col1; ++after_col)
                for (bool columns : {false, true})
                    for (bool backward : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << "range " << c.range.row0 << "," << c.range.col0 << ":" << c.range.row1 << ","
                                     << c.range.col1 << " after " << after_row << "," << after_col
                                     << (columns ? " by columns" : " by rows") << (backward ? " backward" : ""));
                        int want_row = -1, want_col = -1, row = -1, col = -1;
                        bool want =
                            scan_cells(c.range, after_row, after_col, columns, backward, hit, want_row, want_col);
                        std::vector<Position> visited;
                        auto visit = [&](int r, int k) {
                            visited.push_back({r, k});
                            return hit(r, k);
                        };
                        const HeldCells& order = columns ? static_cast<const HeldCells&>(by_columns) : by_rows;
                        bool found =
                            scan_held(order, c.range, after_row, after_col, columns, backward, visit, row, col);
                        ASSERT_EQ(found, want);
                        if (want) EXPECT_EQ(Position(row, col), Position(want_row, want_col));
                        for (const Position& p : visited) {
                            EXPECT_TRUE(held.count(p)) << p.first << "," << p.second << " holds nothing";
                            EXPECT_TRUE(c.range.contains(p.first, p.second)) << p.first << "," << p.second;
                        }
                        EXPECT_LE(visited.size(), held.size());
                    }
    }
}

// The held cells of the corners of an .xlsx sheet, 17 billion cells apart,
// in either order.
TEST(ScanHeld, CornersOfTheLargestSheet) {
    const int last_row = (1 << 20) - 1, last_col = (1 << 14) - 1;
    HeldSheet sheet({{0, 0}, {last_row, last_col}});
    const Area all{0, 0, last_row, last_col};
    const struct {
        Position after;
        bool columns, backward;
        std::vector<Position> visits;
    } cases[] = {
        {{0, 0}, false, false, {{last_row, last_col}, {0, 0}}},
        {{0, 0}, true, true, {{last_row, last_col}, {0, 0}}},
        {{last_row, last_col}, false, false, {{0, 0}, {last_row, last_col}}},
        {{5, 5}, true, false, {{last_row, last_col}, {0, 0}}},
        {{5, 5}, false, true, {{0, 0}, {last_row, last_col}}},
    };
    HeldByRows by_rows(sheet.sheet);
    HeldByColumns by_columns(sheet.sheet);
    for (const auto& c : cases) {
        std::vector<Position> visited;
        auto visit = [&](int r, int k) {
            visited.push_back({r, k});
            return false;
        };
        int row, col;
        const HeldCells& order = c.columns ? static_cast<const HeldCells&>(by_columns) : by_rows;
        EXPECT_FALSE(scan_held(order, all, c.after.first, c.after.second, c.columns, c.backward, visit, row, col));
        EXPECT_EQ(visited, c.visits);
    }
}

}  // namespace
