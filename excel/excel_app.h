// ExcelApp: one Excel Application automation object and the application-,
// workbook- and sheet-level operations on it. Every operation walks its
// member chain anew from the application object; nothing else is kept:
//
//   int ExcelApp::sheet_count() { return app().get("ActiveWorkbook").get("Sheets").get_int("Count"); }
#pragma once
#include <memory>

#include "platform/automation.h"

namespace excel {

class ExcelApp {
public:
    // An empty holder, then on_create.
    ExcelApp();
    // Runs destroy unless the owner already has.
    ~ExcelApp();
    ExcelApp(const ExcelApp&) = delete;
    ExcelApp& operator=(const ExcelApp&) = delete;

    // The operations, in the class's fixed order.
    void destroy();
    std::unique_ptr<ExcelApp> clone() const;
    bool create_application();
    void release_application();
    bool open_workbook(const Text& path, Opt<Text> password = {}, Opt<bool> read_only = {},
                       Opt<int> update_links = {});
    void quit();
    bool set_visible(Opt<bool> visible = {});
    ComObject application_object() const;
    void set_saved(Opt<bool> saved = {});
    Text sheet_name(Opt<int> index = {});
    int sheet_count();
    Text last_used_cell_address();
    int used_row_count(Opt<int> sheet = {});
    int used_column_count(Opt<int> sheet = {});
    Text used_range_address(Opt<int> sheet = {});
    int range_row(const Text& range);
    void activate_workbook(const Text& name_or_index);
    void close_workbook(const Text& name_or_index);
    void activate_sheet(const Text& name_or_index);
    Text find(const Text& what, Opt<Text> after = {}, Opt<Text> range = {}, Opt<int> sheet = {},
              Opt<int> look_in = {}, Opt<int> look_at = {}, Opt<int> search_order = {},
              Opt<int> search_direction = {}, Opt<bool> match_case = {}, Opt<bool> row_absolute = {},
              Opt<bool> column_absolute = {});
    Text find_next(const Text& after_cell, const Text& range, Opt<bool> row_absolute = {},
                   Opt<bool> column_absolute = {});
    void disable_alerts();
    void disable_compatibility_check();

protected:
    // CoInitialize on the creating thread, result not looked at.
    void on_create();
    // Releases the application object, then CoUninitialize.
    void on_destroy();

private:
    const ComObject& app() const { return app_; }
    int used_count(const char* dimension, const Opt<int>& sheet);

    ComObject app_;
    bool destroyed_ = false;
};

// The one ExcelApp of cellhound_com, made at program start and destroyed by
// the exit routine. Making it does not start Excel.
extern ExcelApp* GlobalExcel;
void CreateGlobalExcel();
void DestroyGlobalExcel();

}  // namespace excel
