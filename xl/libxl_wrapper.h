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

#include "platform/opt.h"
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

    // 5. Format operations (libxl_format.cpp). The composites set_alignment,
    // set_borders and set_fill call the single setters for the arguments
    // given, look at no result and return the format they were given.
    // The font of the format.
    virtual XlHandle format_font(XlHandle format);
    virtual bool format_set_font(XlHandle format, XlHandle font);
    virtual int format_num_format(XlHandle format);
    virtual void format_set_num_format(XlHandle format, int num_format);
    virtual XlHandle set_alignment(XlHandle format, Opt<int> horizontal = {}, Opt<int> vertical = {},
                                   Opt<int> indent = {}, Opt<int> rotation = {}, Opt<bool> wrap = {},
                                   Opt<bool> shrink_to_fit = {});
    virtual int format_align_h(XlHandle format);
    virtual void format_set_align_h(XlHandle format, int alignment);
    virtual int format_align_v(XlHandle format);
    virtual void format_set_align_v(XlHandle format, int alignment);
    virtual bool format_wrap(XlHandle format);
    virtual void format_set_wrap(XlHandle format, bool wrap);
    virtual int format_rotation(XlHandle format);
    virtual bool format_set_rotation(XlHandle format, int rotation);
    virtual int format_indent(XlHandle format);
    virtual void format_set_indent(XlHandle format, int indent);
    virtual bool format_shrink_to_fit(XlHandle format);
    // shrink as passed: false when omitted.
    virtual void format_set_shrink_to_fit(XlHandle format, Opt<bool> shrink = {});
    // Every side; style 1 when omitted.
    virtual void format_set_border(XlHandle format, Opt<int> style = {});
    // The all-sides style and colour first, so the single sides can differ.
    virtual XlHandle set_borders(XlHandle format, Opt<int> style = {}, Opt<int> colour = {}, Opt<int> top_style = {},
                                 Opt<int> top_colour = {}, Opt<int> bottom_style = {}, Opt<int> bottom_colour = {},
                                 Opt<int> left_style = {}, Opt<int> left_colour = {}, Opt<int> right_style = {},
                                 Opt<int> right_colour = {}, Opt<int> diagonal = {}, Opt<int> diagonal_style = {},
                                 Opt<int> diagonal_colour = {});
    virtual void format_set_border_color(XlHandle format, int colour);
    // The side setters take style 1 when it is omitted.
    virtual int format_border_left(XlHandle format);
    virtual void format_set_border_left(XlHandle format, Opt<int> style = {});
    virtual int format_border_right(XlHandle format);
    virtual void format_set_border_right(XlHandle format, Opt<int> style = {});
    virtual int format_border_top(XlHandle format);
    virtual void format_set_border_top(XlHandle format, Opt<int> style = {});
    virtual int format_border_bottom(XlHandle format);
    virtual void format_set_border_bottom(XlHandle format, Opt<int> style = {});
    virtual int format_border_left_color(XlHandle format);
    virtual void format_set_border_left_color(XlHandle format, int colour);
    virtual int format_border_right_color(XlHandle format);
    virtual void format_set_border_right_color(XlHandle format, int colour);
    virtual int format_border_top_color(XlHandle format);
    virtual void format_set_border_top_color(XlHandle format, int colour);
    virtual int format_border_bottom_color(XlHandle format);
    virtual void format_set_border_bottom_color(XlHandle format, int colour);
    virtual int format_border_diagonal(XlHandle format);
    virtual void format_set_border_diagonal(XlHandle format, int diagonal);
    virtual int format_border_diagonal_style(XlHandle format);
    virtual void format_set_border_diagonal_style(XlHandle format, int style);
    virtual int format_border_diagonal_color(XlHandle format);
    virtual void format_set_border_diagonal_color(XlHandle format, int colour);
    virtual int format_fill_pattern(XlHandle format);
    virtual void format_set_fill_pattern(XlHandle format, int pattern);
    virtual XlHandle set_fill(XlHandle format, Opt<int> pattern = {}, Opt<int> foreground_colour = {},
                              Opt<int> background_colour = {}, Opt<bool> locked = {}, Opt<bool> hidden = {});
    virtual int format_pattern_foreground_color(XlHandle format);
    virtual void format_set_pattern_foreground_color(XlHandle format, int colour);
    virtual int format_pattern_background_color(XlHandle format);
    virtual void format_set_pattern_background_color(XlHandle format, int colour);
    virtual bool format_locked(XlHandle format);
    virtual void format_set_locked(XlHandle format, bool locked);
    virtual bool format_hidden(XlHandle format);
    virtual void format_set_hidden(XlHandle format, bool hidden);

    // 6. Font (libxl_font.cpp), auto-filter and filter-column
    // (libxl_filter.cpp) and data-validation (libxl_validation.cpp)
    // operations. Out arguments receive what the export writes.
    virtual int font_size(XlHandle font);
    virtual void font_set_size(XlHandle font, int size);
    virtual bool font_italic(XlHandle font);
    virtual void font_set_italic(XlHandle font, bool italic);
    virtual bool font_strike_out(XlHandle font);
    virtual void font_set_strike_out(XlHandle font, bool strike_out);
    virtual int font_color(XlHandle font);
    virtual void font_set_color(XlHandle font, int colour);
    virtual bool font_bold(XlHandle font);
    virtual void font_set_bold(XlHandle font, bool bold);
    virtual int font_script(XlHandle font);
    virtual void font_set_script(XlHandle font, int script);
    virtual int font_underline(XlHandle font);
    virtual void font_set_underline(XlHandle font, int underline);
    virtual Text font_name(XlHandle font);
    virtual void font_set_name(XlHandle font, const Text& name);
    // Calls the single setters for the arguments given, in this order, and
    // returns the font it was given.
    virtual XlHandle set_font(XlHandle font, Opt<Text> name = {}, Opt<int> size = {}, Opt<int> colour = {},
                              Opt<bool> bold = {}, Opt<bool> italic = {}, Opt<int> underline = {},
                              Opt<bool> strike_out = {}, Opt<int> script = {});

    virtual bool auto_filter_get_ref(XlHandle auto_filter, int& first_row, int& last_row, int& first_column,
                                     int& last_column);
    virtual void auto_filter_set_ref(XlHandle auto_filter, int first_row, int last_row, int first_column,
                                     int last_column);
    // The filter column of a sheet column.
    virtual XlHandle auto_filter_column(XlHandle auto_filter, int column);
    virtual int auto_filter_column_size(XlHandle auto_filter);
    virtual XlHandle auto_filter_column_by_index(XlHandle auto_filter, int index);
    virtual bool auto_filter_get_sort_range(XlHandle auto_filter, int& first_row, int& last_row, int& first_column,
                                            int& last_column);
    virtual bool auto_filter_get_sort(XlHandle auto_filter, int& column_index, int& descending);
    // descending as it arrives, not reduced to 1 or 0.
    virtual bool auto_filter_set_sort(XlHandle auto_filter, int column_index, int descending);

    virtual int filter_column_index(XlHandle filter_column);
    virtual int filter_column_filter_type(XlHandle filter_column);
    virtual int filter_column_filter_size(XlHandle filter_column);
    virtual Text filter_column_filter(XlHandle filter_column, int index);
    virtual void filter_column_add_filter(XlHandle filter_column, const Text& value);
    virtual bool filter_column_get_top10(XlHandle filter_column, double& value, int& top, int& percent);
    // top and percent as they arrive.
    virtual void filter_column_set_top10(XlHandle filter_column, double value, int top, int percent);
    // A value the library gives as null comes back as "".
    virtual bool filter_column_get_custom_filter(XlHandle filter_column, int& operator1, Text& value1, int& operator2,
                                                 Text& value2, int& and_op);
    virtual void filter_column_set_custom_filter(XlHandle filter_column, int op, const Text& value);
    // and_op as it arrives.
    virtual void filter_column_set_custom_filter_ex(XlHandle filter_column, int operator1, const Text& value1,
                                                    int operator2, const Text& value2, int and_op);
    virtual void filter_column_clear(XlHandle filter_column);
    // Does nothing; it keeps its place in the method table.
    virtual void no_operation_1();

    virtual void sheet_add_data_validation(XlHandle sheet, int type, int op, int first_row, int last_row,
                                           int first_column, int last_column, const Text& value1, const Text& value2);
    virtual void sheet_add_data_validation_ex(XlHandle sheet, int type, int op, int first_row, int last_row,
                                              int first_column, int last_column, const Text& value1,
                                              const Text& value2, bool allow_blank, bool hide_drop_down,
                                              bool show_input_message, bool show_error_message,
                                              const Text& prompt_title, const Text& prompt, const Text& error_title,
                                              const Text& error, int error_style);
    virtual void sheet_add_data_validation_double(XlHandle sheet, int type, int op, int first_row, int last_row,
                                                  int first_column, int last_column, double value1, double value2);
    virtual void sheet_add_data_validation_double_ex(XlHandle sheet, int type, int op, int first_row, int last_row,
                                                     int first_column, int last_column, double value1, double value2,
                                                     bool allow_blank, bool hide_drop_down, bool show_input_message,
                                                     bool show_error_message, const Text& prompt_title,
                                                     const Text& prompt, const Text& error_title, const Text& error,
                                                     int error_style);
    virtual void sheet_remove_data_validations(XlHandle sheet);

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
