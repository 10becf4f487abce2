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
#include <optional>
#include <string>

#include "platform/text.h"
#include "xl/libxl_kinds.h"

namespace xl {

// Book images and pictures in memory.
using ByteSet = std::string;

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
    // New empty books: binary (xls) and zip-based (xlsx) format.
    virtual XlHandle create_book();
    virtual XlHandle create_xml_book();
    virtual bool book_load(XlHandle book, const Text& path);
    virtual bool book_save(XlHandle book, const Text& path);
    virtual bool book_load_using_temp_file(XlHandle book, const Text& path,
                                           const std::optional<Text>& temp_file = std::nullopt);
    virtual bool book_save_using_temp_file(XlHandle book, const Text& path, bool use_temp_file);
    virtual bool book_load_partially(XlHandle book, const Text& path, int sheet_index = -1, int first_row = -1,
                                     int last_row = -1);
    virtual bool book_load_partially_using_temp_file(XlHandle book, const Text& path, int sheet_index = -1,
                                                     int first_row = -1, int last_row = -1,
                                                     const std::optional<Text>& temp_file = std::nullopt);
    // size bytes of data; false without a call when size is past data's end.
    virtual bool book_load_raw(XlHandle book, const ByteSet& data, int size);
    virtual bool book_load_raw_partially(XlHandle book, const ByteSet& data, int size, int sheet_index = -1,
                                         int first_row = -1, int last_row = -1);
    // data becomes a copy of the book's image, size its length as reported.
    virtual bool book_save_raw(XlHandle book, ByteSet& data, int& size);
    // The new sheet; init_sheet 0: an empty one.
    virtual XlHandle book_add_sheet(XlHandle book, const Text& name, XlHandle init_sheet = nullptr);
    virtual XlHandle book_insert_sheet(XlHandle book, int index, const Text& name, XlHandle init_sheet = nullptr);
    // The sheet at the 0-based index.
    virtual XlHandle book_get_sheet(XlHandle book, int index);
    virtual int book_sheet_type(XlHandle book, int index);
    virtual bool book_del_sheet(XlHandle book, int index);
    virtual int book_sheet_count(XlHandle book);
    virtual XlHandle book_add_format(XlHandle book, XlHandle init_format = nullptr);
    virtual XlHandle book_add_font(XlHandle book, XlHandle init_font = nullptr);
    // The new number format's id.
    virtual int book_add_custom_num_format(XlHandle book, const Text& format_text);
    virtual Text book_custom_num_format(XlHandle book, int id);
    virtual XlHandle book_format(XlHandle book, int index);
    virtual int book_format_size(XlHandle book);
    virtual XlHandle book_font(XlHandle book, int index);
    virtual int book_font_size(XlHandle book);
    // The book's serial number of that moment.
    virtual double book_date_pack(XlHandle book, int year, int month, int day, int hour = 0, int minute = 0,
                                  int second = 0, int millisecond = 0);
    virtual bool book_date_unpack(XlHandle book, double value, int& year, int& month, int& day,
                                  int* hour = nullptr, int* minute = nullptr, int* second = nullptr,
                                  int* millisecond = nullptr);
    virtual int book_color_pack(XlHandle book, int red, int green, int blue);
    virtual void book_color_unpack(XlHandle book, int color, int& red, int& green, int& blue);
    // 0-based index.
    virtual int book_active_sheet(XlHandle book);
    virtual void book_set_active_sheet(XlHandle book, int index);
    virtual int book_picture_size(XlHandle book);
    // The picture's type; data becomes a copy of its bytes, size their count.
    virtual int book_get_picture(XlHandle book, int index, ByteSet& data, int& size);
    // The picture's id.
    virtual int book_add_picture(XlHandle book, const Text& path);
    // size bytes of data; -1 without a call when size is past data's end.
    virtual int book_add_picture2(XlHandle book, const ByteSet& data, int size);
    // The font's name; size receives its size.
    virtual Text book_default_font(XlHandle book, int& size);
    virtual void book_set_default_font(XlHandle book, const Text& name, int size);
    virtual bool book_ref_r1_c1(XlHandle book);
    virtual void book_set_ref_r1_c1(XlHandle book, bool on);
    virtual bool book_rgb_mode(XlHandle book);
    virtual void book_set_rgb_mode(XlHandle book, bool on);
    virtual int book_version(XlHandle book);
    virtual int book_biff_version(XlHandle book);
    virtual bool book_is_date1904(XlHandle book);
    virtual void book_set_date1904(XlHandle book, bool on);
    virtual bool book_is_template(XlHandle book);
    virtual void book_set_template(XlHandle book, bool on);
    virtual bool book_set_locale(XlHandle book, const Text& locale);
    // The text of the book's last error.
    virtual Text book_error_message(XlHandle book);
    virtual void book_release(XlHandle book);

    // 2. Cell type, cell format and string operations, with the converting
    // operations among them (libxl_cell_text.cpp).
    // 0 empty, 1 number, 2 string, 3 bool, 4 blank (format only), 5 error.
    virtual int sheet_cell_type(XlHandle sheet, int row, int column);
    virtual bool sheet_is_formula(XlHandle sheet, int row, int column);
    virtual XlHandle sheet_cell_format(XlHandle sheet, int row, int column);
    virtual void sheet_set_cell_format(XlHandle sheet, int row, int column, XlHandle format);
    // "" for a cell that holds no string. format, when given, receives the
    // cell's format handle (libxl_sheet_cells.cpp).
    virtual Text sheet_read_str(XlHandle sheet, int row, int column, XlHandle* format = nullptr);
    // Any cell as text: numbers "%.13g" (dates as their serial numbers),
    // "TRUE"/"FALSE", an error's code, "" for the rest. cell_type, when
    // given, receives the cell's type.
    virtual Text read_cell_as_text(XlHandle sheet, int row, int column, int* cell_type = nullptr);
    virtual bool sheet_write_str(XlHandle sheet, int row, int column, const Text& value, XlHandle format = nullptr);
    // Writes the cell as what the text reads as: blank, string, bool,
    // formula ("=..."), number or date; the one write's result.
    virtual bool write_cell_from_text(XlHandle sheet, int row, int column, const Text& value,
                                      XlHandle format = nullptr);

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

    // 7. Later book operations, with three that do nothing (libxl_book.cpp).
    // The picture's id.
    virtual int book_add_picture_as_link(XlHandle book, const Text& path, bool insert);
    // The library's int as it comes.
    virtual int book_move_sheet(XlHandle book, int from_index, int to_index);
    virtual void no_operation_2();
    virtual int book_load_without_empty_cells(XlHandle book, const Text& path);
    virtual void no_operation_3();
    virtual int book_load_info(XlHandle book, const Text& path);
    virtual Text book_get_sheet_name(XlHandle book, int index);
    virtual void no_operation_4();
};

}  // namespace xl
