// ExcelSheet's form, its binding to an ExcelApp and the cell access the
// search uses.
#include "excel/excel_sheet.h"

#include "excel/chain.h"

namespace excel {

void ExcelSheet::destroy() { app_.release(); }

// A copy enters COM like a new object (see ExcelApp::clone).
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
    ComObject target = default_sheet(app(), number);
    if (cell_form) return target.get("cells").get("item", {row.value, column.value}).get_text("Text");
    return target.get("Range", {address.value}).get_text("Text");
}

}  // namespace excel
