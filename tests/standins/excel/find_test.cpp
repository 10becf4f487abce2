// The order in which Find visits a range's cells, over the cells a sheet
// holds rather than its whole area.
#include <gtest/gtest.h>

#include <cstdint>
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

// The reference: Find's order by position number over every cell of the
// area, wrapping around.
template <class Test>
bool walk_every_cell(const Area& scan, int after_row, int after_col, bool by_columns, bool backward, Test test,
                     int& row, int& col) {
    int major0 = by_columns ? scan.col0 : scan.row0, major1 = by_columns ? scan.col1 : scan.row1;
    int minor0 = by_columns ? scan.row0 : scan.col0, minor1 = by_columns ? scan.row1 : scan.col1;
    int am = by_columns ? after_col : after_row, an = by_columns ? after_row : after_col;
    int64_t minors = minor1 - minor0 + 1;
    int64_t total = (major1 - major0 + 1) * minors;
    // Cells of scan before `after` in search order (with `after` itself when forward).
    auto before = [&](int extra) -> int64_t {
        if (am < major0) return 0;
        if (am > major1) return total;
        int64_t in_row = an - minor0 + extra;
        if (in_row < 0) in_row = 0;
        if (in_row > minors) in_row = minors;
        return (am - major0) * minors + in_row;
    };
    int64_t start = backward ? before(0) - 1 : before(1);
    for (int64_t k = 0; k < total; ++k) {
        int64_t i = backward ? start - k : start + k;
        i = ((i % total) + total) % total;
        int r = static_cast<int>(major0 + i / minors), c = static_cast<int>(minor0 + i % minors);
        if (by_columns) std::swap(r, c);
        if (test(r, c)) {
            row = r;
            col = c;
            return true;
        }
    }
    return false;
}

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
                            walk_every_cell(c.range, after_row, after_col, columns, backward, hit, want_row, want_col);
                        // The walk over every position (an empty What's) in the same order.
                        int every_row = -1, every_col = -1;
                        ASSERT_EQ(scan_held(EveryPosition(), c.range, after_row, after_col, columns, backward, hit,
                                            every_row, every_col),
                                  want);
                        if (want) EXPECT_EQ(Position(every_row, every_col), Position(want_row, want_col));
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
