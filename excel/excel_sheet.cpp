// ExcelSheet's form, its binding to an ExcelApp and the cell access the
// search uses.
#include "excel/excel_sheet.h"

#include <objbase.h>

#include "excel/excel_rules.h"

namespace excel {

ExcelSheet::ExcelSheet() { on_create(); }

ExcelSheet::~ExcelSheet() { destroy(); }

void ExcelSheet::on_create() { CoInitialize(nullptr); }

// The copy goes before COM is left: the sheet may be the thread's last COM
// user once its ExcelApp is gone.
void ExcelSheet::on_destroy() {
    app_.release();
    CoUninitialize();
}

void ExcelSheet::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    on_destroy();
    app_.release();
}

// A copy initialises COM like a new object (see ExcelApp::clone).
std::unique_ptr<ExcelSheet> ExcelSheet::clone() const {
    auto copy = std::make_unique<ExcelSheet>();
    copy->app_ = app_;
    return copy;
}

bool ExcelSheet::bind_app(const ExcelApp& app) {
    app_ = app.application_object();
    return !app_.empty();
}

void ExcelSheet::select_range(const Text& address) {
    app().get("ActiveWorkbook").get("ActiveSheet").get("Range", {address}).call("Select");
}

Text ExcelSheet::cell_text(Opt<int> sheet, Opt<int> row, Opt<int> column, Opt<Text> address) {
    int number = sheet_or_active(app(), sheet);
    bool cell_form = row.given && column.given && !address.given;
    bool range_form = !row.given && !column.given && address.given;
    if (!cell_form && !range_form) return {};
    ComObject target = app().get("ActiveWorkbook").get("Sheets").get("Item", {number});
    if (cell_form) return target.get("cells").get("item", {row.value, column.value}).get_text("Text");
    return target.get("Range", {address.value}).get_text("Text");
}

}  // namespace excel
