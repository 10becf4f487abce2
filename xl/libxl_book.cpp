// Book operations.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

bool LibXlWrapper::book_load(XlHandle book, const Text& path) { return libxl::xlBookLoadA(book, path.c_str()); }

XlHandle LibXlWrapper::book_get_sheet(XlHandle book, int index) { return libxl::xlBookGetSheetA(book, index); }

int LibXlWrapper::book_sheet_count(XlHandle book) { return libxl::xlBookSheetCountA(book); }

Text LibXlWrapper::book_error_message(XlHandle book) { return libxl::xlBookErrorMessageA(book); }

Text LibXlWrapper::book_get_sheet_name(XlHandle book, int index) { return libxl::xlBookGetSheetNameA(book, index); }

}  // namespace xl
