// Auto-filter and filter-column operations.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

bool LibXlWrapper::auto_filter_get_ref(XlHandle auto_filter, int& first_row, int& last_row, int& first_column,
                                       int& last_column) {
    return libxl::xlAutoFilterGetRefA(auto_filter, &first_row, &last_row, &first_column, &last_column);
}

void LibXlWrapper::auto_filter_set_ref(XlHandle auto_filter, int first_row, int last_row, int first_column,
                                       int last_column) {
    libxl::xlAutoFilterSetRefA(auto_filter, first_row, last_row, first_column, last_column);
}

XlHandle LibXlWrapper::auto_filter_column(XlHandle auto_filter, int column) {
    return libxl::xlAutoFilterColumnA(auto_filter, column);
}

int LibXlWrapper::auto_filter_column_size(XlHandle auto_filter) { return libxl::xlAutoFilterColumnSizeA(auto_filter); }

XlHandle LibXlWrapper::auto_filter_column_by_index(XlHandle auto_filter, int index) {
    return libxl::xlAutoFilterColumnByIndexA(auto_filter, index);
}

bool LibXlWrapper::auto_filter_get_sort_range(XlHandle auto_filter, int& first_row, int& last_row, int& first_column,
                                              int& last_column) {
    return libxl::xlAutoFilterGetSortRangeA(auto_filter, &first_row, &last_row, &first_column, &last_column);
}

bool LibXlWrapper::auto_filter_get_sort(XlHandle auto_filter, int& column_index, int& descending) {
    return libxl::xlAutoFilterGetSortA(auto_filter, &column_index, &descending);
}

bool LibXlWrapper::auto_filter_set_sort(XlHandle auto_filter, int column_index, int descending) {
    return libxl::xlAutoFilterSetSortA(auto_filter, column_index, descending);
}

int LibXlWrapper::filter_column_index(XlHandle filter_column) { return libxl::xlFilterColumnIndexA(filter_column); }

int LibXlWrapper::filter_column_filter_type(XlHandle filter_column) {
    return libxl::xlFilterColumnFilterTypeA(filter_column);
}

int LibXlWrapper::filter_column_filter_size(XlHandle filter_column) {
    return libxl::xlFilterColumnFilterSizeA(filter_column);
}

Text LibXlWrapper::filter_column_filter(XlHandle filter_column, int index) {
    return libxl::xlFilterColumnFilterA(filter_column, index);
}

void LibXlWrapper::filter_column_add_filter(XlHandle filter_column, const Text& value) {
    libxl::xlFilterColumnAddFilterA(filter_column, value.c_str());
}

bool LibXlWrapper::filter_column_get_top10(XlHandle filter_column, double& value, int& top, int& percent) {
    return libxl::xlFilterColumnGetTop10A(filter_column, &value, &top, &percent);
}

void LibXlWrapper::filter_column_set_top10(XlHandle filter_column, double value, int top, int percent) {
    libxl::xlFilterColumnSetTop10A(filter_column, value, top, percent);
}

bool LibXlWrapper::filter_column_get_custom_filter(XlHandle filter_column, int& operator1, Text& value1, int& operator2,
                                                   Text& value2, int& and_op) {
    const char* text1 = nullptr;
    const char* text2 = nullptr;
    bool found = libxl::xlFilterColumnGetCustomFilterA(filter_column, &operator1, &text1, &operator2, &text2, &and_op);
    // The library's strings live only until its next call.
    value1 = text1 ? text1 : "";
    value2 = text2 ? text2 : "";
    return found;
}

void LibXlWrapper::filter_column_set_custom_filter(XlHandle filter_column, int op, const Text& value) {
    libxl::xlFilterColumnSetCustomFilterA(filter_column, op, value.c_str());
}

void LibXlWrapper::filter_column_set_custom_filter_ex(XlHandle filter_column, int operator1, const Text& value1,
                                                      int operator2, const Text& value2, int and_op) {
    libxl::xlFilterColumnSetCustomFilterExA(filter_column, operator1, value1.c_str(), operator2, value2.c_str(),
                                            and_op);
}

void LibXlWrapper::filter_column_clear(XlHandle filter_column) { libxl::xlFilterColumnClearA(filter_column); }

void LibXlWrapper::no_operation_1() {}

}  // namespace xl
