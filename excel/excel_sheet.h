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
    // A range of a sheet (ActiveWorkbook.Sheets), as Excel's variant or as
    // an object the caller owns.
    virtual Variant sheet_range_value(Opt<int> sheet, const Text& range);
    virtual ComObject sheet_range(Opt<int> sheet, const Text& range);
    // Takes a fresh copy of app's application object in place of the one
    // held; true when the sheet now holds one.
    virtual bool bind_app(const ExcelApp& app);
    virtual double centimeters_to_points(double cm);
    virtual double inches_to_points(double inches);
    virtual void select_range(const Text& address);
    // Selects and returns the address of the offset range (the range itself
    // when both are omitted) or of the range's current region.
    virtual Text select_offset(const Text& range, Opt<int> rows = {}, Opt<int> columns = {});
    virtual Text select_current_region(const Text& range);
    virtual int current_region_row_count(const Text& range);
    virtual int current_region_column_count(const Text& range);
    virtual int current_region_cell_count(const Text& range);
    // Locked (default True) and FormulaHidden (as passed) of a range of
    // worksheet `sheet`.
    virtual void set_cell_protection(int sheet, const Text& range, Opt<bool> locked = {},
                                     Opt<bool> formula_hidden = {});
    virtual void function_wizard(const Text& range);
    virtual void auto_fill(const Text& source, const Text& destination);
    virtual void fill_down(const Text& range);
    virtual void fill_left(const Text& range);
    virtual void fill_right(const Text& range);
    virtual void fill_up(const Text& range);
    // Empties the range and links it to `address` (ScreenTip first_address).
    virtual void add_hyperlink(const Text& range, const Text& first_address, const Text& address);
    // Adds a comment to a cell of the active sheet, or with mode 2 clears it.
    virtual void set_comment(int row, int column, Opt<Text> text = {}, Opt<int> mode = {});
    virtual Text comment_text(Opt<int> sheet, int row, int column);
    // Filters. `field` counts the filtered range's columns from 1.
    virtual void advanced_filter(Opt<int> sheet, const Text& range, Opt<int> action, const Text& criteria_range,
                                 Opt<Text> copy_to = {}, Opt<bool> unique = {});
    // One AutoFilter call, chosen by which criteria are given; no call for
    // any other combination.
    virtual void auto_filter(Opt<int> sheet, const Text& range, int field, Opt<int> criteria_number = {},
                             Opt<std::vector<Text>> criteria_list = {}, Opt<Text> criteria1 = {},
                             Opt<int> filter_operator = {}, Opt<Text> criteria2 = {});
    virtual bool ensure_auto_filter(Opt<int> sheet = {}, Opt<Text> range = {});
    virtual bool remove_auto_filter(Opt<int> sheet = {});
    virtual int filter_count(Opt<int> sheet = {});
    virtual int filter_criteria_count(Opt<int> sheet, int field);
    virtual bool auto_filter_mode(Opt<int> sheet = {});
    virtual bool filter_is_on(Opt<int> sheet, int field);
    virtual void clear_filter_field(Opt<int> sheet, const Text& range, int field);
    virtual void show_all_data(Opt<int> sheet = {});
    // Sorts the auto-filter's range by one key, replacing earlier keys.
    virtual void sort_auto_filter(Opt<int> sheet, const Text& key_range, Opt<int> sort_on = {}, Opt<int> order = {});
    virtual Text auto_filter_address(Opt<int> sheet = {});
    // The values a field is filtered to, in place of what `values` held;
    // the result is the filter's Count.
    virtual int filter_criteria(Opt<int> sheet, int field, std::vector<Text>& values);
    // AutoFilter by (level, value) pairs or by a dynamic criterion, not both.
    virtual void filter_by_values(Opt<int> sheet, const Text& range, int field, Opt<std::vector<Text>> values = {},
                                  Opt<int> level = {}, Opt<int> dynamic = {});
    virtual void merge_cells(Opt<int> sheet, const Text& range);
    virtual void unmerge_cells(Opt<int> sheet, const Text& range);
    // Of one cell (row and column) or of a range; False for any other
    // combination and for a partly merged range.
    virtual bool is_merged(Opt<int> sheet = {}, Opt<int> row = {}, Opt<int> column = {}, Opt<Text> range = {});
    virtual int merge_area_count(Opt<int> sheet, int row, int column);
    virtual Text merge_area_address(Opt<int> sheet, int row, int column);
    virtual bool replace(Opt<int> sheet, const Text& range, const Text& what, const Text& replacement,
                         Opt<int> look_at = {}, Opt<int> search_order = {}, Opt<bool> match_case = {});
    virtual void autofit_columns(const Text& range);
    virtual void autofit_rows(const Text& range);
    // Number formats in the user's language settings.
    virtual Text number_format(const Text& range);
    virtual bool set_number_format(const Text& range, const Text& format);
    virtual void copy_number_format(const Text& source, const Text& target);
    virtual Text column_differences(Opt<int> sheet, const Text& range, const Text& comparison);
    virtual Text row_differences(Opt<int> sheet, const Text& range, const Text& comparison);
    // The shown text of one cell (row and column) or of a range (address);
    // any other combination gives the empty text.
    virtual Text cell_text(Opt<int> sheet = {}, Opt<int> row = {}, Opt<int> column = {}, Opt<Text> address = {});
    virtual Text worksheet_index(Opt<int> sheet, const Text& range, int row, int column);
    // The value of one cell or range, chosen as cell_text chooses.
    virtual Text cell_value(Opt<int> sheet = {}, Opt<int> row = {}, Opt<int> column = {}, Opt<Text> address = {});
    virtual bool set_cell_value(Opt<int> sheet, Opt<int> row, Opt<int> column, Opt<Text> address, const Text& value);
    // Value lists, down each column: range_values replaces what `values`
    // held, the others append to it.
    virtual void range_values(Opt<int> sheet, Opt<int> row1, Opt<int> column1, Opt<int> row2, Opt<int> column2,
                              Opt<Text> range, std::vector<Text>& values);
    virtual void selection_values(std::vector<Text>& values);
    // False, nothing appended, when the range has no cell of that kind.
    virtual bool special_cells_values(const Text& range, int type, std::vector<Text>& values);
    // The selection as lines of comma-separated cells, each ended by "\r\n":
    // form 1 the shown texts, 2 the values, 3 the formulas.
    virtual Text selection_as_text(Opt<int> form = {});
    // An item of a range by row and column, both from 1 and within it.
    virtual Text range_item_text(Opt<int> sheet, const Text& range, int row, int column);
    virtual bool set_range_item(Opt<int> sheet, const Text& range, int row, int column, const Text& value);
    virtual int range_row_count(const Text& range);
    virtual int range_column_count(const Text& range);
    virtual void set_active_cell_value(const Text& value);
    virtual Text active_cell_value();
    // Switches the active window's formula display; the state before.
    virtual bool toggle_display_formulas();
    virtual bool set_formula(const Text& range, const Text& formula);
    virtual void set_formula_array(const Text& range, const Text& formula);
    virtual Text cell_formula(int row, int column);
    // Formulas become their values.
    virtual void used_range_to_values();
    virtual void range_to_values(Opt<int> sheet, const Text& range);
    virtual void selection_formulas_to_values();
    virtual bool cell_has_array(int row, int column);
    virtual bool cell_has_formula(int row, int column);
    // Worksheet functions over ranges of a sheet (an omitted sheet: the one
    // in view); 0 when a call fails. The database functions, Max and MIN
    // count every sheet, Sum and the subtotals worksheets only.
    virtual double dmax(Opt<int> sheet, const Text& database, const Text& criteria, int field);
    virtual double dmin(Opt<int> sheet, const Text& database, const Text& criteria, int field);
    virtual double range_max(Opt<int> sheet, const Text& range);
    virtual double range_min(Opt<int> sheet, const Text& range);
    virtual double range_sum(Opt<int> sheet, const Text& range);
    // Field before criteria, unlike dmax and dmin.
    virtual double dsum(Opt<int> sheet, const Text& database, int field, const Text& criteria);
    // Subtotals that leave hidden rows out.
    virtual double visible_sum(Opt<int> sheet, const Text& range);
    virtual double visible_max(Opt<int> sheet, const Text& range);
    virtual double visible_min(Opt<int> sheet, const Text& range);
    // Non-empty visible cells of a range of the active sheet.
    virtual int visible_count(const Text& range);
    // Sizes on the active sheet; a column below 1 is refused without a call.
    virtual double row_height(int row);
    virtual double column_width(int column);
    virtual bool set_row_height(int row, double height);
    virtual bool set_column_width(int column, double width);
    virtual void set_wrap_text(Opt<int> sheet, const Text& range, bool wrap);
    // Codes 1, 2, 3: left, centre, right; top, centre, bottom. 0 (or
    // omitted) leaves that alignment alone; any other code writes nothing
    // and leaves the last-error text set.
    virtual void set_alignment(Opt<int> sheet, const Text& range, Opt<int> horizontal = {}, Opt<int> vertical = {});
    // Scrolls the active window; an omitted amount is 0.
    virtual void small_scroll(Opt<int> down = {}, Opt<int> up = {}, Opt<int> right = {}, Opt<int> left = {});
    virtual Text special_cells_address(const Text& range, int type);
    virtual bool set_interior_color_index(const Text& range, int index);
    virtual bool set_font_color(const Text& range, int color);
    virtual int interior_color(Opt<int> sheet, const Text& range);
    virtual int font_color_index(Opt<int> sheet, const Text& range);
    virtual bool active_cell_allow_edit();
    // On a range, or on the cell at row and column; false when the
    // arguments fit neither.
    virtual bool set_orientation(Opt<int> sheet, int degrees, Opt<int> row = {}, Opt<int> column = {},
                                 Opt<Text> range = {});
    // Writes the given properties in this order and stops at the first one
    // Excel refuses; true when every given one was written.
    virtual bool set_font(const Text& range, Opt<Text> name = {}, Opt<int> size = {}, Opt<int> color_index = {},
                          Opt<bool> bold = {}, Opt<bool> strikethrough = {}, Opt<bool> superscript = {},
                          Opt<bool> subscript = {}, Opt<int> underline = {}, Opt<bool> italic = {});
    virtual bool set_font_size(const Text& range, int size);
    virtual bool set_font_name(const Text& range, const Text& name);
    virtual bool set_bold(const Text& range, Opt<bool> on = {});
    virtual bool set_italic(const Text& range, Opt<bool> on = {});
    virtual bool set_strikethrough(const Text& range, Opt<bool> on = {});
    virtual bool set_underline(const Text& range, Opt<bool> on = {});
    // All borders of the range.
    virtual bool set_border_weight(const Text& range, double weight);
    virtual bool set_border_color_index(const Text& range, int index);
    virtual bool set_border_line_style(const Text& range, int style);
    virtual void insert_rows(const Text& range, Opt<int> shift = {});
    virtual void insert_columns(const Text& range, Opt<int> shift = {});
    virtual void delete_row(int row);
    virtual void delete_column(int column);
    virtual void clear_selection_comments();
    // Removes every ASCII blank from the cells of the range.
    virtual bool remove_spaces(Opt<int> sheet, const Text& range);
    virtual bool delete_visible_cells(Opt<int> sheet, const Text& range);
    virtual void clear_range(Opt<int> sheet, const Text& range);
    virtual void clear_formats(Opt<int> sheet, const Text& range);
    virtual void clear_contents(Opt<int> sheet, const Text& range);
    virtual void clear_comments(Opt<int> sheet, const Text& range);
    virtual bool set_page_break(const Text& range);
    virtual bool remove_page_break(const Text& range);
    // Unique records of a list on the active sheet, in place or copied.
    virtual void unique_records(const Text& range, Opt<Text> copy_to = {});
    // Compares the given number of columns (1) and takes the first row as data.
    virtual bool remove_duplicates(Opt<int> sheet, Opt<int> columns, const Text& range);
    // Colours (index 3 unless given) each cell of the column between the two
    // rows whose value stood higher up between them (active sheet), or that
    // occurs once in the whole column. Blank cells are never coloured.
    virtual void color_repeated_values(int column, int first_row, int last_row, Opt<int> color_index = {});
    virtual void color_unique_values(Opt<int> sheet, int column, int first_row, int last_row,
                                     Opt<int> color_index = {});
    // Selecting, cutting, copying and pasting report whether Excel took
    // every call.
    virtual bool select_all_cells(Opt<int> sheet = {});
    virtual bool select_used_rows(Opt<int> sheet = {});
    virtual bool select_all_shapes(Opt<int> sheet = {});
    virtual bool copy_mode_on();
    virtual int data_entry_mode();
    virtual bool cut_range(Opt<int> sheet, const Text& range);
    // Straight into the target range, not through the clipboard.
    virtual bool cut_range_to(Opt<int> sheet, const Text& range, Opt<int> target_sheet, const Text& target);
    // On a range, or on the cell at row and column; false when the
    // arguments fit neither. The result is Insert's own.
    virtual bool insert_cells(Opt<int> sheet = {}, Opt<Text> range = {}, Opt<int> row = {}, Opt<int> column = {},
                              Opt<int> shift = {});
    virtual bool copy_selection();
    virtual bool copy_picture(Opt<int> sheet, const Text& range, Opt<int> appearance = {}, Opt<int> format = {});
    virtual bool copy_range(Opt<int> sheet, const Text& range);
    virtual bool copy_range_to(Opt<int> sheet, const Text& range, Opt<int> target_sheet, const Text& target);
    // Pastes the clipboard at the range of the active sheet.
    virtual bool paste_to(const Text& range);
    // Values with no operation unless told; on a range or on the cell at row
    // and column, false when the arguments fit neither.
    virtual bool paste_special(Opt<int> sheet = {}, Opt<int> row = {}, Opt<int> column = {}, Opt<Text> range = {},
                               Opt<int> paste = {}, Opt<int> operation = {});
    // Whole rows or columns that the range touches.
    virtual void set_rows_hidden(Opt<int> sheet, const Text& range, Opt<bool> hidden = {});
    virtual void set_columns_hidden(Opt<int> sheet, const Text& range, Opt<bool> hidden = {});
    virtual void unhide_rows(Opt<int> sheet, const Text& range);
    virtual void unhide_columns(Opt<int> sheet, const Text& range);
    virtual bool is_row_hidden(Opt<int> sheet, int row);
    virtual bool is_column_hidden(Opt<int> sheet, int column);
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
    virtual Text offset_resize_address(const Text& range, int row_offset, Opt<int> rows = {}, Opt<int> columns = {});
    virtual int find_in_cell(Opt<int> sheet, const Text& text, int row, int column);
    // Formula builders: the formula goes into the whole target, whose results
    // then stay as values.
    virtual void set_lookup_formula(Opt<int> sheet, const Text& target, const Text& table, const Text& lookup);
    virtual bool set_datedif_formula(Opt<int> sheet, const Text& target, const Text& date1, const Text& date2,
                                     const Text& cell, Opt<Text> label = {}, Opt<Text> unit = {});
    virtual int count_if(Opt<int> sheet, const Text& range, const Text& criteria);
    // CountIfs over the leading groups with criteria; -1 when the given
    // criteria leave a gap.
    virtual int count_ifs(Opt<bool> per_group_sheets = {}, Opt<int> sheet1 = {}, Opt<Text> range1 = {},
                          Opt<Text> criteria1 = {}, Opt<int> sheet2 = {}, Opt<Text> range2 = {},
                          Opt<Text> criteria2 = {}, Opt<int> sheet3 = {}, Opt<Text> range3 = {},
                          Opt<Text> criteria3 = {}, Opt<int> sheet4 = {}, Opt<Text> range4 = {},
                          Opt<Text> criteria4 = {}, Opt<int> sheet5 = {}, Opt<Text> range5 = {},
                          Opt<Text> criteria5 = {}, Opt<int> sheet6 = {}, Opt<Text> range6 = {},
                          Opt<Text> criteria6 = {});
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
    virtual void text_to_columns(Opt<int> sheet, const Text& range, const Text& destination, Opt<int> data_type = {},
                                 Opt<int> qualifier = {}, Opt<bool> consecutive = {}, Opt<bool> tab = {},
                                 Opt<bool> semicolon = {}, Opt<bool> comma = {}, Opt<bool> space = {},
                                 Opt<bool> other = {}, Opt<Text> other_char = {});
    // The range's values rows for columns; empty when Excel refuses.
    virtual Variant transpose(Opt<int> sheet, const Text& range);

private:
    const ComObject& app() const { return app_; }

    ComApartment apartment_;  // first in, last out
    ComObject app_;
};

}  // namespace excel
