// ExcelApp adding workbooks and sheets, and deleting, hiding, copying and
// moving the active workbook's sheets. Sheets are reached through
// ActiveWorkbook.Sheets, so chart sheets count.
#include "excel/chain.h"
#include "excel/excel_app.h"

namespace excel {

namespace {

// source.Copy(before) or source.Copy(-, after), likewise Move. The target is
// read as a value; when it cannot be read nothing is called, since Excel
// would copy or move the sheet into a new workbook.
void place_sheet(const ComObject& app, const char* member, const Text& name_or_index, const Opt<Text>& before,
                 const Opt<Text>& after) {
    ComObject source = sheet_by_name_or_index(app, name_or_index);
    const Text& other = before.given ? before.value : after.value;
    Variant target = app.get("ActiveWorkbook").get("Sheets").get_variant("Item", {excel::name_or_index(other)});
    if (target.object().empty()) return;
    if (before.given) source.call(member, {target});
    else source.call(member, {kMissing, target});
}

}  // namespace

void ExcelApp::add_workbook(Opt<int> template_type) { app().get("Workbooks").call("Add", {template_type}); }

// Before and After omitted; without a count one sheet.
void ExcelApp::add_sheets(Opt<int> count) {
    app().get("ActiveWorkbook").get("Sheets").call("Add", {kMissing, kMissing, count});
}

void ExcelApp::delete_sheet(const Text& name_or_index) { sheet_by_name_or_index(app(), name_or_index).call("Delete"); }

void ExcelApp::set_sheet_visible(const Text& name_or_index, Opt<bool> visible) {
    sheet_by_name_or_index(app(), name_or_index).put("Visible", {visible.value_or(false)});
}

void ExcelApp::copy_sheet(const Text& name_or_index, Opt<Text> before, Opt<Text> after) {
    place_sheet(app(), "Copy", name_or_index, before, after);
}

// To the clipboard.
void ExcelApp::copy_used_rows() {
    app().get("ActiveWorkbook").get("ActiveSheet").get("UsedRange").get("Rows").call("Copy");
}

void ExcelApp::move_sheet(const Text& name_or_index, Opt<Text> before, Opt<Text> after) {
    place_sheet(app(), "move", name_or_index, before, after);
}

}  // namespace excel
