// Sheet cell operations: values, formulas, comments, errors.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

double LibXlWrapper::sheet_read_num(XlHandle sheet, int row, int column, XlHandle* format) {
    return libxl::xlSheetReadNumA(sheet, row, column, format);
}

bool LibXlWrapper::sheet_write_num(XlHandle sheet, int row, int column, double value, XlHandle format) {
    return libxl::xlSheetWriteNumA(sheet, row, column, value, format);
}

bool LibXlWrapper::sheet_read_bool(XlHandle sheet, int row, int column, XlHandle* format) {
    return libxl::xlSheetReadBoolA(sheet, row, column, format);
}

bool LibXlWrapper::sheet_write_bool(XlHandle sheet, int row, int column, bool value, XlHandle format) {
    return libxl::xlSheetWriteBoolA(sheet, row, column, value, format);
}

bool LibXlWrapper::sheet_read_blank(XlHandle sheet, int row, int column, XlHandle* format) {
    return libxl::xlSheetReadBlankA(sheet, row, column, format);
}

bool LibXlWrapper::sheet_write_blank(XlHandle sheet, int row, int column, XlHandle format) {
    return libxl::xlSheetWriteBlankA(sheet, row, column, format);
}

Text LibXlWrapper::sheet_read_formula(XlHandle sheet, int row, int column, XlHandle* format) {
    return libxl::xlSheetReadFormulaA(sheet, row, column, format);
}

bool LibXlWrapper::sheet_write_formula(XlHandle sheet, int row, int column, const Text& formula, XlHandle format) {
    return libxl::xlSheetWriteFormulaA(sheet, row, column, formula.c_str(), format);
}

void LibXlWrapper::fill_formula(XlHandle book, XlHandle sheet, int row, int column, int first_row, int first_column,
                                int last_row, int last_column, bool with_format) {
    bool was_r1c1 = book_ref_r1_c1(book);
    if (!was_r1c1) book_set_ref_r1_c1(book, true);
    XlHandle format = nullptr;
    Text formula = sheet_read_formula(sheet, row, column, &format);
    // A cell without a formula reads as "": writing that would blank the block.
    if (!formula.empty()) {
        for (int r = first_row; r <= last_row; ++r)
            for (int c = first_column; c <= last_column; ++c)
                sheet_write_formula(sheet, r, c, formula, with_format ? format : nullptr);
    }
    if (!was_r1c1) book_set_ref_r1_c1(book, false);
}

bool LibXlWrapper::sheet_write_formula_num(XlHandle sheet, int row, int column, const Text& formula, double value,
                                           XlHandle format) {
    return libxl::xlSheetWriteFormulaNumA(sheet, row, column, formula.c_str(), value, format);
}

bool LibXlWrapper::sheet_write_formula_str(XlHandle sheet, int row, int column, const Text& formula, const Text& value,
                                           XlHandle format) {
    return libxl::xlSheetWriteFormulaStrA(sheet, row, column, formula.c_str(), value.c_str(), format);
}

bool LibXlWrapper::sheet_write_formula_bool(XlHandle sheet, int row, int column, const Text& formula, bool value,
                                            XlHandle format) {
    return libxl::xlSheetWriteFormulaBoolA(sheet, row, column, formula.c_str(), value, format);
}

Text LibXlWrapper::sheet_read_comment(XlHandle sheet, int row, int column) {
    return libxl::xlSheetReadCommentA(sheet, row, column);
}

void LibXlWrapper::sheet_write_comment(XlHandle sheet, int row, int column, const Text& comment, Opt<Text> author,
                                       int width, int height) {
    libxl::xlSheetWriteCommentA(sheet, row, column, comment.c_str(), author.given ? author.value.c_str() : nullptr,
                                width, height);
}

void LibXlWrapper::sheet_remove_comment(XlHandle sheet, int row, int column) {
    libxl::xlSheetRemoveCommentA(sheet, row, column);
}

bool LibXlWrapper::sheet_is_date(XlHandle sheet, int row, int column) {
    return libxl::xlSheetIsDateA(sheet, row, column);
}

int LibXlWrapper::sheet_read_error(XlHandle sheet, int row, int column) {
    return libxl::xlSheetReadErrorA(sheet, row, column);
}

void LibXlWrapper::sheet_write_error(XlHandle sheet, int row, int column, int error, XlHandle format) {
    libxl::xlSheetWriteErrorA(sheet, row, column, error, format);
}

}  // namespace xl
