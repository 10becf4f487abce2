// Sheet printing operations: gridlines, zoom, fit, orientation, paper,
// header and footer, centring, margins, headings, repeats, print area, and
// the page-setup calls that set several of them at once.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

bool LibXlWrapper::sheet_print_gridlines(XlHandle sheet) { return libxl::xlSheetPrintGridlinesA(sheet); }

void LibXlWrapper::sheet_set_print_gridlines(XlHandle sheet, bool print) {
    libxl::xlSheetSetPrintGridlinesA(sheet, print);
}

int LibXlWrapper::sheet_print_zoom(XlHandle sheet) { return libxl::xlSheetPrintZoomA(sheet); }

void LibXlWrapper::sheet_set_print_zoom(XlHandle sheet, int zoom) { libxl::xlSheetSetPrintZoomA(sheet, zoom); }

int LibXlWrapper::sheet_get_print_fit(XlHandle sheet, int& width_pages, int& height_pages) {
    return libxl::xlSheetGetPrintFitA(sheet, &width_pages, &height_pages);
}

void LibXlWrapper::sheet_set_print_fit(XlHandle sheet, int width_pages, int height_pages) {
    libxl::xlSheetSetPrintFitA(sheet, width_pages, height_pages);
}

bool LibXlWrapper::sheet_landscape(XlHandle sheet) { return libxl::xlSheetLandscapeA(sheet); }

void LibXlWrapper::sheet_set_landscape(XlHandle sheet, bool landscape) {
    libxl::xlSheetSetLandscapeA(sheet, landscape);
}

int LibXlWrapper::sheet_paper(XlHandle sheet) { return libxl::xlSheetPaperA(sheet); }

void LibXlWrapper::sheet_set_paper(XlHandle sheet, int paper) { libxl::xlSheetSetPaperA(sheet, paper); }

void LibXlWrapper::set_page_setup(XlHandle sheet, Opt<bool> landscape, Opt<int> paper, Opt<int> print_zoom,
                                  Opt<int> fit_width_pages, Opt<int> fit_height_pages) {
    if (landscape.given) sheet_set_landscape(sheet, landscape.value);
    if (paper.given) sheet_set_paper(sheet, paper.value);
    if (print_zoom.given) sheet_set_print_zoom(sheet, print_zoom.value);
    if (fit_width_pages.given || fit_height_pages.given)
        sheet_set_print_fit(sheet, fit_width_pages.value, fit_height_pages.value);
}

void LibXlWrapper::set_margins(XlHandle sheet, Opt<double> top, Opt<double> bottom, Opt<double> left, Opt<double> right,
                               Opt<bool> center_horizontally, Opt<bool> center_vertically) {
    if (top.given) sheet_set_margin_top(sheet, top.value);
    if (bottom.given) sheet_set_margin_bottom(sheet, bottom.value);
    if (left.given) sheet_set_margin_left(sheet, left.value);
    if (right.given) sheet_set_margin_right(sheet, right.value);
    if (center_horizontally.given) sheet_set_h_center(sheet, center_horizontally.value);
    if (center_vertically.given) sheet_set_v_center(sheet, center_vertically.value);
}

void LibXlWrapper::set_header_footer(XlHandle sheet, Opt<Text> header, Opt<double> header_margin, Opt<Text> footer,
                                     Opt<double> footer_margin) {
    // The library sets text and margin together: the one not given is read
    // back so that it stays as it is.
    if (header.given || header_margin.given) {
        Text text = header.given ? header.value : sheet_header(sheet);
        double margin = header_margin.given ? header_margin.value : sheet_header_margin(sheet);
        sheet_set_header(sheet, text, margin);
    }
    if (footer.given || footer_margin.given) {
        Text text = footer.given ? footer.value : sheet_footer(sheet);
        double margin = footer_margin.given ? footer_margin.value : sheet_footer_margin(sheet);
        sheet_set_footer(sheet, text, margin);
    }
}

void LibXlWrapper::set_print_ranges(XlHandle sheet, Opt<int> area_first_row, Opt<int> area_last_row,
                                    Opt<int> area_first_column, Opt<int> area_last_column, Opt<int> repeat_first_row,
                                    Opt<int> repeat_last_row, Opt<int> repeat_first_column, Opt<int> repeat_last_column,
                                    Opt<bool> print_gridlines, Opt<bool> print_headings) {
    if (area_first_row.given)
        sheet_set_print_area(sheet, area_first_row.value, area_last_row.value, area_first_column.value,
                             area_last_column.value);
    if (repeat_first_row.given) sheet_set_print_repeat_rows(sheet, repeat_first_row.value, repeat_last_row.value);
    if (repeat_first_column.given)
        sheet_set_print_repeat_cols(sheet, repeat_first_column.value, repeat_last_column.value);
    if (print_gridlines.given) sheet_set_print_gridlines(sheet, print_gridlines.value);
    if (print_headings.given) sheet_set_print_row_col(sheet, print_headings.value);
}

