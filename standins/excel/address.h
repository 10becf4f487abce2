// A1-style cell and range addresses of the stand-in Excel. Rows and columns
// are 0-based inside, 1-based in texts.
#pragma once
#include <string>
#include <string_view>

namespace excel_standin {

// Size of a sheet's grid: 65536 x 256 for .xls, 1048576 x 16384 for .xlsx.
struct Grid {
    int rows;
    int cols;
};

// A rectangle of cells, bounds inclusive.
struct Area {
    int row0 = 0, col0 = 0, row1 = 0, col1 = 0;
    int rows() const { return row1 - row0 + 1; }
    int cols() const { return col1 - col0 + 1; }
    bool contains(int row, int col) const { return row >= row0 && row <= row1 && col >= col0 && col <= col1; }
    bool operator==(const Area& o) const {
        return row0 == o.row0 && col0 == o.col0 && row1 == o.row1 && col1 == o.col1;
    }
};

// "B3", "$B$3", "A1:F20", "F20:A1", "A:C", "2:5" (letters in either case).
// False for anything else or for cells outside the grid.
bool parse_address(std::wstring_view text, const Grid& grid, Area& area);

// 0 -> "A", 25 -> "Z", 26 -> "AA".
std::wstring column_name(int col);

// "B3", "$B$3", "A1:F20"; whole rows as "2:5", whole columns as "A:C".
std::wstring format_address(const Area& area, const Grid& grid, bool row_absolute, bool col_absolute);

}  // namespace excel_standin
