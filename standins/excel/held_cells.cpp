#include "standins/excel/held_cells.h"

#include <algorithm>

namespace excel_standin {

HeldByColumns::HeldByColumns(const reader::Sheet& sheet) {
    std::vector<int> cols;
    for (int row = sheet.next_row(0); row != -1; row = sheet.next_row(row + 1)) {
        sheet.row_columns(row, 0, sheet.last_col(), cols);
        for (int col : cols) keys_.push_back(key(col, row));
    }
    std::sort(keys_.begin(), keys_.end());
}

int HeldByColumns::next_major(int col) const {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key(std::max(col, 0), 0));
    return it == keys_.end() ? -1 : int(*it >> 32);
}

int HeldByColumns::previous_major(int col) const {
    if (col < 0) return -1;
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key(col + 1, 0));
    return it == keys_.begin() ? -1 : int(*(it - 1) >> 32);
}

void HeldByColumns::minors(int col, int row0, int row1, std::vector<int>& out) const {
    out.clear();
    if (col < 0 || row1 < 0) return;
    for (auto it = std::lower_bound(keys_.begin(), keys_.end(), key(col, std::max(row0, 0)));
         it != keys_.end() && *it <= key(col, row1); ++it)
        out.push_back(int(uint32_t(*it)));
}

}  // namespace excel_standin
