// ExcelApp: one Excel Application automation object and the application-,
// workbook- and sheet-level operations on it. Every operation walks its
// member chain anew from the application object (the steps most of them share
// are in excel/chain.h); nothing else is kept:
//
//   int ExcelApp::sheet_count() { return app().get("ActiveWorkbook").get("Sheets").get_int("Count"); }
//
// The method table keeps a fixed order: destroy, clone, then the operations
// below in this order. "Later" comments hold the places of the operations
// still to come; a new one replaces its name there.
#pragma once
#include <memory>
#include <vector>

#include "platform/automation.h"

namespace excel {

class ExcelApp final {
public:
    // COM entered for this object (CoInitialize), an empty holder. The
    // application object is released before COM is left, by member order.
    ExcelApp() = default;
    ExcelApp(const ExcelApp&) = delete;
    ExcelApp& operator=(const ExcelApp&) = delete;

    // Releases the application object; COM is left when the object goes.
    virtual void destroy();
    // A new object holding the same application object, with COM entered
    // for it like any new object.
    virtual std::unique_ptr<ExcelApp> clone() const;
    // A new, invisible Excel in place of the one held; on failure tells the
    // user and keeps the holder.
    virtual bool create_application();
    // The Excel already running in place of the one held; on failure tells
    // the user and keeps the holder.
    virtual bool attach_application();
    virtual void release_application();
    virtual bool open_workbook(const Text& path, Opt<Text> password = {}, Opt<bool> read_only = {},
                               Opt<int> update_links = {});
    virtual void quit();
    // Excel's input box: a range the user picks as its address, a cancelled
    // box as "". Top and left go together; one without the other shows nothing.
    virtual Text input_box(const Text& title, const Text& prompt, Opt<Text> default_value = {}, Opt<int> top = {},
                           Opt<int> left = {}, Opt<int> type = {});
    virtual void save_workbook();
    virtual void save_workbook_as(const Text& path);
    virtual bool set_visible(Opt<bool> visible = {});
    // The caller's own copy of the application object (empty when none).
    virtual ComObject application_object() const;
    virtual int window_handle();
    virtual bool is_foreground();
    // The allow flags, objects and scenarios are used as passed: by default
    // everything is protected.
    virtual bool protect_sheet(int sheet, const Text& password, Opt<bool> contents = {},
                               Opt<bool> allow_formatting_cells = {}, Opt<bool> allow_formatting_columns = {},
                               Opt<bool> allow_formatting_rows = {}, Opt<bool> allow_inserting_columns = {},
                               Opt<bool> allow_inserting_rows = {}, Opt<bool> allow_inserting_hyperlinks = {},
                               Opt<bool> allow_deleting_columns = {}, Opt<bool> allow_deleting_rows = {},
                               Opt<bool> allow_sorting = {}, Opt<bool> allow_filtering = {},
                               Opt<bool> allow_using_pivot_tables = {}, Opt<bool> allow_objects = {},
                               Opt<bool> allow_scenarios = {});
    // The protection stays unless keep_protected is given as False.
    virtual void protect_workbook(const Text& password, Opt<bool> keep_protected = {});
    virtual bool block_user_input(Opt<bool> block = {});
    virtual bool allow_edit_range(int sheet, const Text& range, const Text& title, Opt<Text> password = {});
    // Appends the names and numbers of the sheets not visible (very hidden
    // ones too); the result is the number of sheets.
    virtual int list_hidden_sheets(std::vector<Text>& names, std::vector<int>& indexes);
    virtual int unhide_all_sheets();
    virtual bool is_saved();
    virtual void set_saved(Opt<bool> saved = {});
    virtual Text workbook_name(Opt<int> index = {});
    virtual int workbook_count();
    virtual int active_workbook_index();
    virtual Text sheet_name(Opt<int> index = {});
    virtual bool rename_active_sheet(const Text& name);
    virtual int sheet_count();
    // A given name is looked up as a name, even "3".
    virtual int sheet_index(Opt<Text> name = {});
    virtual bool is_sheet_protected(Opt<int> sheet = {});
    virtual bool is_workbook_structure_protected();
    virtual Text last_used_cell_address();
    virtual int used_row_count(Opt<int> sheet = {});
    virtual int used_column_count(Opt<int> sheet = {});
    virtual int range_row_count(const Text& range);
    // The last filled cell of a column or row of Worksheets.Item(sheet); 1
    // when it is empty.
    virtual int last_row_in_column(int sheet, int column);
    virtual int last_column_in_row(int sheet, int row);
    virtual int selection_row_count();
    virtual int selection_column_count();
    virtual int active_cell_row();
    virtual int active_cell_column();
    virtual Text active_row_address();
    virtual Text active_column_address();
    virtual Text active_column_letters();
    virtual Text selection_address();
    virtual Text used_range_address(Opt<int> sheet = {});
    virtual int used_range_first_row();
    virtual int used_range_first_column();
    // The used range's part of the active cell's row (column), selected; its address.
    virtual Text select_used_row_of_active_cell();
    virtual Text select_used_column_of_active_cell();
    virtual void select_entire_rows();
    virtual void select_entire_columns();
    virtual int range_row(const Text& range);
    virtual int range_column(const Text& range);
    virtual Text range_row_address(const Text& range);
    virtual Text range_column_address(const Text& range);
    virtual Text cell_address(int row, int column);
    virtual void select_first_used_row();
    virtual void select_last_used_row();
    // The used range's part of the row below (above) the active cell's.
    virtual void select_next_row();
    virtual void select_previous_row();
    // Row n of the used range, counted from its first row.
    virtual void select_used_row(int n);
    virtual void add_workbook(Opt<int> template_type = {});
    virtual void activate_workbook(const Text& name_or_index);
    virtual void close_workbook(const Text& name_or_index);
    virtual void add_sheets(Opt<int> count = {});
    virtual void activate_sheet(const Text& name_or_index);
    virtual void delete_sheet(const Text& name_or_index);
    virtual void set_sheet_visible(const Text& name_or_index, Opt<bool> visible = {});
    // Before the sheet before, else after the sheet after; nothing when that
    // sheet cannot be read (Excel would put it into a new workbook).
    virtual void copy_sheet(const Text& name_or_index, Opt<Text> before = {}, Opt<Text> after = {});
    virtual void copy_used_rows();
    virtual void move_sheet(const Text& name_or_index, Opt<Text> before = {}, Opt<Text> after = {});
    // Pictures (excel_app_pictures.cpp). Pictures go 1 point in from a
    // cell's left edge and 2 down from its top, 99 % of its width and 96 % of
    // its height. The comment of the cell is sized only when both sizes are
    // given.
    virtual void set_comment_picture(Opt<int> sheet, int row, int column, const Text& picture_path,
                                     Opt<int> height = {}, Opt<int> width = {});
    // fit_cell 1 without a size first fits the cell to the picture's pixels.
    // One size given alone keeps the picture's aspect ratio.
    virtual void insert_picture_in_cell(Opt<int> sheet, int row, int column, const Text& picture_path,
                                        Opt<int> width = {}, Opt<int> height = {}, Opt<int> fit_cell = {},
                                        Opt<int> placement = {});
    // The folder's files whose extension is one of the comma list (any case),
    // one a cell over the range until it is full.
    virtual void insert_folder_pictures(Opt<int> sheet, const Text& range, Opt<Text> folder = {},
                                        Opt<Text> extensions = {}, Opt<int> placement = {});
    // The picture named in each cell of names_range moves into the cell at the
    // same place of target_range, and its name with it.
    virtual void place_named_pictures(Opt<int> sheet, const Text& names_range, const Text& target_range);
    virtual void list_pictures_in_column(Opt<int> sheet, int picture_column, int target_column);
    virtual void fit_pictures_in_range(Opt<int> sheet, const Text& range);
    virtual void fit_pictures_named_in_range(Opt<int> sheet, const Text& range);
    // Shapes (excel_app_shapes.cpp). An omitted sheet is the active one.
    virtual Text shape_name(Opt<int> sheet, int index);
    virtual Text shape_alt_text(Opt<int> sheet, int index);
    virtual int shape_count(Opt<int> sheet = {});
    virtual int shape_type(Opt<int> sheet, int index);
    virtual Text shape_top_left_address(Opt<int> sheet, int index);
    virtual void delete_shape(Opt<int> sheet, const Text& name_or_index);
    virtual void delete_shapes_in_range(Opt<int> sheet, const Text& range);
    virtual void delete_all_shapes(Opt<int> sheet = {});
    // The one selected shape: false, and nothing delivered, unless exactly
    // one is selected.
    virtual bool selected_shape_info(Text* alt_text = nullptr, Text* name = nullptr, double* top = nullptr,
                                     double* left = nullptr, double* height = nullptr, double* width = nullptr,
                                     Text* top_left_address = nullptr, Text* bottom_right_address = nullptr);
    virtual void nudge_selection_left(int points);
    virtual void nudge_selection_top(int points);
    virtual void rotate_selection(int degrees);
    // Charts, panes, zoom and speech (excel_app_charts.cpp). A new chart
    // stands on cell (a cell or a range of the active sheet), sized to it
    // unless a size is given.
    virtual void add_chart(const Text& cell, const Text& data_range, Opt<int> chart_type = {},
                           Opt<Text> chart_name = {}, Opt<Text> title = {}, Opt<Text> series_name = {},
                           Opt<int> height = {}, Opt<int> width = {});
    virtual void add_chart_series(const Text& series_name, Opt<Text> sheet_name, const Text& range,
                                  Opt<int> chart_index = {});
    // Appends to the arrays passed; the result is the number of charts of the
    // active sheet.
    virtual int list_charts(std::vector<int>* indexes = nullptr, std::vector<Text>* names = nullptr,
                            std::vector<Text>* bottom_right = nullptr, std::vector<Text>* top_left = nullptr);
    // The first row and column that scroll; 0 leaves that split as it is.
    virtual void freeze_panes(Opt<int> row = {}, Opt<int> column = {});
    virtual void unfreeze_panes();
    virtual void set_window_zoom(const Text& window, int zoom);
    virtual bool set_speak_cell_on_enter(bool on);
    virtual int set_speech_direction(int direction);
    // Speaks text, or the value of cell; with both or neither nothing.
    virtual void speak(Opt<int> sheet = {}, Opt<Text> text = {}, Opt<Text> cell = {}, Opt<bool> speak_async = {},
                       Opt<bool> speak_xml = {}, Opt<bool> purge = {});
    virtual void speak_range(Opt<int> sheet, const Text& range);
    // Page setup, printing, dialogs and version (excel_app_print.cpp). The
    // page setup is the active sheet's; margins are in points. True when the
    // write succeeded.
    virtual bool set_center_header(const Text& text);
    virtual bool set_center_footer(const Text& text);
    virtual bool set_header_margin(double points);
    virtual bool set_footer_margin(double points);
    virtual bool set_top_margin(double points);
    virtual bool set_bottom_margin(double points);
    virtual bool set_left_margin(double points);
    virtual bool set_right_margin(double points);
    virtual bool set_center_horizontally(Opt<bool> on = {});
    virtual bool set_center_vertically(Opt<bool> on = {});
    virtual bool set_print_gridlines(Opt<bool> on = {});
    // An omitted workbook is the active one, an omitted sheet the sheet shown.
    virtual void print_preview_workbook(Opt<int> index = {});
    virtual void print_sheet(Opt<int> sheet = {});
    // The chosen path; "" when the dialog was cancelled.
    virtual Text get_open_filename(const Text& filter, const Text& title);
    virtual void show_builtin_dialog(int dialog_id);
    // "2003" and the like for the running Excel's version.
    virtual Text version_name();
    virtual void set_sheets_in_new_workbook(int n);
    virtual Text find(const Text& what, Opt<Text> after = {}, Opt<Text> range = {}, Opt<int> sheet = {},
                      Opt<int> look_in = {}, Opt<int> look_at = {}, Opt<int> search_order = {},
                      Opt<int> search_direction = {}, Opt<bool> match_case = {}, Opt<bool> row_absolute = {},
                      Opt<bool> column_absolute = {});
    // Steps the last Find backwards (excel_app_sort.cpp).
    virtual Text find_previous(const Text& after_cell, const Text& range, Opt<bool> row_absolute = {},
                               Opt<bool> column_absolute = {});
    virtual Text find_next(const Text& after_cell, const Text& range, Opt<bool> row_absolute = {},
                           Opt<bool> column_absolute = {});
    // Sorts a block of a worksheet by up to three key cells, orders as Excel
    // numbers them (1 ascending, 2 descending); a custom list gives the order
    // for the time of the call. A third key without a second sorts nothing.
    virtual void sort_by_keys(Opt<int> sheet, const Text& range, const Text& key1, Opt<int> order1 = {},
                              Opt<Text> key2 = {}, Opt<int> order2 = {}, Opt<Text> key3 = {}, Opt<int> order3 = {},
                              Opt<std::vector<Text>> custom_list = {}, Opt<int> header = {}, Opt<bool> match_case = {},
                              Opt<int> orientation = {});
    // Sorts a block by column keys "B|D:1|A:0" (":1" descending); order
    // 0 or 1, when given, holds for every key. A key without a column sorts
    // nothing and fails.
    virtual void sort_multi_key(const Text& range, const Text& keys, Opt<int> sheet = {}, Opt<int> order = {},
                                Opt<int> sort_method = {}, Opt<int> header = {}, Opt<bool> match_case = {});
    // Application properties (excel_app_properties.cpp). The value of
    // Range(cell) or Range(cell, cell2).
    virtual Variant range_value(const Text& cell, Opt<Text> cell2 = {});
    virtual void set_caption(const Text& text);
    // An omitted switch means on: written without a value, Excel would
    // refuse the write and the call would silently do nothing.
    virtual void set_full_screen(Opt<bool> on = {});
    virtual void set_formula_bar(Opt<bool> on = {});
    virtual void set_status_bar_visible(bool on);
    virtual void enable_alerts();
    virtual void disable_alerts();
    virtual bool alerts_enabled();
    virtual bool compatibility_check_on();
    virtual void disable_compatibility_check();
    virtual void enable_compatibility_check();
    virtual bool set_ask_to_update_links(Opt<bool> on = {});
    virtual bool ask_to_update_links();
    virtual int calculation_mode();
    virtual void set_manual_calculation();
    virtual void set_automatic_calculation();
    virtual void set_edit_directly_in_cell(bool on);
    virtual void set_move_after_return(Opt<bool> on = {});
    // "下", "左", "右" or "上"; any other text writes 0.
    virtual void set_move_after_return_direction(const Text& direction);
    virtual void enable_screen_updating();
    virtual void disable_screen_updating();
    virtual bool screen_updating();
    virtual Text standard_font();
    virtual bool set_standard_font(const Text& name);
    virtual int standard_font_size();
    virtual bool set_standard_font_size(int size);
    virtual Text install_path();
    virtual Text default_file_path();
    virtual Text startup_path();
    virtual Text library_path();
    virtual Text templates_path();
    virtual Text user_name();
    virtual Text organization_name();
    virtual Text operating_system();
    virtual double usable_width();
    virtual double usable_height();
    virtual Text active_printer();
    virtual bool set_status_bar_text(const Text& text);
    // SendKeys of the key in braces: "ENTER" sends {ENTER}.
    virtual void send_key(const Text& key);
    virtual int window_state();
    virtual void set_window_state(int state);
    // Each pair (left and top, width and height) is written only when both
    // of it are given.
    virtual void set_window_rect(Opt<int> left = {}, Opt<int> top = {}, Opt<int> width = {}, Opt<int> height = {});

    // Outside the method table, which a caller built against it relies on
    // for its length and order. Application.AutomationSecurity := level (an
    // msoAutomationSecurity value, excel/constants.h); true when the write
    // succeeded. The search forbids macros in the workbooks it opens, the
    // opening of a hit leaves them to the user's settings, and both go
    // through here rather than through the raw object.
    bool set_automation_security(int level);

private:
    const ComObject& app() const { return app_; }
    int used_count(const char* dimension, const Opt<int>& sheet);

    ComApartment apartment_;  // first in, last out
    ComObject app_;
};

// The one ExcelApp of cellhound_com, made at program start and destroyed by
// the exit routine. Making it does not start Excel.
extern ExcelApp* GlobalExcel;
void CreateGlobalExcel();
void DestroyGlobalExcel();

}  // namespace excel
