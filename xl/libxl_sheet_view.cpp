// Sheet view operations: gridlines, zoom, top-left cell, direction,
// auto-fit area, addresses, tab colour, ignored errors.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

bool LibXlWrapper::sheet_display_gridlines(XlHandle sheet) { return libxl::xlSheetDisplayGridlinesA(sheet); }

void LibXlWrapper::sheet_set_display_gridlines(XlHandle sheet, bool show) {
    libxl::xlSheetSetDisplayGridlinesA(sheet, show);
}

int LibXlWrapper::sheet_zoom(XlHandle sheet) { return libxl::xlSheetZoomA(sheet); }

void LibXlWrapper::sheet_set_zoom(XlHandle sheet, int zoom) { libxl::xlSheetSetZoomA(sheet, zoom); }

void LibXlWrapper::sheet_get_top_left_view(XlHandle sheet, int& row, int& column) {
    libxl::xlSheetGetTopLeftViewA(sheet, &row, &column);
}

void LibXlWrapper::sheet_set_top_left_view(XlHandle sheet, int row, int column) {
    libxl::xlSheetSetTopLeftViewA(sheet, row, column);
}

bool LibXlWrapper::sheet_right_to_left(XlHandle sheet) { return libxl::xlSheetRightToLeftA(sheet); }

void LibXlWrapper::sheet_set_right_to_left(XlHandle sheet, bool right_to_left) {
    libxl::xlSheetSetRightToLeftA(sheet, right_to_left);
}

void LibXlWrapper::sheet_set_auto_fit_area(XlHandle sheet, int first_row, int first_column, int last_row,
                                           int last_column) {
    libxl::xlSheetSetAutoFitAreaA(sheet, first_row, first_column, last_row, last_column);
}

void LibXlWrapper::sheet_addr_to_row_col(XlHandle sheet, const Text& address, int& row, int& column, int* row_relative,
                                         int* column_relative) {
    libxl::xlSheetAddrToRowColA(sheet, address.c_str(), &row, &column, row_relative, column_relative);
}

Text LibXlWrapper::sheet_row_col_to_addr(XlHandle sheet, int row, int column, bool row_relative, bool column_relative) {
    return libxl::xlSheetRowColToAddrA(sheet, row, column, row_relative, column_relative);
}

void LibXlWrapper::sheet_set_tab_color(XlHandle sheet, int colour) { libxl::xlSheetSetTabColorA(sheet, colour); }

void LibXlWrapper::sheet_set_tab_rgb_color(XlHandle sheet, int red, int green, int blue) {
    libxl::xlSheetSetTabRgbColorA(sheet, red, green, blue);
}

bool LibXlWrapper::sheet_add_ignored_error(XlHandle sheet, int first_row, int first_column, int last_row,
                                           int last_column, int error_kind) {
    return libxl::xlSheetAddIgnoredErrorA(sheet, first_row, first_column, last_row, last_column, error_kind);
}

}  // namespace xl
