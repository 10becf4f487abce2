// Data-validation operations.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

void LibXlWrapper::sheet_add_data_validation(XlHandle sheet, int type, int op, int first_row, int last_row,
                                             int first_column, int last_column, const Text& value1,
                                             const Text& value2) {
    libxl::xlSheetAddDataValidationA(sheet, type, op, first_row, last_row, first_column, last_column, value1.c_str(),
                                     value2.c_str());
}

void LibXlWrapper::sheet_add_data_validation_ex(XlHandle sheet, int type, int op, int first_row, int last_row,
                                                int first_column, int last_column, const Text& value1,
                                                const Text& value2, bool allow_blank, bool hide_drop_down,
                                                bool show_input_message, bool show_error_message,
                                                const Text& prompt_title, const Text& prompt, const Text& error_title,
                                                const Text& error, int error_style) {
    libxl::xlSheetAddDataValidationExA(sheet, type, op, first_row, last_row, first_column, last_column, value1.c_str(),
                                       value2.c_str(), allow_blank, hide_drop_down, show_input_message,
                                       show_error_message, prompt_title.c_str(), prompt.c_str(), error_title.c_str(),
                                       error.c_str(), error_style);
}

void LibXlWrapper::sheet_add_data_validation_double(XlHandle sheet, int type, int op, int first_row, int last_row,
                                                    int first_column, int last_column, double value1, double value2) {
    libxl::xlSheetAddDataValidationDoubleA(sheet, type, op, first_row, last_row, first_column, last_column, value1,
                                           value2);
}

void LibXlWrapper::sheet_add_data_validation_double_ex(XlHandle sheet, int type, int op, int first_row, int last_row,
                                                       int first_column, int last_column, double value1, double value2,
                                                       bool allow_blank, bool hide_drop_down, bool show_input_message,
                                                       bool show_error_message, const Text& prompt_title,
                                                       const Text& prompt, const Text& error_title, const Text& error,
                                                       int error_style) {
    libxl::xlSheetAddDataValidationDoubleExA(sheet, type, op, first_row, last_row, first_column, last_column, value1,
                                             value2, allow_blank, hide_drop_down, show_input_message,
                                             show_error_message, prompt_title.c_str(), prompt.c_str(),
                                             error_title.c_str(), error.c_str(), error_style);
}

void LibXlWrapper::sheet_remove_data_validations(XlHandle sheet) { libxl::xlSheetRemoveDataValidationsA(sheet); }

}  // namespace xl
