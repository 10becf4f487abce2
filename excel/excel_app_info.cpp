// ExcelApp around the application as a whole: attaching, the input box,
// saving, Excel's window, protection, hidden sheets, and names, counts and
// numbers of workbooks and sheets.
#include <cstdint>

#include "excel/chain.h"
#include "excel/constants.h"
#include "excel/excel_app.h"
#include "platform/dialogs.h"

namespace excel {

namespace {

ComObject sheet_at(const ComObject& app, int index) {
    return app.get("ActiveWorkbook").get("Sheets").get("Item", {index});
}

// Only xlSheetVisible counts: a very hidden sheet (2) is not visible either.
bool is_visible(const ComObject& sheet) { return sheet.get_variant("Visible").to_int() == xlSheetVisible; }

}  // namespace

bool ExcelApp::attach_application() {
    ComObject running = get_running_object("Excel.Application");
    if (running.empty()) {
        message_box("你的计算机上没有 EXCEL 程序", MB_OK);
        return false;
    }
    app_ = running;
    return true;
}

Text ExcelApp::input_box(const Text& title, const Text& prompt, Opt<Text> default_value, Opt<int> top, Opt<int> left,
                         Opt<int> type) {
    if (top.given != left.given) return {};
    // Prompt, Title, Default, Left, Top, HelpFile, HelpContextID, Type.
    Variant answer = app().call_variant(
        "InputBox", {prompt, title, default_value.value, left, top, kMissing, kMissing, type.value_or(2)});
    ComObject picked = answer.object();
    if (!picked.empty()) return address_of(picked);
    // A cancelled box answers False, which must not read as an answer.
    if (answer.type() == VT_BOOL && !answer.to_bool()) return {};
    return answer.text();
}

void ExcelApp::save_workbook() { app().get("ActiveWorkbook").call("save"); }

void ExcelApp::save_workbook_as(const Text& path) { app().get("ActiveWorkbook").call("SaveAs", {Variant(path)}); }

int ExcelApp::window_handle() { return app().get_int("hWnd"); }

bool ExcelApp::is_foreground() {
    int handle = window_handle();
    // Without an Excel window (0) there is nothing to be in front.
    return handle != 0 && handle == static_cast<int>(reinterpret_cast<intptr_t>(GetForegroundWindow()));
}

// Protect is a method; the write reaches it with all values positional.
bool ExcelApp::protect_sheet(int sheet, const Text& password, Opt<bool> contents, Opt<bool> allow_formatting_cells,
                             Opt<bool> allow_formatting_columns, Opt<bool> allow_formatting_rows,
                             Opt<bool> allow_inserting_columns, Opt<bool> allow_inserting_rows,
                             Opt<bool> allow_inserting_hyperlinks, Opt<bool> allow_deleting_columns,
                             Opt<bool> allow_deleting_rows, Opt<bool> allow_sorting, Opt<bool> allow_filtering,
                             Opt<bool> allow_using_pivot_tables, Opt<bool> allow_objects, Opt<bool> allow_scenarios) {
    // Password, DrawingObjects, Contents, Scenarios, UserInterfaceOnly, then the eleven Allow flags.
    return app()
        .get("worksheets")
        .get("item", {sheet})
        .put("Protect", {password, !allow_objects.value, contents.value_or(true), !allow_scenarios.value, kMissing,
                         allow_formatting_cells.value, allow_formatting_columns.value, allow_formatting_rows.value,
                         allow_inserting_columns.value, allow_inserting_rows.value, allow_inserting_hyperlinks.value,
                         allow_deleting_columns.value, allow_deleting_rows.value, allow_sorting.value,
                         allow_filtering.value, allow_using_pivot_tables.value});
}

// Lifted again only when the caller says so; with the password, so that a
// protection with one does not wait on Excel's password prompt.
void ExcelApp::protect_workbook(const Text& password, Opt<bool> keep_protected) {
    ComObject book = app().get("ActiveWorkbook");
    book.put("Protect", {password});
    if (keep_protected.given && !keep_protected.value) book.call("Unprotect", {password});
}

bool ExcelApp::block_user_input(Opt<bool> block) { return app().put("Interactive", {!block.value_or(true)}); }

// The range is the protected sheet's own, whichever sheet is active.
bool ExcelApp::allow_edit_range(int sheet, const Text& range, const Text& title, Opt<Text> password) {
    ComObject target = app().get("worksheets").get("item", {sheet});
    ComObject cells = target.get("Range", {range});
    ComObject ranges = target.get("Protection").get("AllowEditRanges");
    target.release();
    return ranges.put("Add", {title, cells, password.value});
}

int ExcelApp::list_hidden_sheets(std::vector<Text>& names, std::vector<int>& indexes) {
    int count = sheet_count();
    for (int i = 1; i <= count; ++i) {
        ComObject sheet = sheet_at(app(), i);
        if (is_visible(sheet)) continue;
        names.push_back(sheet.get_text("Name"));
        indexes.push_back(i);
    }
    return count;
}

int ExcelApp::unhide_all_sheets() {
    int count = sheet_count();
    for (int i = 1; i <= count; ++i) {
        ComObject sheet = sheet_at(app(), i);
        if (!is_visible(sheet)) sheet.put("Visible", {true});
    }
    return count;
}

bool ExcelApp::is_saved() { return app().get("ActiveWorkbook").get_bool("Saved"); }

Text ExcelApp::workbook_name(Opt<int> index) {
    if (index.given) return app().get("Workbooks").get("Item", {index.value}).get_text("Name");
    return app().get("ActiveWorkbook").get_text("Name");
}

int ExcelApp::workbook_count() { return app().get("Workbooks").get_int("Count"); }

// Workbook names are compared byte for byte.
int ExcelApp::active_workbook_index() {
    int count = workbook_count();
    Text name = workbook_name();
    for (int i = 1; i <= count; ++i)
        if (workbook_name(i) == name) return i;
    return 0;
}

bool ExcelApp::rename_active_sheet(const Text& name) { return app().get("ActiveSheet").put("Name", {name}); }

int ExcelApp::sheet_index(Opt<Text> name) {
    if (name.given) return app().get("ActiveWorkbook").get("Sheets").get("Item", {name.value}).get_int("Index");
    return app().get("ActiveSheet").get_int("Index");
}

// The active sheet itself when none is given: its Index counts chart sheets,
// which Worksheets does not.
bool ExcelApp::is_sheet_protected(Opt<int> sheet) {
    if (!sheet.given) return app().get("ActiveSheet").get_bool("ProtectContents");
    return app().get("Worksheets").get("Item", {sheet.value}).get_bool("ProtectContents");
}

bool ExcelApp::is_workbook_structure_protected() { return app().get("ActiveWorkbook").get_bool("ProtectStructure"); }

}  // namespace excel
