// What the results grid shows, kept apart from its window: a header row
// (row 0, the column titles) and the rows below it, each cell a text and a
// text colour, plus column widths and the current cell.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/text.h"

class GridModel {
public:
    // A cell drawn in the control's ordinary text colour.
    static constexpr std::uint32_t kDefaultColor = 0xFF000000u;

    struct Column {
        Text title;
        int width;
    };

    // The grid starts with these columns and returns to them on reset().
    explicit GridModel(std::vector<Column> design_columns);

    // Header row included: 1 means only the header row.
    int row_count() const { return static_cast<int>(rows_.size()) + 1; }
    // Fewer rows delete rows from the end; more append empty ones. Below 1
    // counts as 1.
    void set_row_count(int count);
    // Appends an empty row at the end; its row number.
    int append_row();

    int column_count() const { return static_cast<int>(columns_.size()); }
    // Appends a column at the end; its column number.
    int append_column(const Text& title, int width = kAppendedWidth);
    int column_width(int column) const;
    bool set_column_width(int column, int width);

    // Row 0 is the header row: its cells are the column titles. Reading a
    // cell outside the grid gives the empty text; writing one changes
    // nothing and gives false.
    Text text(int row, int column) const;
    bool set_text(int row, int column, const Text& text);
    std::uint32_t text_color(int row, int column) const;
    // The block between the two corners, inclusive, clipped to the data rows
    // and columns there are.
    void set_text_color(int row1, int column1, int row2, int column2, std::uint32_t color);

    // Back to the design-time columns with only the header row.
    void reset();

    int current_row() const { return current_row_; }
    int current_column() const { return current_column_; }
    // Outside the grid changes nothing and gives false.
    bool set_current(int row, int column);

private:
    static constexpr int kAppendedWidth = 64;
    struct Cell {
        Text text;
        std::uint32_t color = kDefaultColor;
    };
    using Row = std::vector<Cell>;  // only as long as its last written cell

    bool in_data(int row, int column) const;
    void clamp_current();

    std::vector<Column> design_columns_;
    std::vector<Column> columns_;
    std::vector<Row> rows_;  // rows_[0] is grid row 1
    int current_row_ = 0;
    int current_column_ = 0;
};
