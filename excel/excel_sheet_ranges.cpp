// Ranges, selection, fills, hyperlinks and comments.
#include "excel/chain.h"
#include "excel/excel_sheet.h"

namespace excel {

namespace {

// AutoFill's default fill type; the comment mode that clears.
constexpr int xlFillDefault = 0;
constexpr int kClearCommentMode = 2;

}  // namespace

Variant ExcelSheet::sheet_range_value(Opt<int> sheet, const Text& range) {
    return default_sheet(app(), sheet).get_variant("Range", {range});
}

ComObject ExcelSheet::sheet_range(Opt<int> sheet, const Text& range) {
    return default_sheet(app(), sheet).get("Range", {range});
}

double ExcelSheet::centimeters_to_points(double cm) { return app().call_number("CentimetersToPoints", {cm}); }

double ExcelSheet::inches_to_points(double inches) { return app().call_number("InchesToPoints", {inches}); }

// Offset's arguments are used as passed: omitted ones are 0.
Text ExcelSheet::select_offset(const Text& range, Opt<int> rows, Opt<int> columns) {
    app().get("Range", {range}).get("Offset", {rows.value, columns.value}).call("Select");
    return address_of(app().get("Range", {range}).get("Offset", {rows.value, columns.value}));
}

Text ExcelSheet::select_current_region(const Text& range) {
    app().get("Range", {range}).get("CurrentRegion").call("Select");
    return address_of(app().get("Range", {range}).get("CurrentRegion"));
}

int ExcelSheet::current_region_row_count(const Text& range) {
    return app().get("Range", {range}).get("CurrentRegion").get("Rows").get_int("Count");
}

int ExcelSheet::current_region_column_count(const Text& range) {
    return app().get("Range", {range}).get("CurrentRegion").get("Columns").get_int("Count");
}

int ExcelSheet::current_region_cell_count(const Text& range) {
    return app().get("Range", {range}).get("CurrentRegion").get("Cells").get_int("Count");
}

// The sheet is required here: Worksheets.Item(sheet), no default.
void ExcelSheet::set_cell_protection(int sheet, const Text& range, Opt<bool> locked, Opt<bool> formula_hidden) {
    ComObject target = app().get("Worksheets").get("Item", {sheet}).get("Range", {range});
    target.put("Locked", {locked.value_or(true)});
    target.put("FormulaHidden", {formula_hidden.value});
}

void ExcelSheet::function_wizard(const Text& range) {
    app().get("ActiveSheet").get("Range", {range}).call("FunctionWizard");
}

void ExcelSheet::auto_fill(const Text& source, const Text& destination) {
    ComObject from = app().get("ActiveSheet").get("Range", {source});
    from.call("AutoFill", {app().get("ActiveSheet").get("Range", {destination}), xlFillDefault});
}

void ExcelSheet::fill_down(const Text& range) { app().get("ActiveSheet").get("Range", {range}).call("FillDown"); }

void ExcelSheet::fill_left(const Text& range) { app().get("ActiveSheet").get("Range", {range}).call("FillLeft"); }

void ExcelSheet::fill_right(const Text& range) { app().get("ActiveSheet").get("Range", {range}).call("FillRight"); }

void ExcelSheet::fill_up(const Text& range) { app().get("ActiveSheet").get("Range", {range}).call("FillUp"); }

// The range is emptied so that the link shows its address. Both links go on
// the same cells, so the second (to `address`) is the one that stays.
void ExcelSheet::add_hyperlink(const Text& range, const Text& first_address, const Text& address) {
    worksheet(app(), {}).get("Range", {range}).call("ClearContents");
    app()
        .get("ActiveSheet")
        .get("Hyperlinks")
        .call("Add", {app().get("Range", {range}), first_address, kMissing, first_address});
    app().get("ActiveSheet").get("Hyperlinks").call("Add", {app().get("Range", {range}), address});
}

// The text is used as passed, as is the mode: only 2 clears.
void ExcelSheet::set_comment(int row, int column, Opt<Text> text, Opt<int> mode) {
    ComObject cell = app().get("ActiveSheet").get("cells").get("item", {row, column});
    if (mode.value == kClearCommentMode) cell.call("ClearComments");
    else cell.call("AddComment", {text.value});
}

Text ExcelSheet::comment_text(Opt<int> sheet, int row, int column) {
    ComObject target = sheet.given ? app().get("worksheets").get("item", {sheet.value}) : app().get("ActiveSheet");
    return target.get("cells").get("item", {row, column}).get("Comment").get_text("Text");
}

}  // namespace excel
