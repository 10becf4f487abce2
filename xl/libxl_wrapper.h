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

#include "platform/opt.h"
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
    // insert, remove, copy and used-area operations.
    //
    // Cell type, cell format and string writing (libxl_sheet_cells.cpp).
    // 0 empty, 1 number, 2 string, 3 bool, 4 blank (format only), 5 error.
    virtual int sheet_cell_type(XlHandle sheet, int row, int column);
    virtual bool sheet_is_formula(XlHandle sheet, int row, int column);
    virtual XlHandle sheet_cell_format(XlHandle sheet, int row, int column);
    virtual void sheet_set_cell_format(XlHandle sheet, int row, int column, XlHandle format);
    virtual bool sheet_write_str(XlHandle sheet, int row, int column, const Text& value, XlHandle format = nullptr);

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
    virtual bool sheet_get_merge(XlHandle sheet, int row, int column, int& first_row, int& last_row,
                                 int& first_column, int& last_column);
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
    virtual bool sheet_copy_cell(XlHandle sheet, int source_row, int source_column, int target_row,
                                 int target_column, int mode = 0);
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
    virtual void set_page_setup(XlHandle sheet, Opt<bool> landscape = {}, Opt<int> paper = {},
                                Opt<int> print_zoom = {}, Opt<int> fit_width_pages = {},
                                Opt<int> fit_height_pages = {});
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
    virtual bool sheet_print_area(XlHandle sheet, int& first_row, int& last_row, int& first_column,
                                  int& last_column);
    virtual void sheet_set_print_area(XlHandle sheet, int first_row, int last_row, int first_column, int last_column);
    virtual void sheet_clear_print_repeats(XlHandle sheet);
    virtual void sheet_clear_print_area(XlHandle sheet);

    // Named ranges, tables and hyperlinks (libxl_sheet_names.cpp). An
    // omitted scope is -2.
    virtual bool sheet_get_named_range(XlHandle sheet, const Text& name, int& first_row, int& last_row,
                                       int& first_column, int& last_column, Opt<int> scope, int& hidden);
    virtual bool sheet_set_named_range(XlHandle sheet, const Text& name, int first_row, int last_row,
                                       int first_column, int last_column, int scope = -2);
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
    virtual bool sheet_add_ignored_error(XlHandle sheet, int first_row, int first_column, int last_row,
                                         int last_column, int error_kind);

    // 5. Format operations.

    // 6. Font, auto-filter, filter-column and data-validation operations.

    // 7. Later book operations (libxl_book.cpp).
    virtual Text book_get_sheet_name(XlHandle book, int index);
};

}  // namespace xl