Text LibXlWrapper::sheet_header(XlHandle sheet) { return libxl::xlSheetHeaderA(sheet); }

bool LibXlWrapper::sheet_set_header(XlHandle sheet, const Text& header, double margin) {
    return libxl::xlSheetSetHeaderA(sheet, header.c_str(), margin);
}

double LibXlWrapper::sheet_header_margin(XlHandle sheet) { return libxl::xlSheetHeaderMarginA(sheet); }

Text LibXlWrapper::sheet_footer(XlHandle sheet) { return libxl::xlSheetFooterA(sheet); }

bool LibXlWrapper::sheet_set_footer(XlHandle sheet, const Text& footer, double margin) {
    return libxl::xlSheetSetFooterA(sheet, footer.c_str(), margin);
}

double LibXlWrapper::sheet_footer_margin(XlHandle sheet) { return libxl::xlSheetFooterMarginA(sheet); }

bool LibXlWrapper::sheet_h_center(XlHandle sheet) { return libxl::xlSheetHCenterA(sheet); }

void LibXlWrapper::sheet_set_h_center(XlHandle sheet, bool center) { libxl::xlSheetSetHCenterA(sheet, center); }

bool LibXlWrapper::sheet_v_center(XlHandle sheet) { return libxl::xlSheetVCenterA(sheet); }

void LibXlWrapper::sheet_set_v_center(XlHandle sheet, bool center) { libxl::xlSheetSetVCenterA(sheet, center); }

double LibXlWrapper::sheet_margin_left(XlHandle sheet) { return libxl::xlSheetMarginLeftA(sheet); }

void LibXlWrapper::sheet_set_margin_left(XlHandle sheet, double margin) { libxl::xlSheetSetMarginLeftA(sheet, margin); }

double LibXlWrapper::sheet_margin_right(XlHandle sheet) { return libxl::xlSheetMarginRightA(sheet); }

void LibXlWrapper::sheet_set_margin_right(XlHandle sheet, double margin) {
    libxl::xlSheetSetMarginRightA(sheet, margin);
}

double LibXlWrapper::sheet_margin_top(XlHandle sheet) { return libxl::xlSheetMarginTopA(sheet); }

void LibXlWrapper::sheet_set_margin_top(XlHandle sheet, double margin) { libxl::xlSheetSetMarginTopA(sheet, margin); }

double LibXlWrapper::sheet_margin_bottom(XlHandle sheet) { return libxl::xlSheetMarginBottomA(sheet); }

void LibXlWrapper::sheet_set_margin_bottom(XlHandle sheet, double margin) {
    libxl::xlSheetSetMarginBottomA(sheet, margin);
}

bool LibXlWrapper::sheet_print_row_col(XlHandle sheet) { return libxl::xlSheetPrintRowColA(sheet); }

void LibXlWrapper::sheet_set_print_row_col(XlHandle sheet, bool print) { libxl::xlSheetSetPrintRowColA(sheet, print); }

bool LibXlWrapper::sheet_print_repeat_rows(XlHandle sheet, int& first_row, int& last_row) {
    return libxl::xlSheetPrintRepeatRowsA(sheet, &first_row, &last_row);
}

void LibXlWrapper::sheet_set_print_repeat_rows(XlHandle sheet, int first_row, int last_row) {
    libxl::xlSheetSetPrintRepeatRowsA(sheet, first_row, last_row);
}

int LibXlWrapper::sheet_print_repeat_cols(XlHandle sheet, int& first_column, int& last_column) {
    return libxl::xlSheetPrintRepeatColsA(sheet, &first_column, &last_column);
}

void LibXlWrapper::sheet_set_print_repeat_cols(XlHandle sheet, int first_column, int last_column) {
    libxl::xlSheetSetPrintRepeatColsA(sheet, first_column, last_column);
}

bool LibXlWrapper::sheet_print_area(XlHandle sheet, int& first_row, int& last_row, int& first_column,
                                    int& last_column) {
    return libxl::xlSheetPrintAreaA(sheet, &first_row, &last_row, &first_column, &last_column);
}

void LibXlWrapper::sheet_set_print_area(XlHandle sheet, int first_row, int last_row, int first_column,
                                        int last_column) {
    libxl::xlSheetSetPrintAreaA(sheet, first_row, last_row, first_column, last_column);
}

void LibXlWrapper::sheet_clear_print_repeats(XlHandle sheet) { libxl::xlSheetClearPrintRepeatsA(sheet); }

void LibXlWrapper::sheet_clear_print_area(XlHandle sheet) { libxl::xlSheetClearPrintAreaA(sheet); }

}  // namespace xl
