/*
 * Checks GridModel without a window. Row 0 holds the column titles and data rows start at 1, and
 * cells are read and written by row and column. A rectangle of cells can be given a text colour,
 * and reset puts back the layout given at construction. Out-of-range cells, row counts and
 * current-cell moves are refused or clamped, never growing the grid.
 */
#include "platform/grid_model.h"

#include <gtest/gtest.h>

namespace {

// Three columns with their design-time widths; reset returns to exactly this layout.
GridModel Design() { return GridModel({{"文件位置", 80}, {"表名称", 60}, {"单元格", 60}}); }

TEST(GridModel, StartsWithHeaderRowAndDesignColumns) {
    GridModel grid = Design();
    EXPECT_EQ(grid.row_count(), 1);
    ASSERT_EQ(grid.column_count(), 3);
    EXPECT_EQ(grid.text(0, 0), "文件位置");
    EXPECT_EQ(grid.text(0, 2), "单元格");
    EXPECT_EQ(grid.column_width(0), 80);
    EXPECT_EQ(grid.column_width(1), 60);
}

TEST(GridModel, AppendsRowsAndColumnsAtTheEnd) {
    GridModel grid = Design();
    // append_row and append_column return the index of what they added, so rows follow the header
    // at 1 and the fourth column is 3.
    EXPECT_EQ(grid.append_row(), 1);
    EXPECT_EQ(grid.append_row(), 2);
    EXPECT_EQ(grid.append_column("A"), 3);
    EXPECT_TRUE(grid.set_column_width(3, 80));
    EXPECT_TRUE(grid.set_text(2, 3, "一月"));
    EXPECT_TRUE(grid.set_text(1, 0, "sub\\a.xls"));

    EXPECT_EQ(grid.row_count(), 3);
    EXPECT_EQ(grid.column_count(), 4);
    EXPECT_EQ(grid.text(0, 3), "A");
    EXPECT_EQ(grid.column_width(3), 80);
    EXPECT_EQ(grid.text(2, 3), "一月");
    EXPECT_EQ(grid.text(1, 0), "sub\\a.xls");
    EXPECT_EQ(grid.text(1, 3), "");
}

TEST(GridModel, CellsOutsideTheGridAreEmptyAndNotWritten) {
    GridModel grid = Design();
    grid.append_row();
    // Each case lies past the last row or column, or is negative; (0, 3) is in the header row but
    // one column past the end.
    struct Case {
        int row, column;
    } cases[] = {{2, 0}, {1, 3}, {-1, 0}, {1, -1}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_FALSE(grid.set_text(c.row, c.column, "x"));
        EXPECT_EQ(grid.text(c.row, c.column), "");
    }
    EXPECT_EQ(grid.row_count(), 2);
    EXPECT_EQ(grid.column_count(), 3);
}

TEST(GridModel, HeaderCellsAreTheColumnTitles) {
    GridModel grid = Design();
    EXPECT_TRUE(grid.set_text(0, 1, "工作表"));
    EXPECT_EQ(grid.text(0, 1), "工作表");
}

TEST(GridModel, ColoursABlockOfCells) {
    GridModel grid = Design();
    grid.append_column("A");
    for (int i = 0; i < 3; ++i) grid.append_row();
    // Corners given in either order.
    grid.set_text_color(2, 2, 2, 0, 255);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 3; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            // Corners (2, 2) and (2, 0) cover row 2, columns 0 to 2, so column 3 and the other
            // rows keep the default.
            bool inside = r == 2 && c <= 2;
            EXPECT_EQ(grid.text_color(r, c), inside ? 255u : GridModel::kDefaultColor);
        }
}

TEST(GridModel, ColourBlockIsClippedToTheDataRows) {
    GridModel grid = Design();
    grid.append_row();
    // The block reaches row 5 and column 9, but only row 1 and columns 0 to 2 exist, so only those
    // are coloured and nothing is added.
    grid.set_text_color(0, 0, 5, 9, 255);
    EXPECT_EQ(grid.text_color(1, 2), 255u);
    EXPECT_EQ(grid.row_count(), 2);
    EXPECT_EQ(grid.column_count(), 3);
}

TEST(GridModel, RowCountCutsBackOrGrows) {
    // Counts below 1 still keep the header row, and 7 grows the grid with two empty rows.
    struct Case {
        int set, expected;
    } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-4, 1}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        GridModel grid = Design();
        // Rows 1 to 4 get the texts 1 to 4 in column 0.
        for (int i = 1; i <= 4; ++i) grid.set_text(grid.append_row(), 0, to_text(i));
        grid.set_row_count(c.set);
        EXPECT_EQ(grid.row_count(), c.expected);
        // Kept rows keep their texts; new rows are empty.
        for (int r = 1; r < c.expected; ++r) EXPECT_EQ(grid.text(r, 0), r <= 4 ? to_text(r) : Text());
        EXPECT_EQ(grid.text(0, 0), "文件位置");
    }
}

TEST(GridModel, ResetRestoresTheDesignTimeLayout) {
    GridModel grid = Design();
    grid.append_column("A");
    grid.append_column("B");
    grid.set_column_width(0, 300);
    grid.set_text(0, 1, "changed");
    grid.set_text(grid.append_row(), 1, "打开失败");
    grid.set_text_color(1, 0, 1, 2, 255);
    grid.set_current(1, 4);

    // Drops the added columns, rows and colours, and restores the titles, widths and current cell.
    grid.reset();

    EXPECT_EQ(grid.row_count(), 1);
    EXPECT_EQ(grid.column_count(), 3);
    EXPECT_EQ(grid.column_width(0), 80);
    EXPECT_EQ(grid.text(0, 1), "表名称");
    EXPECT_EQ(grid.current_row(), 0);
    EXPECT_EQ(grid.current_column(), 0);
    // A new row after the reset starts clean.
    grid.append_row();
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(grid.text_color(1, 0), GridModel::kDefaultColor);
}

TEST(GridModel, CurrentCellStaysInsideTheGrid) {
    GridModel grid = Design();
    for (int i = 0; i < 5; ++i) grid.append_row();
    EXPECT_TRUE(grid.set_current(4, 2));
    // Row 6 is past the last row, 5, and column 3 is past the last column, 2; a refused move
    // leaves the current cell where it was.
    EXPECT_FALSE(grid.set_current(6, 0));
    EXPECT_FALSE(grid.set_current(1, 3));
    EXPECT_EQ(grid.current_row(), 4);
    EXPECT_EQ(grid.current_column(), 2);
    grid.set_row_count(3);
    // Cutting to 3 rows leaves rows 0 to 2, so the current row 4 is pulled back to 2, the last one
    // left.
    EXPECT_EQ(grid.current_row(), 2);
}

}  // namespace
