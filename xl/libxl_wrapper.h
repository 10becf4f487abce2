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
#include <string_view>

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
    virtual bool book_date_unpack(XlHandle book, double value, int& year, int& month, int& day, int* hour = nullptr,
                                  int* minute = nullptr, int* second = nullptr, int* millisecond = nullptr);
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
    // cell's format handle.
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
    // insert, remove, copy and used-area operations.
    //
    // Cell values, formulas, comments and errors (libxl_sheet_cells.cpp).
    // A read's format, when given, receives the cell's format handle.
    virtual double sheet_read_num(XlHandle sheet, int row, int column, XlHandle* format = nullptr);
    virtual bool sheet_write_num(XlHandle sheet, int row, int column, double value, XlHandle format = nullptr);
    virtual bool sheet_read_bool(XlHandle sheet, int row, int column, XlHandle* format = nullptr);
    virtual bool sheet_write_bool(XlHandle sheet, int row, int column, bool value, XlHandle format = nullptr);
    virtual bool sheet_read_blank(XlHandle sheet, int row, int column, XlHandle* format = nullptr);
    virtual bool sheet_write_blank(XlHandle sheet, int row, int column, XlHandle format = nullptr);
    virtual Text sheet_read_formula(XlHandle sheet, int row, int column, XlHandle* format = nullptr);
    virtual bool sheet_write_formula(XlHandle sheet, int row, int column, const Text& formula,
                                     XlHandle format = nullptr);
    // Writes the formula of (row, column) into every cell of the block, read
    // and written in R1C1 mode so one text fits every cell; with_format also
    // gives each cell the source's format. A source without a formula leaves
    // the block alone.
    virtual void fill_formula(XlHandle book, XlHandle sheet, int row, int column, int first_row, int first_column,
                              int last_row, int last_column, bool with_format);
    virtual bool sheet_write_formula_num(XlHandle sheet, int row, int column, const Text& formula, double value,
                                         XlHandle format = nullptr);
    virtual bool sheet_write_formula_str(XlHandle sheet, int row, int column, const Text& formula, const Text& value,
                                         XlHandle format = nullptr);
    virtual bool sheet_write_formula_bool(XlHandle sheet, int row, int column, const Text& formula, bool value,
                                          XlHandle format = nullptr);
    virtual Text sheet_read_comment(XlHandle sheet, int row, int column);
    // An omitted author goes to the library as null.
    virtual void sheet_write_comment(XlHandle sheet, int row, int column, const Text& comment, Opt<Text> author = {},
                                     int width = 129, int height = 75);
    virtual void sheet_remove_comment(XlHandle sheet, int row, int column);
    virtual bool sheet_is_date(XlHandle sheet, int row, int column);
    virtual int sheet_read_error(XlHandle sheet, int row, int column);
    virtual void sheet_write_error(XlHandle sheet, int row, int column, int error, XlHandle format = nullptr);

    // Column widths, row heights and hiding (libxl_sheet_rows.cpp).
    virtual double sheet_col_width(XlHandle sheet, int column);
    virtual double sheet_row_height(XlHandle sheet, int row);
    virtual bool sheet_set_col(XlHandle sheet, int first_column, int last_column, double width,
                               XlHandle format = nullptr, bool hidden = false);
    virtual bool sheet_set_row(XlHandle sheet, int row, double height, XlHandle format = nullptr, bool hidden = false);
    virtual bool sheet_row_hidden(XlHandle sheet, int row);
    virtual bool sheet_set_row_hidden(XlHandle sheet, int row, bool hidden);
    virtual bool sheet_col_hidden(XlHandle sheet, int column);
    virtual bool sheet_set_col_hidden(XlHandle sheet, int column, bool hidden);

    // Merged areas (libxl_sheet_rows.cpp).
    virtual bool sheet_get_merge(XlHandle sheet, int row, int column, int& first_row, int& last_row, int& first_column,
                                 int& last_column);
    virtual bool sheet_set_merge(XlHandle sheet, int first_row, int last_row, int first_column, int last_column);
    virtual bool sheet_del_merge(XlHandle sheet, int row, int column);
    virtual int sheet_merge_size(XlHandle sheet);
    virtual bool sheet_merge(XlHandle sheet, int index, int& first_row, int& last_row, int& first_column,
                             int& last_column);
    virtual bool sheet_del_merge_by_index(XlHandle sheet, int index);

    // Pictures (libxl_sheet_pictures.cpp).
    virtual int sheet_picture_size(XlHandle sheet);
    // The picture's id in the book.
    virtual int sheet_get_picture(XlHandle sheet, int index, int& top_row, int& left_column, int& bottom_row,
                                  int& right_column, int& width, int& height, int& offset_x, int& offset_y);
    virtual void sheet_set_picture(XlHandle sheet, int row, int column, int picture_id, double scale = 1.0,
                                   int offset_x = 0, int offset_y = 0, int position = 0);
    virtual void sheet_set_picture2(XlHandle sheet, int row, int column, int picture_id, int width = -1,
                                    int height = -1, int offset_x = 0, int offset_y = 0, int position = 0);

    // Page breaks, split panes and outline groups (libxl_sheet_rows.cpp).
    virtual int sheet_get_hor_page_break(XlHandle sheet, int index);
    virtual int sheet_get_hor_page_break_size(XlHandle sheet);
    virtual int sheet_get_ver_page_break(XlHandle sheet, int index);
    virtual int sheet_get_ver_page_break_size(XlHandle sheet);
    virtual bool sheet_set_hor_page_break(XlHandle sheet, int row, bool page_break);
    virtual bool sheet_set_ver_page_break(XlHandle sheet, int column, bool page_break);
    virtual void sheet_split(XlHandle sheet, int row, int column);
    virtual bool sheet_split_info(XlHandle sheet, int& row, int& column);
    virtual bool sheet_group_rows(XlHandle sheet, int first_row, int last_row, bool collapsed);
    virtual bool sheet_group_cols(XlHandle sheet, int first_column, int last_column, bool collapsed);
    virtual bool sheet_group_summary_below(XlHandle sheet);
    virtual void sheet_set_group_summary_below(XlHandle sheet, bool below);
    virtual bool sheet_group_summary_right(XlHandle sheet);
    virtual void sheet_set_group_summary_right(XlHandle sheet, bool right);

    // Clearing, inserting, removing and copying (libxl_sheet_rows.cpp,
    // libxl_sheet_copy.cpp).
    virtual void sheet_clear(XlHandle sheet, int first_row = 0, int last_row = 1048575, int first_column = 0,
                             int last_column = 16383);
    virtual bool sheet_insert_col(XlHandle sheet, int first_column, int last_column);
    virtual bool sheet_insert_row(XlHandle sheet, int first_row, int last_row);
    virtual bool sheet_remove_col(XlHandle sheet, int first_column, int last_column);
    virtual bool sheet_remove_row(XlHandle sheet, int first_row, int last_row);
    // Mode 0 copies the cell, 1 copies it and gives the target format 0,
    // 2 copies only the format (false when the source has none); any other
    // mode does nothing and gives false.
    virtual bool sheet_copy_cell(XlHandle sheet, int source_row, int source_column, int target_row, int target_column,
                                 int mode = 0);
    // sheet_copy_cell for every cell of the block, row by row; a target that
    // overlaps the block is copied from the far end so that no cell is read
    // after it was overwritten.
    virtual void copy_block(XlHandle sheet, int first_row, int first_column, int last_row, int last_column,
                            int target_row, int target_column, int mode = 0);

    // Used area (libxl_sheet_copy.cpp).
    virtual int sheet_first_row(XlHandle sheet);
    // The 0-based row after the last used row.
    virtual int sheet_last_row(XlHandle sheet);
    virtual int sheet_first_col(XlHandle sheet);
    // The 0-based column after the last used column.
    virtual int sheet_last_col(XlHandle sheet);
    // The used area as "A1:C10" ("" for an empty sheet); the given out
    // arguments receive the library's four values.
    virtual Text used_range_text(XlHandle sheet, int* first_row = nullptr, int* first_column = nullptr,
                                 int* last_row = nullptr, int* last_column = nullptr);

    // 4. Sheet view, printing, named-range, table, hyperlink, filter,
    // protection and ignored-error operations.
    //
    // Gridlines, zoom, print fit, orientation and paper (libxl_sheet_view.cpp,
    // libxl_sheet_print.cpp).
    virtual bool sheet_display_gridlines(XlHandle sheet);
    virtual void sheet_set_display_gridlines(XlHandle sheet, bool show);
    virtual bool sheet_print_gridlines(XlHandle sheet);
    virtual void sheet_set_print_gridlines(XlHandle sheet, bool print);
    virtual int sheet_zoom(XlHandle sheet);
    virtual void sheet_set_zoom(XlHandle sheet, int zoom);
    virtual int sheet_print_zoom(XlHandle sheet);
    virtual void sheet_set_print_zoom(XlHandle sheet, int zoom);
    virtual int sheet_get_print_fit(XlHandle sheet, int& width_pages, int& height_pages);
    virtual void sheet_set_print_fit(XlHandle sheet, int width_pages = 1, int height_pages = 1);
    virtual bool sheet_landscape(XlHandle sheet);
    virtual void sheet_set_landscape(XlHandle sheet, bool landscape);
    virtual int sheet_paper(XlHandle sheet);
    virtual void sheet_set_paper(XlHandle sheet, int paper = 0);

    // Page setup in one call: each group is set only when given
    // (libxl_sheet_print.cpp). A fit count left out goes as 0.
    virtual void set_page_setup(XlHandle sheet, Opt<bool> landscape = {}, Opt<int> paper = {}, Opt<int> print_zoom = {},
                                Opt<int> fit_width_pages = {}, Opt<int> fit_height_pages = {});
    virtual void set_margins(XlHandle sheet, Opt<double> top = {}, Opt<double> bottom = {}, Opt<double> left = {},
                             Opt<double> right = {}, Opt<bool> center_horizontally = {},
                             Opt<bool> center_vertically = {});
    // A text or margin left out keeps the sheet's current one.
    virtual void set_header_footer(XlHandle sheet, Opt<Text> header = {}, Opt<double> header_margin = {},
                                   Opt<Text> footer = {}, Opt<double> footer_margin = {});
    // The print area is set when area_first_row is given (the other bounds
    // go as they arrive), the repeated rows when repeat_first_row is, the
    // repeated columns when repeat_first_column is.
    virtual void set_print_ranges(XlHandle sheet, Opt<int> area_first_row = {}, Opt<int> area_last_row = {},
                                  Opt<int> area_first_column = {}, Opt<int> area_last_column = {},
                                  Opt<int> repeat_first_row = {}, Opt<int> repeat_last_row = {},
                                  Opt<int> repeat_first_column = {}, Opt<int> repeat_last_column = {},
                                  Opt<bool> print_gridlines = {}, Opt<bool> print_headings = {});

    // Header, footer, centring and margins (libxl_sheet_print.cpp).
    virtual Text sheet_header(XlHandle sheet);
    virtual bool sheet_set_header(XlHandle sheet, const Text& header, double margin = 0.5);
    virtual double sheet_header_margin(XlHandle sheet);
    virtual Text sheet_footer(XlHandle sheet);
    virtual bool sheet_set_footer(XlHandle sheet, const Text& footer, double margin = 0.5);
    virtual double sheet_footer_margin(XlHandle sheet);
    virtual bool sheet_h_center(XlHandle sheet);
    virtual void sheet_set_h_center(XlHandle sheet, bool center);
    virtual bool sheet_v_center(XlHandle sheet);
    virtual void sheet_set_v_center(XlHandle sheet, bool center);
    virtual double sheet_margin_left(XlHandle sheet);
    virtual void sheet_set_margin_left(XlHandle sheet, double margin);
    virtual double sheet_margin_right(XlHandle sheet);
    virtual void sheet_set_margin_right(XlHandle sheet, double margin);
    virtual double sheet_margin_top(XlHandle sheet);
    virtual void sheet_set_margin_top(XlHandle sheet, double margin);
    virtual double sheet_margin_bottom(XlHandle sheet);
    virtual void sheet_set_margin_bottom(XlHandle sheet, double margin);

    // Printed headings, repeated rows and columns, print area
    // (libxl_sheet_print.cpp).
    virtual bool sheet_print_row_col(XlHandle sheet);
    virtual void sheet_set_print_row_col(XlHandle sheet, bool print);
    virtual bool sheet_print_repeat_rows(XlHandle sheet, int& first_row, int& last_row);
    virtual void sheet_set_print_repeat_rows(XlHandle sheet, int first_row, int last_row);
    // The library's int as it comes.
    virtual int sheet_print_repeat_cols(XlHandle sheet, int& first_column, int& last_column);
    virtual void sheet_set_print_repeat_cols(XlHandle sheet, int first_column, int last_column);
    virtual bool sheet_print_area(XlHandle sheet, int& first_row, int& last_row, int& first_column, int& last_column);
    virtual void sheet_set_print_area(XlHandle sheet, int first_row, int last_row, int first_column, int last_column);
    virtual void sheet_clear_print_repeats(XlHandle sheet);
    virtual void sheet_clear_print_area(XlHandle sheet);

    // Named ranges, tables and hyperlinks (libxl_sheet_names.cpp). An
    // omitted scope is -2.
    virtual bool sheet_get_named_range(XlHandle sheet, const Text& name, int& first_row, int& last_row,
                                       int& first_column, int& last_column, Opt<int> scope, int& hidden);
    virtual bool sheet_set_named_range(XlHandle sheet, const Text& name, int first_row, int last_row, int first_column,
                                       int last_column, int scope = -2);
    virtual bool sheet_del_named_range(XlHandle sheet, const Text& name, int scope = -2);
    virtual int sheet_named_range_size(XlHandle sheet);
    // The range's name.
    virtual Text sheet_named_range(XlHandle sheet, int index, int& first_row, int& last_row, int& first_column,
                                   int& last_column, int* scope = nullptr, int* hidden = nullptr);
    virtual int sheet_table_size(XlHandle sheet);
    // The table's name.
    virtual Text sheet_table(XlHandle sheet, int index, int& first_row, int& last_row, int& first_column,
                             int& last_column, int& header_row_count, int& totals_row_count);
    virtual int sheet_hyperlink_size(XlHandle sheet);
    // The link.
    virtual Text sheet_hyperlink(XlHandle sheet, int index, int& first_row, int& last_row, int& first_column,
                                 int& last_column);
    virtual bool sheet_del_hyperlink(XlHandle sheet, int index);
    virtual void sheet_add_hyperlink(XlHandle sheet, const Text& hyperlink, int first_row, int last_row,
                                     int first_column, int last_column);

    // Auto filter (libxl_sheet_names.cpp).
    virtual XlHandle sheet_auto_filter(XlHandle sheet);
    virtual void sheet_apply_filter(XlHandle sheet);
    virtual void sheet_remove_filter(XlHandle sheet);

    // Name, protection and visibility (libxl_sheet_names.cpp).
    virtual Text sheet_name(XlHandle sheet);
    virtual void sheet_set_name(XlHandle sheet, const Text& name);
    virtual bool sheet_protect(XlHandle sheet);
    virtual void sheet_set_protect(XlHandle sheet, bool protect);
    // An omitted password goes to the library as null.
    virtual void sheet_set_protect_ex(XlHandle sheet, bool protect = false, Opt<Text> password = {},
                                      int enhanced_protection = -1);
    virtual int sheet_hidden(XlHandle sheet);
    virtual bool sheet_set_hidden(XlHandle sheet, int state = 1);

    // View, addresses, tab colour and ignored errors (libxl_sheet_view.cpp).
    virtual void sheet_get_top_left_view(XlHandle sheet, int& row, int& column);
    virtual void sheet_set_top_left_view(XlHandle sheet, int row, int column);
    virtual bool sheet_right_to_left(XlHandle sheet);
    virtual void sheet_set_right_to_left(XlHandle sheet, bool right_to_left);
    virtual void sheet_set_auto_fit_area(XlHandle sheet, int first_row = 0, int first_column = 0, int last_row = -1,
                                         int last_column = -1);
    virtual void sheet_addr_to_row_col(XlHandle sheet, const Text& address, int& row, int& column,
                                       int* row_relative = nullptr, int* column_relative = nullptr);
    virtual Text sheet_row_col_to_addr(XlHandle sheet, int row, int column, bool row_relative = false,
                                       bool column_relative = false);
    virtual void sheet_set_tab_color(XlHandle sheet, int colour);
    virtual void sheet_set_tab_rgb_color(XlHandle sheet, int red, int green, int blue);
    virtual bool sheet_add_ignored_error(XlHandle sheet, int first_row, int first_column, int last_row, int last_column,
                                         int error_kind);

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
                                              int first_column, int last_column, const Text& value1, const Text& value2,
                                              bool allow_blank, bool hide_drop_down, bool show_input_message,
                                              bool show_error_message, const Text& prompt_title, const Text& prompt,
                                              const Text& error_title, const Text& error, int error_style);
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

    // Outside the method table: sheet_read_str as the search tests every
    // cell, without the copy. The library's own zero-ended text, valid until
    // the next call into the library; "" for a cell that holds no string.
    // Not measured: the search tests it in the same pass that finds its end.
    const char* sheet_read_str_in_place(XlHandle sheet, int row, int column);
};

}  // namespace xl
