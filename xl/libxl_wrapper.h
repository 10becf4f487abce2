// LibXlWrapper: the library edition's one door to libxl.dll. It holds nothing
// but its method table; books, sheets, formats and fonts are the library's
// handles, which callers get from one operation and pass back into others.
//
// Every plain operation calls one export through the table of
// libxl_exports.h, which binds it on its first call, guards the call and
// converts bools and texts. Operations take the export's arguments in its
// order, handle first. Optional by-address arguments are pointers, null when
// omitted.
//
// The method table keeps a fixed order: destroy, clone, then the groups below
// in this order, each in its own source file.
#pragma once
#include <memory>

#include "platform/text.h"
#include "xl/libxl_kinds.h"

namespace xl {

class LibXlWrapper final {
public:
    LibXlWrapper() = default;
    LibXlWrapper(const LibXlWrapper&) = default;
    LibXlWrapper& operator=(const LibXlWrapper&) = delete;

    // Nothing to release: the owner frees the object after calling it.
    virtual void destroy();
    // A new object with the same method table.
    virtual std::unique_ptr<LibXlWrapper> clone() const;

    // 1. Book operations (libxl_book.cpp).
    virtual bool book_load(XlHandle book, const Text& path);
    // The sheet at the 0-based index.
    virtual XlHandle book_get_sheet(XlHandle book, int index);
    virtual int book_sheet_count(XlHandle book);
    // The text of the book's last error.
    virtual Text book_error_message(XlHandle book);

    // 2. Cell type, cell format and string operations, with the converting
    // operations among them (libxl_sheet_cells.cpp).
    // "" for a cell that holds no string. format, when given, receives the
    // cell's format handle.
    virtual Text sheet_read_str(XlHandle sheet, int row, int column, XlHandle* format = nullptr);

    // 3. Further cell, row, column, picture, merge, page-break, grouping,
    // insert, remove, copy and used-area operations (libxl_sheet_cells.cpp).
    // The 0-based row after the last used row.
    virtual int sheet_last_row(XlHandle sheet);
    // The 0-based column after the last used column.
    virtual int sheet_last_col(XlHandle sheet);

    // 4. Sheet view, printing, named-range, table, hyperlink, filter,
    // protection and ignored-error operations.

    // 5. Format operations.

    // 6. Font, auto-filter, filter-column and data-validation operations.

    // 7. Later book operations (libxl_book.cpp).
    virtual Text book_get_sheet_name(XlHandle book, int index);
};

}  // namespace xl
