// Sheet named ranges, tables, hyperlinks, auto filter, name, protection and
// visibility.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

bool LibXlWrapper::sheet_get_named_range(XlHandle sheet, const Text& name, int& first_row, int& last_row,
                                         int& first_column, int& last_column, Opt<int> scope, int& hidden) {
    return libxl::xlSheetGetNamedRangeA(sheet, name.c_str(), &first_row, &last_row, &first_column, &last_column,
                                        scope.value_or(-2), &hidden);
}

bool LibXlWrapper::sheet_set_named_range(XlHandle sheet, const Text& name, int first_row, int last_row,
                                         int first_column, int last_column, int scope) {
    return libxl::xlSheetSetNamedRangeA(sheet, name.c_str(), first_row, last_row, first_column, last_column, scope);
}

bool LibXlWrapper::sheet_del_named_range(XlHandle sheet, const Text& name, int scope) {
    return libxl::xlSheetDelNamedRangeA(sheet, name.c_str(), scope);
}

int LibXlWrapper::sheet_named_range_size(XlHandle sheet) { return libxl::xlSheetNamedRangeSizeA(sheet); }

Text LibXlWrapper::sheet_named_range(XlHandle sheet, int index, int& first_row, int& last_row, int& first_column,
                                     int& last_column, int* scope, int* hidden) {
    return libxl::xlSheetNamedRangeA(sheet, index, &first_row, &last_row, &first_column, &last_column, scope, hidden);
}

int LibXlWrapper::sheet_table_size(XlHandle sheet) { return libxl::xlSheetTableSizeA(sheet); }

Text LibXlWrapper::sheet_table(XlHandle sheet, int index, int& first_row, int& last_row, int& first_column,
                               int& last_column, int& header_row_count, int& totals_row_count) {
    return libxl::xlSheetTableA(sheet, index, &first_row, &last_row, &first_column, &last_column, &header_row_count,
                                &totals_row_count);
}

int LibXlWrapper::sheet_hyperlink_size(XlHandle sheet) { return libxl::xlSheetHyperlinkSizeA(sheet); }

Text LibXlWrapper::sheet_hyperlink(XlHandle sheet, int index, int& first_row, int& last_row, int& first_column,
                                   int& last_column) {
    return libxl::xlSheetHyperlinkA(sheet, index, &first_row, &last_row, &first_column, &last_column);
}

bool LibXlWrapper::sheet_del_hyperlink(XlHandle sheet, int index) { return libxl::xlSheetDelHyperlinkA(sheet, index); }

void LibXlWrapper::sheet_add_hyperlink(XlHandle sheet, const Text& hyperlink, int first_row, int last_row,
                                       int first_column, int last_column) {
    libxl::xlSheetAddHyperlinkA(sheet, hyperlink.c_str(), first_row, last_row, first_column, last_column);
}

XlHandle LibXlWrapper::sheet_auto_filter(XlHandle sheet) { return libxl::xlSheetAutoFilterA(sheet); }

void LibXlWrapper::sheet_apply_filter(XlHandle sheet) { libxl::xlSheetApplyFilterA(sheet); }

void LibXlWrapper::sheet_remove_filter(XlHandle sheet) { libxl::xlSheetRemoveFilterA(sheet); }

Text LibXlWrapper::sheet_name(XlHandle sheet) { return libxl::xlSheetNameA(sheet); }

void LibXlWrapper::sheet_set_name(XlHandle sheet, const Text& name) { libxl::xlSheetSetNameA(sheet, name.c_str()); }

bool LibXlWrapper::sheet_protect(XlHandle sheet) { return libxl::xlSheetProtectA(sheet); }

void LibXlWrapper::sheet_set_protect(XlHandle sheet, bool protect) { libxl::xlSheetSetProtectA(sheet, protect); }

void LibXlWrapper::sheet_set_protect_ex(XlHandle sheet, bool protect, Opt<Text> password, int enhanced_protection) {
    libxl::xlSheetSetProtectExA(sheet, protect, password.given ? password.value.c_str() : nullptr, enhanced_protection);
}

int LibXlWrapper::sheet_hidden(XlHandle sheet) { return libxl::xlSheetHiddenA(sheet); }

bool LibXlWrapper::sheet_set_hidden(XlHandle sheet, int state) { return libxl::xlSheetSetHiddenA(sheet, state); }

}  // namespace xl
