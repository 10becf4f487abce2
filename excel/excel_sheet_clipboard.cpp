// Selecting, cutting, copying and pasting, inserting cells, and hiding whole
// rows and columns.
#include "excel/chain.h"
#include "excel/constants.h"
#include "excel/excel_sheet.h"

namespace excel {

namespace {

// What Excel took: no call since the last one failed.
bool all_taken() { return com_last_error_text().empty(); }

// Cut or Copy of a range straight into a range, maybe of another sheet; the
// destination is read first.
bool move_range(const ComObject& app, const char* how, const Opt<int>& sheet, const Text& range,
                const Opt<int>& target_sheet, const Text& target) {
    // The destination range is fetched as a Variant before the source chain is built, so it can be
    // passed as the single argument of Cut or Copy. The destination can sit on a different sheet
    // from the source.
    Variant destination = worksheet(app, target_sheet).get_variant("Range", {target});
    worksheet(app, sheet).get("Range", {range}).call(how, {destination});
    // The result rests only on the error text left after the whole chain, so a failure at the
    // sheet, at either range or at the Cut or Copy itself returns false.
    return all_taken();
}

}  // namespace

// Every cell of the sheet is selected through its Cells. This selection is what copy_selection
// later copies.
bool ExcelSheet::select_all_cells(Opt<int> sheet) {
    worksheet(app(), sheet).call("Cells").call("Select");
    return all_taken();
}

// Only the rows of UsedRange are selected, so empty rows above or below the data stay out.
bool ExcelSheet::select_used_rows(Opt<int> sheet) {
    worksheet(app(), sheet).get("UsedRange").get("Rows").call("Select");
    return all_taken();
}

// SelectAll acts on the sheet's Shapes collection, so cells are not selected.
bool ExcelSheet::select_all_shapes(Opt<int> sheet) {
    worksheet(app(), sheet).get("Shapes").call("SelectAll");
    return all_taken();
}

// CutCopyMode is written through the object that the app's Application property returns.
bool ExcelSheet::copy_mode_on() {
    app().get("Application").put("CutCopyMode", {true});
    return all_taken();
}

// Excel's DataEntryMode value is returned as a plain int, with no mapping of its constants.
int ExcelSheet::data_entry_mode() { return app().get("Application").get_int("DataEntryMode"); }

// With no destination argument, Cut leaves the range marked on the clipboard for a later paste_to
// or paste_special.
bool ExcelSheet::cut_range(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet).get("Range", {range}).call("Cut");
    return all_taken();
}

bool ExcelSheet::cut_range_to(Opt<int> sheet, const Text& range, Opt<int> target_sheet, const Text& target) {
    return move_range(app(), "Cut", sheet, range, target_sheet, target);
}

// Exactly one form must be given: a range alone, or a row and a column together with no range. Any
// other mix, such as a range with a row, returns false before Excel is asked. The shift defaults
// to xlShiftDown.
bool ExcelSheet::insert_cells(Opt<int> sheet, Opt<Text> range, Opt<int> row, Opt<int> column, Opt<int> shift) {
    bool cell_form = !range.given && row.given && column.given;
    bool range_form = range.given && !row.given && !column.given;
    if (!cell_form && !range_form) return false;
    ComObject ws = worksheet(app(), sheet, "worksheets", "item");
    ComObject target =
        cell_form ? ws.get("cells").get("item", {row.value, column.value}) : ws.get("Range", {range.value});
    // The sheet object is released once the target has been taken from it, since only the target
    // is used for Insert.
    ws.release();
    // The result is what Insert itself returns as a bool, not the error-text check the other
    // methods use.
    return target.call_bool("Insert", {shift.value_or(xlShiftDown)});
}

// Whatever the application has selected is copied, whether it was chosen by an earlier select call
// or by hand.
bool ExcelSheet::copy_selection() {
    app().get("Selection").call("Copy");
    return all_taken();
}

