// The ExcelApp operations that the search and the opening of a hit use.
#include "excel/column_letters.h"
#include "excel/excel_app.h"
#include "excel/chain.h"
#include "excel/constants.h"

namespace excel {

bool ExcelApp::open_workbook(const Text& path, Opt<Text> password, Opt<bool> read_only, Opt<int> update_links) {
    ComObject books = app().get("Workbooks");
    if (!password.given) {
        books.call("open", {path, update_links.value, read_only.value});
    } else {
        // The password opens the workbook and also unlocks writing to it.
        books.call("Open", {path, update_links.value, read_only.value, kMissing, password.value, password.value});
    }
    return com_last_error_text().empty();
}

void ExcelApp::quit() { app().call("Quit"); }

bool ExcelApp::set_visible(Opt<bool> visible) { return app().put("Visible", {visible.value_or(true)}); }

void ExcelApp::set_saved(Opt<bool> saved) { app().get("ActiveWorkbook").put("Saved", {saved.value_or(true)}); }

Text ExcelApp::sheet_name(Opt<int> index) {
    if (index.given) return app().get("Sheets").get("Item", {index.value}).get_text("name");
    return app().get("ActiveSheet").get_text("Name");
}

int ExcelApp::sheet_count() { return app().get("ActiveWorkbook").get("Sheets").get_int("Count"); }

Text ExcelApp::last_used_cell_address() {
    int rows = used_row_count();
    int columns = used_column_count();
    if (rows == 0 || columns == 0) return {};
    return ColumnLetters(columns) + to_text(rows);
}

int ExcelApp::used_count(const char* dimension, const Opt<int>& sheet) {
    ComObject book = app().get("ActiveWorkbook");
    ComObject target = sheet.given ? book.get("Sheets").get("Item", {sheet.value}) : book.get("ActiveSheet");
    book.release();
    return target.get("UsedRange").get(dimension).get_int("Count");
}

int ExcelApp::used_row_count(Opt<int> sheet) { return used_count("Rows", sheet); }

int ExcelApp::used_column_count(Opt<int> sheet) { return used_count("Columns", sheet); }

Text ExcelApp::used_range_address(Opt<int> sheet) { return address_of(default_sheet(app(), sheet).get("UsedRange")); }

int ExcelApp::range_row(const Text& range) { return app().get("Range", {range}).get_int("row"); }

void ExcelApp::activate_workbook(const Text& name_or_index) {
    workbook_by_name_or_index(app(), name_or_index).call("Activate");
}

void ExcelApp::close_workbook(const Text& name_or_index) {
    workbook_by_name_or_index(app(), name_or_index).call("Close");
}

void ExcelApp::activate_sheet(const Text& name_or_index) {
    sheet_by_name_or_index(app(), name_or_index).call("Activate");
}

// By default it covers A1 up to the cell at (used columns, used rows), and
// starts after A1 of the active sheet, so the sheet should be the active one.
Text ExcelApp::find(const Text& what, Opt<Text> after, Opt<Text> range, Opt<int> sheet, Opt<int> look_in,
                    Opt<int> look_at, Opt<int> search_order, Opt<int> search_direction, Opt<bool> match_case,
                    Opt<bool> row_absolute, Opt<bool> column_absolute) {
    int number = sheet_or_active(app(), sheet);
    Text start_cell = after.value_or("A1");
    Text covered = range.given ? range.value : "A1:" + last_used_cell_address();

    ComObject target = default_sheet(app(), number).get("Range", {covered});
    Variant start = app().get_variant("Range", {start_cell});
    // The eighth argument, MatchByte, is always False.
    ComObject found = target.call(
        "FIND", {what, start, look_in.value_or(xlValues), look_at.value_or(xlPart), search_order.value_or(xlByRows),
                 search_direction.value_or(xlNext), match_case.value, false});
    target.release();
    start.clear();
    return address_of(found, row_absolute.value_or(false), column_absolute.value_or(false));
}

Text ExcelApp::find_next(const Text& after_cell, const Text& range, Opt<bool> row_absolute, Opt<bool> column_absolute) {
    ComObject target = app().get("Range", {range});
    ComObject found = target.call("FindNext", {app().get("Range", {after_cell})});
    target.release();
    return address_of(found, row_absolute.value_or(false), column_absolute.value_or(false));
}

void ExcelApp::disable_alerts() { app().put("DisplayAlerts", {false}); }

void ExcelApp::disable_compatibility_check() { app().get("ActiveWorkbook").put("CheckCompatibility", {false}); }

bool ExcelApp::set_automation_security(int level) { return app().put("AutomationSecurity", {level}); }

}  // namespace excel
