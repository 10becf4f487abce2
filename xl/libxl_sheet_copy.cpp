// Copying cells and blocks; the used area.
#include "xl/cell_address.h"
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

bool LibXlWrapper::sheet_copy_cell(XlHandle sheet, int source_row, int source_column, int target_row, int target_column,
                                   int mode) {
    switch (mode) {
    case 0: return libxl::xlSheetCopyCellA(sheet, source_row, source_column, target_row, target_column);
    case 1: {
        bool copied = libxl::xlSheetCopyCellA(sheet, source_row, source_column, target_row, target_column);
        sheet_set_cell_format(sheet, target_row, target_column, nullptr);
        return copied;
    }
    case 2: {
        // Format 0 is no format: setting it would strip the target's own.
        XlHandle format = sheet_cell_format(sheet, source_row, source_column);
        if (!format) return false;
        sheet_set_cell_format(sheet, target_row, target_column, format);
        return true;
    }
    default: return false;
    }
}

void LibXlWrapper::copy_block(XlHandle sheet, int first_row, int first_column, int last_row, int last_column,
                              int target_row, int target_column, int mode) {
    long long rows = static_cast<long long>(last_row) - first_row + 1;
    long long columns = static_cast<long long>(last_column) - first_column + 1;
    if (rows <= 0 || columns <= 0) return;
    bool overlaps = target_row <= last_row && target_row + rows - 1 >= first_row && target_column <= last_column &&
                    target_column + columns - 1 >= first_column;
    // A target that overlaps further down (right) is copied from the bottom
    // (right) up, so that every cell is read before it is overwritten.
    bool rows_upward = overlaps && target_row > first_row;
    bool columns_leftward = overlaps && target_column > first_column;
    for (long long i = 0; i < rows; ++i) {
        int di = static_cast<int>(rows_upward ? rows - 1 - i : i);
        for (long long j = 0; j < columns; ++j) {
            int dj = static_cast<int>(columns_leftward ? columns - 1 - j : j);
            sheet_copy_cell(sheet, first_row + di, first_column + dj, target_row + di, target_column + dj, mode);
        }
    }
}

int LibXlWrapper::sheet_first_row(XlHandle sheet) { return libxl::xlSheetFirstRowA(sheet); }

int LibXlWrapper::sheet_last_row(XlHandle sheet) { return libxl::xlSheetLastRowA(sheet); }

int LibXlWrapper::sheet_first_col(XlHandle sheet) { return libxl::xlSheetFirstColA(sheet); }

int LibXlWrapper::sheet_last_col(XlHandle sheet) { return libxl::xlSheetLastColA(sheet); }

Text LibXlWrapper::used_range_text(XlHandle sheet, int* first_row, int* first_column, int* last_row, int* last_column) {
    int fr = sheet_first_row(sheet);
    int fc = sheet_first_col(sheet);
    int lr = sheet_last_row(sheet);
    int lc = sheet_last_col(sheet);
    if (first_row) *first_row = fr;
    if (first_column) *first_column = fc;
    if (last_row) *last_row = lr;
    if (last_column) *last_column = lc;
    // The last row and column are already one past the used area.
    if (lr <= fr || lc <= fc) return {};
    return RangeAddressText(fr + 1, fc + 1, lr, lc);
}

}  // namespace xl
