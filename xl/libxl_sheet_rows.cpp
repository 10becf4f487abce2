// Sheet row and column operations: widths, heights, hiding, merged areas,
// page breaks, split panes, outline groups, clearing, inserting, removing.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

double LibXlWrapper::sheet_col_width(XlHandle sheet, int column) { return libxl::xlSheetColWidthA(sheet, column); }

double LibXlWrapper::sheet_row_height(XlHandle sheet, int row) { return libxl::xlSheetRowHeightA(sheet, row); }

bool LibXlWrapper::sheet_set_col(XlHandle sheet, int first_column, int last_column, double width, XlHandle format,
                                 bool hidden) {
    return libxl::xlSheetSetColA(sheet, first_column, last_column, width, format, hidden);
}

bool LibXlWrapper::sheet_set_row(XlHandle sheet, int row, double height, XlHandle format, bool hidden) {
    return libxl::xlSheetSetRowA(sheet, row, height, format, hidden);
}

bool LibXlWrapper::sheet_row_hidden(XlHandle sheet, int row) { return libxl::xlSheetRowHiddenA(sheet, row); }

bool LibXlWrapper::sheet_set_row_hidden(XlHandle sheet, int row, bool hidden) {
    return libxl::xlSheetSetRowHiddenA(sheet, row, hidden);
}

bool LibXlWrapper::sheet_col_hidden(XlHandle sheet, int column) { return libxl::xlSheetColHiddenA(sheet, column); }

bool LibXlWrapper::sheet_set_col_hidden(XlHandle sheet, int column, bool hidden) {
    return libxl::xlSheetSetColHiddenA(sheet, column, hidden);
}

bool LibXlWrapper::sheet_get_merge(XlHandle sheet, int row, int column, int& first_row, int& last_row,
                                   int& first_column, int& last_column) {
    return libxl::xlSheetGetMergeA(sheet, row, column, &first_row, &last_row, &first_column, &last_column);
}

bool LibXlWrapper::sheet_set_merge(XlHandle sheet, int first_row, int last_row, int first_column, int last_column) {
    return libxl::xlSheetSetMergeA(sheet, first_row, last_row, first_column, last_column);
}

bool LibXlWrapper::sheet_del_merge(XlHandle sheet, int row, int column) {
    return libxl::xlSheetDelMergeA(sheet, row, column);
}

int LibXlWrapper::sheet_merge_size(XlHandle sheet) { return libxl::xlSheetMergeSizeA(sheet); }

bool LibXlWrapper::sheet_merge(XlHandle sheet, int index, int& first_row, int& last_row, int& first_column,
                               int& last_column) {
    return libxl::xlSheetMergeA(sheet, index, &first_row, &last_row, &first_column, &last_column);
}

bool LibXlWrapper::sheet_del_merge_by_index(XlHandle sheet, int index) {
    return libxl::xlSheetDelMergeByIndexA(sheet, index);
}

int LibXlWrapper::sheet_get_hor_page_break(XlHandle sheet, int index) {
    return libxl::xlSheetGetHorPageBreakA(sheet, index);
}

int LibXlWrapper::sheet_get_hor_page_break_size(XlHandle sheet) { return libxl::xlSheetGetHorPageBreakSizeA(sheet); }

int LibXlWrapper::sheet_get_ver_page_break(XlHandle sheet, int index) {
    return libxl::xlSheetGetVerPageBreakA(sheet, index);
}

int LibXlWrapper::sheet_get_ver_page_break_size(XlHandle sheet) { return libxl::xlSheetGetVerPageBreakSizeA(sheet); }

bool LibXlWrapper::sheet_set_hor_page_break(XlHandle sheet, int row, bool page_break) {
    return libxl::xlSheetSetHorPageBreakA(sheet, row, page_break);
}

bool LibXlWrapper::sheet_set_ver_page_break(XlHandle sheet, int column, bool page_break) {
    return libxl::xlSheetSetVerPageBreakA(sheet, column, page_break);
}

void LibXlWrapper::sheet_split(XlHandle sheet, int row, int column) { libxl::xlSheetSplitA(sheet, row, column); }

bool LibXlWrapper::sheet_split_info(XlHandle sheet, int& row, int& column) {
    return libxl::xlSheetSplitInfoA(sheet, &row, &column);
}

bool LibXlWrapper::sheet_group_rows(XlHandle sheet, int first_row, int last_row, bool collapsed) {
    return libxl::xlSheetGroupRowsA(sheet, first_row, last_row, collapsed);
}

bool LibXlWrapper::sheet_group_cols(XlHandle sheet, int first_column, int last_column, bool collapsed) {
    return libxl::xlSheetGroupColsA(sheet, first_column, last_column, collapsed);
}

bool LibXlWrapper::sheet_group_summary_below(XlHandle sheet) { return libxl::xlSheetGroupSummaryBelowA(sheet); }

void LibXlWrapper::sheet_set_group_summary_below(XlHandle sheet, bool below) {
    libxl::xlSheetSetGroupSummaryBelowA(sheet, below);
}

bool LibXlWrapper::sheet_group_summary_right(XlHandle sheet) { return libxl::xlSheetGroupSummaryRightA(sheet); }

void LibXlWrapper::sheet_set_group_summary_right(XlHandle sheet, bool right) {
    libxl::xlSheetSetGroupSummaryRightA(sheet, right);
}

void LibXlWrapper::sheet_clear(XlHandle sheet, int first_row, int last_row, int first_column, int last_column) {
    libxl::xlSheetClearA(sheet, first_row, last_row, first_column, last_column);
}

bool LibXlWrapper::sheet_insert_col(XlHandle sheet, int first_column, int last_column) {
    return libxl::xlSheetInsertColA(sheet, first_column, last_column);
}

bool LibXlWrapper::sheet_insert_row(XlHandle sheet, int first_row, int last_row) {
    return libxl::xlSheetInsertRowA(sheet, first_row, last_row);
}

bool LibXlWrapper::sheet_remove_col(XlHandle sheet, int first_column, int last_column) {
    return libxl::xlSheetRemoveColA(sheet, first_column, last_column);
}

bool LibXlWrapper::sheet_remove_row(XlHandle sheet, int first_row, int last_row) {
    return libxl::xlSheetRemoveRowA(sheet, first_row, last_row);
}

}  // namespace xl
