// Worksheet functions over ranges, row heights and column widths, wrapping,
// alignment, scrolling and special cells.
#include "excel/chain.h"
#include "excel/column_letters.h"
#include "excel/constants.h"
#include "excel/excel_sheet.h"

namespace excel {

namespace {

// SUBTOTAL's function numbers that leave hidden rows out.
constexpr int kSubtotalCount = 103;
constexpr int kSubtotalMax = 104;
constexpr int kSubtotalMin = 105;
constexpr int kSubtotalSum = 109;

// Application.WorksheetFunction.<function>(args): the ranges are read before
// this, so the function object is the chain's last.
double worksheet_function(const ComObject& app, const char* function, const Args& args) {
    return app.get("Application").get("WorksheetFunction").call_number(function, args);
}

double database_function(const ComObject& app, const char* function, const Opt<int>& sheet, const Text& database,
                         int field, const Text& criteria) {
    // The sheet number is resolved once, so both ranges come from the same sheet even when sheet
    // is omitted.
    int number = sheet_or_active(app, sheet);
    ComObject database_range = default_sheet(app, number).get("Range", {database});
    ComObject criteria_range = default_sheet(app, number).get("Range", {criteria});
    // Excel's database functions take the database, then the field, then the criteria.
    return worksheet_function(app, function, {database_range, field, criteria_range});
}

double subtotal(const ComObject& app, int function, const Opt<int>& sheet, const Text& range) {
    // Function numbers above 100 leave out rows hidden by hand as well as rows hidden by a filter.
    ComObject block = worksheet(app, sheet).get("Range", {range});
    return worksheet_function(app, "SUBTOTAL", {function, block});
}

// Range(<column letters>1) of the active sheet. A column below 1 has none:
// its letters would name another column ("Z" for 0), so the empty holder
// fails the next call before it reaches Excel.
ComObject column_cell(const ComObject& app, int column) {
    if (column < 1) return {};
    return app.get("Range", {ColumnLetters(column) + "1"});
}

// Codes 1 to 3 map to left, centre and right; any other code gives 0, which set_alignment reads as
// leave-unchanged for code 0 and as invalid for every other code.
int horizontal_alignment(int code) {
    switch (code) {
    case 1: return xlLeft;
    case 2: return xlCenter;
    case 3: return xlRight;
    }
    return 0;
}

int vertical_alignment(int code) {
    switch (code) {
    case 1: return xlTop;
    case 2: return xlCenter;
    case 3: return xlBottom;
    }
    return 0;
}

}  // namespace

double ExcelSheet::dmax(Opt<int> sheet, const Text& database, const Text& criteria, int field) {
    return database_function(app(), "DMax", sheet, database, field, criteria);
}

double ExcelSheet::dmin(Opt<int> sheet, const Text& database, const Text& criteria, int field) {
    return database_function(app(), "DMin", sheet, database, field, criteria);
}

double ExcelSheet::range_max(Opt<int> sheet, const Text& range) {
    ComObject block = default_sheet(app(), sheet).get("Range", {range});
    return worksheet_function(app(), "Max", {block});
}

double ExcelSheet::range_min(Opt<int> sheet, const Text& range) {
    ComObject block = default_sheet(app(), sheet).get("Range", {range});
    return worksheet_function(app(), "MIN", {block});
}

double ExcelSheet::range_sum(Opt<int> sheet, const Text& range) {
    ComObject block = worksheet(app(), sheet).get("Range", {range});
    return worksheet_function(app(), "Sum", {block});
}

// The criteria range is read first.
double ExcelSheet::dsum(Opt<int> sheet, const Text& database, int field, const Text& criteria) {
    // As in database_function, one resolved sheet number serves both ranges.
    int number = sheet_or_active(app(), sheet);
    ComObject criteria_range = default_sheet(app(), number).get("Range", {criteria});
    ComObject database_range = default_sheet(app(), number).get("Range", {database});
    return worksheet_function(app(), "DSum", {database_range, field, criteria_range});
}

double ExcelSheet::visible_sum(Opt<int> sheet, const Text& range) {
    return subtotal(app(), kSubtotalSum, sheet, range);
}

double ExcelSheet::visible_max(Opt<int> sheet, const Text& range) {
    return subtotal(app(), kSubtotalMax, sheet, range);
}

double ExcelSheet::visible_min(Opt<int> sheet, const Text& range) {
    return subtotal(app(), kSubtotalMin, sheet, range);
}

int ExcelSheet::visible_count(const Text& range) {
    ComObject block = app().get("Range", {range});
    // SUBTOTAL 103 counts the range's non-empty cells with hidden rows left out; the double result
    // is turned into an int.
    return to_int(worksheet_function(app(), "SUBTOTAL", {kSubtotalCount, block}));
}

// The row's height is read through its column-A cell: row 7 reads Range("A7").RowHeight on the
// active sheet.
double ExcelSheet::row_height(int row) { return app().get("Range", {"A" + to_text(row)}).get_number("RowHeight"); }

// A column below 1 yields an empty holder, so the read fails instead of reaching another column.
double ExcelSheet::column_width(int column) { return column_cell(app(), column).get_number("ColumnWidth"); }

bool ExcelSheet::set_row_height(int row, double height) {
    return app().get("Range", {"A" + to_text(row)}).put("RowHeight", {height});
}

bool ExcelSheet::set_column_width(int column, double width) {
    return column_cell(app(), column).put("ColumnWidth", {width});
}

void ExcelSheet::set_wrap_text(Opt<int> sheet, const Text& range, bool wrap) {
    // Shrink-to-fit is cleared on every call before wrapping is set, so a call with wrap false
    // also turns shrink-to-fit off.
    worksheet(app(), sheet, "worksheets", "item").get("range", {range}).put("ShrinkToFit", {false});
    worksheet(app(), sheet, "worksheets", "item").get("range", {range}).put("WrapText", {wrap});
}

void ExcelSheet::set_alignment(Opt<int> sheet, const Text& range, Opt<int> horizontal, Opt<int> vertical) {
    // Both codes are mapped and checked before any write, so a bad vertical code stops a valid
    // horizontal one as well.
    int across = horizontal_alignment(horizontal.value);
    int down = vertical_alignment(vertical.value);
    // A nonzero code that maps to 0 lies outside 1 to 3, such as horizontal 4; the error text is
    // set and nothing on the sheet changes.
    if ((horizontal.value != 0 && across == 0) || (vertical.value != 0 && down == 0)) {
        set_com_last_error_text("set_alignment: 对齐代码只能是 0 到 3");
        return;
    }
    // Code 0 leaves that direction as it was.
    if (across != 0) {
        worksheet(app(), sheet, "worksheets", "item").get("Range", {range}).put("HorizontalAlignment", {across});
    }
    if (down != 0) {
        worksheet(app(), sheet, "worksheets", "item").get("Range", {range}).put("VerticalAlignment", {down});
    }
}

void ExcelSheet::small_scroll(Opt<int> down, Opt<int> up, Opt<int> right, Opt<int> left) {
    // The four counts are passed as held, omitted ones included.
    app().get("ActiveWindow").call("SmallScroll", {down.value, up.value, right.value, left.value});
}

Text ExcelSheet::special_cells_address(const Text& range, int type) {
    // SpecialCells picks the cells of the given type within the range, and the address of that
    // selection is returned.
    return address_of(app().get("Range", {range}).call("SpecialCells", {type}));
}

}  // namespace excel