// The appearance defaults to xlScreen and the format to xlPicture. The picture goes to the
// clipboard, not to a range.
bool ExcelSheet::copy_picture(Opt<int> sheet, const Text& range, Opt<int> appearance, Opt<int> format) {
    worksheet(app(), sheet)
        .get("Range", {range})
        .call("CopyPicture", {appearance.value_or(xlScreen), format.value_or(xlPicture)});
    return all_taken();
}

bool ExcelSheet::copy_range(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet).get("Range", {range}).call("Copy");
    return all_taken();
}

bool ExcelSheet::copy_range_to(Opt<int> sheet, const Text& range, Opt<int> target_sheet, const Text& target) {
    return move_range(app(), "Copy", sheet, range, target_sheet, target);
}

// The paste always lands on the active sheet, whatever sheet the data was copied from. The place
// is read as a Variant and handed to the sheet's paste.
bool ExcelSheet::paste_to(const Text& range) {
    ComObject ws = app().get("activesheet");
    Variant place = ws.get_variant("range", {range});
    ws.call("paste", {place});
    return all_taken();
}

// Without a call the last-error text would be an earlier call's: fit
// neither form, it is false.
bool ExcelSheet::paste_special(Opt<int> sheet, Opt<int> row, Opt<int> column, Opt<Text> range, Opt<int> paste,
                               Opt<int> operation) {
    // The sheet number is settled once and used by whichever form is chosen below.
    int number = sheet_or_active(app(), sheet);
    bool range_form = !row.given && !column.given && range.given;
    bool cell_form = row.given && column.given && !range.given;
    if (!range_form && !cell_form) return false;
    ComObject target = range_form ? default_sheet(app(), number).get("Range", {range.value})
                                  : default_sheet(app(), number).get("cells").get("item", {row.value, column.value});
    // Without arguments only values are pasted (xlPasteValues), with no arithmetic on the cells
    // underneath (xlPasteSpecialOperationNone).
    target.call("PasteSpecial", {paste.value_or(xlPasteValues), operation.value_or(xlPasteSpecialOperationNone)});
    return all_taken();
}

// Hidden defaults to true, so calling with only a range hides those rows. Unhiding needs false or
// unhide_rows.
void ExcelSheet::set_rows_hidden(Opt<int> sheet, const Text& range, Opt<bool> hidden) {
    worksheet(app(), sheet, "worksheets", "item")
        .get("Range", {range})
        .call("EntireRow")
        .put("Hidden", {hidden.value_or(true)});
}

// Every column that the range touches is hidden whole; for example, "B2:C3" hides columns B and C.
void ExcelSheet::set_columns_hidden(Opt<int> sheet, const Text& range, Opt<bool> hidden) {
    worksheet(app(), sheet, "worksheets", "item")
        .get("Range", {range})
        .call("EntireColumn")
        .put("Hidden", {hidden.value_or(true)});
}

void ExcelSheet::unhide_rows(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet, "worksheets", "item").get("Range", {range}).get("EntireRow").put("Hidden", {false});
}

void ExcelSheet::unhide_columns(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet, "worksheets", "item").get("Range", {range}).get("EntireColumn").put("Hidden", {false});
}

// A row's hidden state is read through the cell in column 1 of that row, since EntireRow gives the
// same answer from any cell of the row.
bool ExcelSheet::is_row_hidden(Opt<int> sheet, int row) {
    return worksheet(app(), sheet, "worksheets", "item")
        .get("cells")
        .get("item", {row, 1})
        .get("EntireRow")
        .get_bool("Hidden");
}

// A column's state is read through the cell in row 1, and the sheet is looked up without the extra
// names that is_row_hidden passes.
bool ExcelSheet::is_column_hidden(Opt<int> sheet, int column) {
    return worksheet(app(), sheet).get("cells").get("item", {1, column}).get("EntireColumn").get_bool("Hidden");
}

}  // namespace excel
