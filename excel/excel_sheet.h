// ExcelSheet: range-, cell- and format-level operations on the workbooks of
// the Excel an ExcelApp drives, through a copy of its application object. It
// never creates, attaches to or quits an Excel, and keeps the Excel alive
// while it holds the copy.
//
// The method table keeps a fixed order: destroy, clone, then the operations
// below in this order. "Later" comments hold the places of the operations
// still to come; a new one replaces its name there.
#pragma once
#include <memory>
#include <vector>

#include "excel/excel_app.h"
#include "excel/excel_sheet_borders.h"
#include "platform/automation.h"

namespace excel {

class ExcelSheet final {
public:
    // COM entered for this object (CoInitialize), an empty holder. The copy
    // is released before COM is left, by member order: the sheet may be the
    // thread's last COM user once its ExcelApp is gone.
    ExcelSheet() = default;
    ExcelSheet(const ExcelSheet&) = delete;
    ExcelSheet& operator=(const ExcelSheet&) = delete;

    // Releases the copy of the application object; COM is left when the
    // object goes.
    virtual void destroy();
    // A new object holding the same application object, with COM entered
    // for it like any new object.
    virtual std::unique_ptr<ExcelSheet> clone() const;
    // Later, ranges, selection, fills, hyperlinks and comments: sheet_range_value, sheet_range.
    // Takes a fresh copy of app's application object in place of the one
    // held; true when the sheet now holds one.
    virtual bool bind_app(const ExcelApp& app);
    // Later, ranges, selection, fills, hyperlinks and comments: centimeters_to_points, inches_to_points.
    virtual void select_range(const Text& address);
    // Later, ranges, selection, fills, hyperlinks and comments: select_offset, select_current_region,
    // current_region_row_count, current_region_column_count, current_region_cell_count, set_cell_protection,
    // function_wizard, auto_fill, fill_down, fill_left, fill_right, fill_up, add_hyperlink, set_comment,
    // comment_text.
    // Later, filters, sorting, merging, replacing, autofit and number formats: advanced_filter, auto_filter,
    // ensure_auto_filter, remove_auto_filter, filter_count, filter_criteria_count, auto_filter_mode,
    // filter_is_on, clear_filter_field, show_all_data, sort_auto_filter, auto_filter_address, filter_criteria,
    // filter_by_values, merge_cells, unmerge_cells, is_merged, merge_area_count, merge_area_address, replace,
    // autofit_columns, autofit_rows, number_format, set_number_format, copy_number_format, column_differences,
    // row_differences.
    // The shown text of one cell (row and column) or of a range (address);
    // any other combination gives the empty text.
    virtual Text cell_text(Opt<int> sheet = {}, Opt<int> row = {}, Opt<int> column = {},
                           Opt<Text> address = {});
    // Later, cell values, texts and formulas: worksheet_index, cell_value, set_cell_value, range_values,
    // selection_values, special_cells_values, selection_as_text, range_item_text, set_range_item,
    // range_row_count, range_column_count, set_active_cell_value, active_cell_value, toggle_display_formulas,
    // set_formula, set_formula_array, cell_formula, used_range_to_values, range_to_values,
    // selection_formulas_to_values, cell_has_array, cell_has_formula.
    // Later, worksheet functions, sizes, alignment and scrolling: dmax, dmin, range_max, range_min, range_sum,
    // dsum, visible_sum, visible_max, visible_min, visible_count, row_height, column_width, set_row_height,
    // set_column_width, set_wrap_text, set_alignment, small_scroll, special_cells_address.
    // Later, colours, fonts, border styles, inserting, deleting and clearing: set_interior_color_index,
    // set_font_color, interior_color, font_color_index, active_cell_allow_edit, set_orientation, set_font,
    // set_font_size, set_font_name, set_bold, set_italic, set_strikethrough, set_underline, set_border_weight,
    // set_border_color_index, set_border_line_style, insert_rows, insert_columns, delete_row, delete_column,
    // clear_selection_comments, remove_spaces, delete_visible_cells, clear_range, clear_formats,
    // clear_contents, clear_comments, set_page_break, remove_page_break, unique_records, remove_duplicates,
    // color_repeated_values, color_unique_values.
    // Later, clipboard, selection and hiding: select_all_cells, select_used_rows, select_all_shapes,
    // copy_mode_on, data_entry_mode, cut_range, cut_range_to, insert_cells, copy_selection, copy_picture,
    // copy_range, copy_range_to, paste_to, paste_special, set_rows_hidden, set_columns_hidden, unhide_rows,
    // unhide_columns, is_row_hidden, is_column_hidden.
    // The four edges of one cell of a worksheet (an omitted sheet: the
    // active one): which have a continuous line, and its weight.
    virtual BorderInfo cell_borders(Opt<int> sheet, int row, int column);
    virtual bool has_borders(Opt<int> sheet, int row, int column);
    virtual bool has_top_border(Opt<int> sheet, int row, int column);
    virtual bool has_bottom_border(Opt<int> sheet, int row, int column);
    virtual bool has_left_border(Opt<int> sheet, int row, int column);
    virtual bool has_right_border(Opt<int> sheet, int row, int column);
    // A continuous line, then the weight when one is given (Excel converts
    // the text).
    virtual void set_top_border(Opt<int> sheet, int row, int column, Opt<Text> weight = {});
    virtual void set_bottom_border(Opt<int> sheet, int row, int column, Opt<Text> weight = {});
    virtual void set_left_border(Opt<int> sheet, int row, int column, Opt<Text> weight = {});
    virtual void set_right_border(Opt<int> sheet, int row, int column, Opt<Text> weight = {});
    // The border settings file "边框线配置.ini" in the program directory,
    // or path: one key per cell and edge, on the active sheet.
    virtual void save_borders_to_ini(int row, int column, Opt<Text> path = {});
    virtual bool load_borders_from_ini(Opt<Text> path = {});
    // Worksheet functions over the active workbook's sheets; a miss and a
    // failure both give "" or 0.
    virtual Text vlookup(Opt<int> sheet, const Variant& value, const Text& table, int column_index,
                         Opt<bool> approximate = {});
    virtual int match(Opt<int> sheet, const Text& range, const Variant& value, Opt<int> match_type = {});
    virtual Text resize_address(const Text& range, Opt<int> rows = {}, Opt<int> columns = {});
    virtual Text offset_resize_address(const Text& range, int row_offset, Opt<int> rows = {},
                                       Opt<int> columns = {});
    virtual int find_in_cell(Opt<int> sheet, const Text& text, int row, int column);
    // Formula builders: the formula goes into the whole target, whose results
    // then stay as values.
    virtual void set_lookup_formula(Opt<int> sheet, const Text& target, const Text& table, const Text& lookup);
    virtual bool set_datedif_formula(Opt<int> sheet, const Text& target, const Text& date1, const Text& date2,
                                     const Text& cell, Opt<Text> label = {}, Opt<Text> unit = {});
    virtual int count_if(Opt<int> sheet, const Text& range, const Text& criteria);
    // CountIfs over the leading groups with criteria; -1 when the given
    // criteria leave a gap.
    virtual int count_ifs(Opt<bool> per_group_sheets = {},
                          Opt<int> sheet1 = {}, Opt<Text> range1 = {}, Opt<Text> criteria1 = {},
                          Opt<int> sheet2 = {}, Opt<Text> range2 = {}, Opt<Text> criteria2 = {},
                          Opt<int> sheet3 = {}, Opt<Text> range3 = {}, Opt<Text> criteria3 = {},
                          Opt<int> sheet4 = {}, Opt<Text> range4 = {}, Opt<Text> criteria4 = {},
                          Opt<int> sheet5 = {}, Opt<Text> range5 = {}, Opt<Text> criteria5 = {},
                          Opt<int> sheet6 = {}, Opt<Text> range6 = {}, Opt<Text> criteria6 = {});
    // Data validation of a worksheet range.
    virtual void set_validation_input(Opt<int> sheet, const Text& range, Opt<bool> show, const Text& title,
                                      const Text& message);
    virtual void set_validation_error(Opt<int> sheet, const Text& range, Opt<bool> show, const Text& title,
                                      const Text& message);
    virtual void circle_invalid(Opt<bool> show = {});
    virtual void add_validation(Opt<int> sheet, const Text& range, int type, Opt<int> op, const Text& formula1,
                                Opt<Text> formula2 = {}, Opt<int> alert_style = {});
    virtual void delete_validation(Opt<int> sheet, const Text& range);
    // Defined names of the active workbook.
    virtual void name_range(Opt<int> sheet, const Text& range, const Text& name);
    virtual void list_names(std::vector<Text>* names = nullptr, std::vector<Text>* refers_to = nullptr,
                            std::vector<Text>* visible = nullptr);
    virtual void delete_name(const Text& name);
    // Conditional formats that colour a range (colours are RGB values).
    virtual void highlight_top(Opt<int> sheet, const Text& range, int rank, int color, int top_bottom,
                               Opt<bool> percent = {});
    virtual void highlight_unique(Opt<int> sheet, const Text& range, int color, int dupe_unique);
    virtual void highlight_cell_values(Opt<int> sheet, const Text& range, Opt<Text> formula1, Opt<Text> formula2,
                                       int color, int op, Opt<int> type = {});
    virtual void highlight_text(Opt<int> sheet, const Text& range, const Text& text, int color, int text_operator);
    virtual void delete_format_conditions(Opt<int> sheet, const Text& range);
    // Reshaping.
    virtual void text_to_columns(Opt<int> sheet, const Text& range, const Text& destination,
                                 Opt<int> data_type = {}, Opt<int> qualifier = {}, Opt<bool> consecutive = {},
                                 Opt<bool> tab = {}, Opt<bool> semicolon = {}, Opt<bool> comma = {},
                                 Opt<bool> space = {}, Opt<bool> other = {}, Opt<Text> other_char = {});
    // The range's values rows for columns; empty when Excel refuses.
    virtual Variant transpose(Opt<int> sheet, const Text& range);

private:
    const ComObject& app() const { return app_; }

    ComApartment apartment_;  // first in, last out
    ComObject app_;
};

}  // namespace excel
