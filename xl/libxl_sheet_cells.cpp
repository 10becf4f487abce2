// Sheet cell, row, column and used-area operations.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

Text LibXlWrapper::sheet_read_str(XlHandle sheet, int row, int column, XlHandle* format) {
    return libxl::xlSheetReadStrA(sheet, row, column, format);
}

int LibXlWrapper::sheet_last_row(XlHandle sheet) { return libxl::xlSheetLastRowA(sheet); }

int LibXlWrapper::sheet_last_col(XlHandle sheet) { return libxl::xlSheetLastColA(sheet); }

}  // namespace xl
