#include "platform/grid_model.h"

#include <algorithm>

GridModel::GridModel(std::vector<Column> design_columns)
    : design_columns_(std::move(design_columns)), columns_(design_columns_) {}

void GridModel::set_row_count(int count) {
    rows_.resize(static_cast<size_t>(std::max(count, 1) - 1));
    clamp_current();
}

int GridModel::append_row() {
    rows_.emplace_back();
    return row_count() - 1;
}

int GridModel::append_column(const Text& title, int width) {
    columns_.push_back(Column{title, width});
    return column_count() - 1;
}

int GridModel::column_width(int column) const {
    if (column < 0 || column >= column_count()) return 0;
    return columns_[static_cast<size_t>(column)].width;
}

bool GridModel::set_column_width(int column, int width) {
    if (column < 0 || column >= column_count()) return false;
    columns_[static_cast<size_t>(column)].width = width;
    return true;
}

bool GridModel::in_data(int row, int column) const {
    return row >= 1 && row < row_count() && column >= 0 && column < column_count();
}

Text GridModel::text(int row, int column) const {
    if (row == 0 && column >= 0 && column < column_count()) return columns_[static_cast<size_t>(column)].title;
    if (!in_data(row, column)) return Text();
    const Row& cells = rows_[static_cast<size_t>(row - 1)];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)].text : Text();
}

bool GridModel::set_text(int row, int column, const Text& text) {
    if (row == 0 && column >= 0 && column < column_count()) {
        columns_[static_cast<size_t>(column)].title = text;
        return true;
    }
    if (!in_data(row, column)) return false;
    Row& cells = rows_[static_cast<size_t>(row - 1)];
    if (cells.size() <= static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)].text = text;
    return true;
}

std::uint32_t GridModel::text_color(int row, int column) const {
    if (!in_data(row, column)) return kDefaultColor;
    const Row& cells = rows_[static_cast<size_t>(row - 1)];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)].color : kDefaultColor;
}

void GridModel::set_text_color(int row1, int column1, int row2, int column2, std::uint32_t color) {
    int top = std::max(std::min(row1, row2), 1), bottom = std::min(std::max(row1, row2), row_count() - 1);
    int left = std::max(std::min(column1, column2), 0);
    int right = std::min(std::max(column1, column2), column_count() - 1);
    for (int r = top; r <= bottom; ++r) {
        Row& cells = rows_[static_cast<size_t>(r - 1)];
        if (right >= 0 && cells.size() <= static_cast<size_t>(right)) cells.resize(static_cast<size_t>(right) + 1);
        for (int c = left; c <= right; ++c) cells[static_cast<size_t>(c)].color = color;
    }
}

void GridModel::reset() {
    columns_ = design_columns_;
    rows_.clear();
    current_row_ = current_column_ = 0;
}

bool GridModel::set_current(int row, int column) {
    if (row < 0 || row >= row_count() || column < 0 || column >= column_count()) return false;
    current_row_ = row;
    current_column_ = column;
    return true;
}

void GridModel::clamp_current() {
    current_row_ = std::min(current_row_, row_count() - 1);
    current_column_ = std::min(current_column_, std::max(column_count() - 1, 0));
}
