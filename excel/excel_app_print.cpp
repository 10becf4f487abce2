// Page setup of the active sheet, print preview and printing, Excel's dialogs,
// the version's name and the sheets of new workbooks.
#include "excel/chain.h"
#include "excel/excel_app.h"

namespace excel {

namespace {

bool put_page_setup(const ComObject& app, const char* member, const Arg& value) {
    return active_page_setup(app).put(member, {value});
}

}  // namespace

bool ExcelApp::set_center_header(const Text& text) { return put_page_setup(app(), "CenterHeader", text); }

bool ExcelApp::set_center_footer(const Text& text) { return put_page_setup(app(), "CenterFooter", text); }

bool ExcelApp::set_header_margin(double points) { return put_page_setup(app(), "HeaderMargin", points); }

bool ExcelApp::set_footer_margin(double points) { return put_page_setup(app(), "FooterMargin", points); }

bool ExcelApp::set_top_margin(double points) { return put_page_setup(app(), "TopMargin", points); }

bool ExcelApp::set_bottom_margin(double points) { return put_page_setup(app(), "BottomMargin", points); }

bool ExcelApp::set_left_margin(double points) { return put_page_setup(app(), "LeftMargin", points); }

bool ExcelApp::set_right_margin(double points) { return put_page_setup(app(), "RightMargin", points); }

bool ExcelApp::set_center_horizontally(Opt<bool> on) {
    return put_page_setup(app(), "CenterHorizontally", on.value_or(true));
}

bool ExcelApp::set_center_vertically(Opt<bool> on) {
    return put_page_setup(app(), "CenterVertically", on.value_or(true));
}

bool ExcelApp::set_print_gridlines(Opt<bool> on) { return put_page_setup(app(), "PrintGridLines", on.value_or(true)); }

void ExcelApp::print_preview_workbook(Opt<int> index) {
    int number = index.given ? index.value : active_workbook_index();
    app().get("Workbooks").get("Item", {number}).call("PrintPreview");
}

// The active sheet's number counts chart sheets and WorkSheets does not, so
// an omitted sheet prints ActiveSheet itself: the sheet shown, never another.
void ExcelApp::print_sheet(Opt<int> sheet) {
    if (!sheet.given) {
        app().get("ActiveSheet").call("PrintOut");
        return;
    }
    app().get("WorkSheets").get("Item", {sheet.value}).call("PrintOut");
}

// A cancelled dialog answers False, which must not read as a path.
Text ExcelApp::get_open_filename(const Text& filter, const Text& title) {
    Variant answer = app().call_variant("GetOpenFilename", {filter, kMissing, title});
    if (answer.type() == VT_BOOL) return {};
    return answer.text();
}

void ExcelApp::show_builtin_dialog(int dialog_id) { app().get("Dialogs").get("Item", {dialog_id}).call("Show"); }

// Excel 2007 and WPS both report "12.0"; only WPS calls itself by another
// name than Excel's.
Text ExcelApp::version_name() {
    static const struct {
        const char* version;
        const char* name;
    } kNames[] = {{"8.0", "97"}, {"9.0", "2000"}, {"10.0", "2002"}, {"11.0", "2003"}, {"12.0", "WPS表格 10.1.0"}};
    Text version = app().get_text("Version");
    for (const auto& entry : kNames) {
        if (version != entry.version) continue;
        if (version == "12.0" && app().get_text("Name") == "Microsoft Excel") return "2007";
        return entry.name;
    }
    return "版本未知";
}

void ExcelApp::set_sheets_in_new_workbook(int n) { app().put("SheetsInNewWorkbook", {n}); }

}  // namespace excel
