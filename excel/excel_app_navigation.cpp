// ExcelApp measuring and moving around the active sheet: counts and
// positions of ranges, the selection, the active cell and the used range,
// the last filled cell of a column or row, and selecting used rows.
#include "excel/chain.h"
#include "excel/column_letters.h"
#include "excel/constants.h"
#include "excel/excel_app.h"

namespace excel {

namespace {

// ActiveWorkbook.ActiveSheet.UsedRange.Rows (or Columns).
ComObject used_lines(const ComObject& app, const char* dimension) {
    return app.get("ActiveWorkbook").get("ActiveSheet").get("UsedRange").get(dimension);
}

// Item takes the used range's own index, 1 for its first row (column);
// false when the sheet's number or the range's start could not be read.
bool used_index(int sheet_number, int first, int& n) {
    if (sheet_number <= 0 || first <= 0) return false;
    n = sheet_number - first + 1;
    return true;
}

// The last filled cell from start (the sheet's last row or column) on: a
// filled start cell is it, else End in that direction. End from a filled cell
// would stop at the first cell of its block instead.
int last_filled_from(const ComObject& start, int last, int direction, const char* coordinate) {
    if (!start.get_variant("Value").empty()) return last;
    return start.get("end", {direction}).get_int(coordinate);
}

}  // namespace

int ExcelApp::range_row_count(const Text& range) { return app().get("Range", {range}).get("Rows").get_int("Count"); }

int ExcelApp::last_row_in_column(int sheet, int column) {
    ComObject target = app().get("Worksheets").get("item", {sheet});
    int last = target.get("Rows").get_int("Count");
    ComObject start = target.get("cells").get("item", {last, column});
    target.release();
    return last_filled_from(start, last, xlUp, "row");
}

int ExcelApp::last_column_in_row(int sheet, int row) {
    ComObject target = app().get("Worksheets").get("item", {sheet});
    int last = target.get("Columns").get_int("Count");
    ComObject start = target.get("cells").get("item", {row, last});
    target.release();
    return last_filled_from(start, last, xlToLeft, "Column");
}

int ExcelApp::selection_row_count() { return app().get("Selection").get("Rows").get_int("Count"); }

int ExcelApp::selection_column_count() { return app().get("Selection").get("Columns").get_int("Count"); }

int ExcelApp::active_cell_row() { return app().get("ActiveCell").get_int("row"); }

int ExcelApp::active_cell_column() { return app().get("ActiveCell").get_int("Column"); }

Text ExcelApp::active_row_address() { return address_of(app().get("ActiveWindow").get("ActiveCell").get("EntireRow")); }

Text ExcelApp::active_column_address() {
    return address_of(app().get("ActiveWindow").get("ActiveCell").get("EntireColumn"));
}

// A column that could not be read (0) has no letters.
Text ExcelApp::active_column_letters() {
    int column = active_cell_column();
    return column > 0 ? ColumnLetters(column) : Text();
}

// In the user's language settings.
Text ExcelApp::selection_address() { return app().get("Selection").get_text("AddressLocal", {false, false}); }

int ExcelApp::used_range_first_row() { return app().get("ActiveSheet").get("UsedRange").get("Rows").get_int("Row"); }

int ExcelApp::used_range_first_column() {
    return app().get("ActiveSheet").get("UsedRange").get("Columns").get_int("Column");
}

Text ExcelApp::select_used_row_of_active_cell() {
    int row = active_cell_row();
    int n;
    if (!used_index(row, used_range_first_row(), n)) return {};
    used_lines(app(), "Rows").get("Item", {n}).call("Select");
    return address_of(used_lines(app(), "Rows").get("Item", {n}));
}

Text ExcelApp::select_used_column_of_active_cell() {
    int column = active_cell_column();
    int n;
    if (!used_index(column, used_range_first_column(), n)) return {};
    used_lines(app(), "Columns").get("Item", {n}).call("Select");
    return address_of(used_lines(app(), "Columns").get("Item", {n}));
}

void ExcelApp::select_entire_rows() { app().get("Application").get("Selection").get("EntireRow").call("Select"); }

void ExcelApp::select_entire_columns() { app().get("Application").get("Selection").get("EntireColumn").call("Select"); }

int ExcelApp::range_column(const Text& range) { return app().get("Range", {range}).get_int("Column"); }

Text ExcelApp::range_row_address(const Text& range) { return address_of(app().get("Range", {range}).get("EntireRow")); }

Text ExcelApp::range_column_address(const Text& range) {
    return address_of(app().get("Range", {range}).get("EntireColumn"));
}

Text ExcelApp::cell_address(int row, int column) { return address_of(app().get("Cells").get("item", {row, column})); }

void ExcelApp::select_first_used_row() { select_used_row(1); }

void ExcelApp::select_last_used_row() { select_used_row(used_row_count()); }

namespace {

// The used range's part of the row `offset` rows from the active cell's.
void select_row_beside(ExcelApp& excel, const ComObject& app, int offset) {
    int row = excel.active_cell_row();
    int n;
    if (!used_index(row, excel.used_range_first_row(), n)) return;
    Text address = address_of(used_lines(app, "Rows").get("Item", {n}));
    app.get("Range", {address}).get("Offset", {offset}).call("Select");
}

}  // namespace

void ExcelApp::select_next_row() { select_row_beside(*this, app(), 1); }

void ExcelApp::select_previous_row() { select_row_beside(*this, app(), -1); }

void ExcelApp::select_used_row(int n) { used_lines(app(), "Rows").get("Item", {n}).call("Select"); }

}  // namespace excel
