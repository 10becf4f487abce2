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
    // Later, application, window, protection and workbook information: attach_application.
    virtual void release_application();
    virtual bool open_workbook(const Text& path, Opt<Text> password = {}, Opt<bool> read_only = {},
                               Opt<int> update_links = {});
    virtual void quit();
    // Later, application, window, protection and workbook information: input_box, save_workbook,
    // save_workbook_as.
    virtual bool set_visible(Opt<bool> visible = {});
    // The caller's own copy of the application object (empty when none).
    virtual ComObject application_object() const;
    // Later, application, window, protection and workbook information: window_handle, is_foreground,
    // protect_sheet, protect_workbook, block_user_input, allow_edit_range, list_hidden_sheets,
    // unhide_all_sheets, is_saved.
    virtual void set_saved(Opt<bool> saved = {});
    // Later, application, window, protection and workbook information: workbook_name, workbook_count,
    // active_workbook_index.
    virtual Text sheet_name(Opt<int> index = {});
    // Later, application, window, protection and workbook information: rename_active_sheet.
    virtual int sheet_count();
    // Later, application, window, protection and workbook information: sheet_index, is_sheet_protected,
    // is_workbook_structure_protected.
    virtual Text last_used_cell_address();
    virtual int used_row_count(Opt<int> sheet = {});
    virtual int used_column_count(Opt<int> sheet = {});
    // Later, used range, selection and navigation: range_row_count, last_row_in_column, last_column_in_row,
    // selection_row_count, selection_column_count, active_cell_row, active_cell_column, active_row_address,
    // active_column_address, active_column_letters, selection_address.
    virtual Text used_range_address(Opt<int> sheet = {});
    // Later, used range, selection and navigation: used_range_first_row, used_range_first_column,
    // select_used_row_of_active_cell, select_used_column_of_active_cell, select_entire_rows,
    // select_entire_columns.
    virtual int range_row(const Text& range);
    // Later, used range, selection and navigation: range_column, range_row_address, range_column_address,
    // cell_address, select_first_used_row, select_last_used_row, select_next_row, select_previous_row,
    // select_used_row.
    // Later, workbook and sheet management: add_workbook.
    virtual void activate_workbook(const Text& name_or_index);
    virtual void close_workbook(const Text& name_or_index);
    // Later, workbook and sheet management: add_sheets.
    virtual void activate_sheet(const Text& name_or_index);
    // Later, workbook and sheet management: delete_sheet, set_sheet_visible, copy_sheet, copy_used_rows,
    // move_sheet.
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
    // Later, page setup, printing, dialogs and version: set_center_header, set_center_footer,
    // set_header_margin, set_footer_margin, set_top_margin, set_bottom_margin, set_left_margin,
    // set_right_margin, set_center_horizontally, set_center_vertically, set_print_gridlines,
    // print_preview_workbook, print_sheet, get_open_filename, show_builtin_dialog, version_name,
    // set_sheets_in_new_workbook.
    virtual Text find(const Text& what, Opt<Text> after = {}, Opt<Text> range = {}, Opt<int> sheet = {},
                      Opt<int> look_in = {}, Opt<int> look_at = {}, Opt<int> search_order = {},
                      Opt<int> search_direction = {}, Opt<bool> match_case = {}, Opt<bool> row_absolute = {},
                      Opt<bool> column_absolute = {});
    // Later, find-previous and sorting: find_previous.
    virtual Text find_next(const Text& after_cell, const Text& range, Opt<bool> row_absolute = {},
                           Opt<bool> column_absolute = {});
    // Later, find-previous and sorting: sort_by_keys, sort_multi_key.
    // Application properties (excel_app_properties.cpp). The value of
    // Range(cell) or Range(cell, cell2).
    virtual Variant range_value(const Text& cell, Opt<Text> cell2 = {});
    virtual void set_caption(const Text& text);
    // An omitted switch is written without a value, which Excel refuses:
    // the setting stays as it was.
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

    // Application.AutomationSecurity := level (an msoAutomationSecurity
    // value, excel/constants.h); true when the write succeeded. Not one of
    // the class's listed operations: the search forbids macros in the
    // workbooks it opens, the opening of a hit leaves them to the user's
    // settings, and both go through here rather than through the raw object.
    virtual bool set_automation_security(int level);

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
