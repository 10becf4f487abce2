// Cell values, texts and formulas.
#include "excel/chain.h"
#include "excel/excel_sheet.h"
#include "platform/dialogs.h"

namespace excel {

namespace {

// Every value of v as text, down each column: an array's elements, or v itself.
void append_values(const Variant& v, std::vector<Text>& values) {
    // A one-cell read gives a plain value and lands as one entry; an array with no elements also
    // falls through to v.text(), so each call adds at least one entry.
    if (v.is_array()) {
        std::vector<Variant> elements = v.elements();
        if (!elements.empty()) {
            for (const Variant& element : elements) values.push_back(element.text());
            return;
        }
    }
    values.push_back(v.text());
}

// One cell, or one range, of a sheet; the other combinations name nothing.
enum class Target { cell, range, none };

// Only row and column with no address names a cell, and only an address names a range; row, column
// and address all given, or just a row, give none.
Target target_of(const Opt<int>& row, const Opt<int>& column, const Opt<Text>& address) {
    if (row.given && column.given && !address.given) return Target::cell;
    if (!row.given && !column.given && address.given) return Target::range;
    return Target::none;
}

// Anything but cell is read as a range from address.value, so callers must rule out none first, as
// both callers here do.
ComObject cell_or_range(const ComObject& sheet, Target target, const Opt<int>& row, const Opt<int>& column,
                        const Opt<Text>& address) {
    if (target == Target::cell) return sheet.get("cells").get("item", {row.value, column.value});
    return sheet.get("Range", {address.value});
}

// The value of `from`, whether the read succeeded: a value that could not
// be read is not written back, since an empty value would erase the cells.
bool read_value(const ComObject& from, Variant& value) {
    // get_variant records its outcome in the thread's last-error text, so an empty text means this
    // read succeeded; a null `from`, left by a failed lookup earlier in the chain, fails here too.
    // Nothing may run between the read and the check.
    value = from.get_variant("Value");
    return com_last_error_text().empty();
}

}  // namespace

Text ExcelSheet::worksheet_index(Opt<int> sheet, const Text& range, int row, int column) {
    Variant block(default_sheet(app(), sheet).get("Range", {range}));
    // A cell error returned by Index reads as its shown text, such as "#N/A"; a failed call gives
    // empty text.
    return app().get("Application").get("WorksheetFunction").call_text("Index", {block, row, column});
}

Text ExcelSheet::cell_value(Opt<int> sheet, Opt<int> row, Opt<int> column, Opt<Text> address) {
    int number = sheet_or_active(app(), sheet);
    Target target = target_of(row, column, address);
    if (target == Target::none) return {};
    // A range of more than one cell gives an array Value, which does not convert to text: the
    // result is empty and the last-error text is set.
    return cell_or_range(default_sheet(app(), number), target, row, column, address).get_text("Value");
}

bool ExcelSheet::set_cell_value(Opt<int> sheet, Opt<int> row, Opt<int> column, Opt<Text> address, const Text& value) {
    int number = sheet_or_active(app(), sheet);
    Target target = target_of(row, column, address);
    if (target == Target::none) return false;
    // A range address writes the same text into each of its cells; the result is put's success.
    return cell_or_range(default_sheet(app(), number), target, row, column, address).put("Value", {value});
}

void ExcelSheet::range_values(Opt<int> sheet, Opt<int> row1, Opt<int> column1, Opt<int> row2, Opt<int> column2,
                              Opt<Text> range, std::vector<Text>& values) {
    int number = sheet_or_active(app(), sheet);
    // Cleared first, so an invalid combination returns an empty list.
    values.clear();
    // Either all four corners and no range, or a range and no corner at all; any mix returns with
    // values empty.
    bool corners = row1.given && column1.given && row2.given && column2.given;
    bool no_corner = !row1.given && !column1.given && !row2.given && !column2.given;
    Variant v;
    if (no_corner && range.given) {
        v = default_sheet(app(), number).get("Range", {range.value}).get_variant("Value");
    } else if (corners && !range.given) {
        Text first = address_of(default_sheet(app(), number).get("cells").get("item", {row1.value, column1.value}));
        Text last = address_of(default_sheet(app(), number).get("cells").get("item", {row2.value, column2.value}));
        v = default_sheet(app(), number).get("Range", {first, last}).get_variant("Value");
    } else {
        return;
    }
    append_values(v, values);
}

// Unlike range_values, values is not cleared: the selection's values are added after what it
// already holds.
void ExcelSheet::selection_values(std::vector<Text>& values) {
    append_values(app().get("Selection").get_variant("Value"), values);
}

bool ExcelSheet::special_cells_values(const Text& range, int type, std::vector<Text>& values) {
    // Application.Range works on the active sheet; the SpecialCells result can hold several areas,
    // written as comma-separated addresses.
    Text areas = address_of(app().get("Range", {range}).call("SpecialCells", {type}));
    // An empty address returns false with values left as they were.
    if (areas.empty()) return false;
    // Each area is read on its own from the active sheet and appended in turn.
    for (const Text& area : split_text(areas, ","))
        append_values(app().get("ActiveWorkbook").get("Activesheet").get("Range", {area}).get_variant("Value"), values);
    return true;
}

Text ExcelSheet::selection_as_text(Opt<int> form) {
    // Form 1 is the shown text, 2 the value, 3 the formula; omitted means 1, and anything outside
    // 1 to 3 shows a message and returns empty text.
    int chosen = form.value_or(1);
    if (chosen < 1 || chosen > 3) {
        message_box("数据形式值不能大于3小于1！", 0);
        return {};
    }
    ComObject selection = app().get("Selection");
    int rows = selection.get("Rows").get_int("Count");
    int columns = selection.get("Columns").get_int("Count");
    Text result;
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) {
            // The selection's default member with (i, j) gives the cell at row i, column j counted
            // from the selection's top-left cell.
            ComObject cell = selection.get_variant("_Default", {i, j}).object();
            // All three are read whatever the form.
            Text shown = cell.get_text("text");
            Text value = cell.get_text("Value");
            Text formula = cell.get_text("Formula");
            if (j > 1) result += ",";
            result += chosen == 1 ? shown : chosen == 2 ? value : formula;
        }
        // Every row ends with CR LF, the last one included: a 2 by 2 selection holding 1, 2 / 3, 4
        // with form 2 gives "1,2\r\n3,4\r\n".
        result += "\r\n";
    }
    return result;
}

// Indexes from 1 within the range: Excel counts 0 or less back from the
// range's first cell, which reaches cells outside it.
Text ExcelSheet::range_item_text(Opt<int> sheet, const Text& range, int row, int column) {
    if (row < 1 || column < 1) return {};
    ComObject block = worksheet(app(), sheet).get("Range", {range});
    // Indexes past the range's size are refused too: for "B2:C3" only rows and columns 1 and 2
    // pass, and row 3 returns empty text.
    if (row > block.get("Rows").get_int("Count") || column > block.get("Columns").get_int("Count")) return {};
    return block.get_variant("_Default", {row, column}).text();
}

bool ExcelSheet::set_range_item(Opt<int> sheet, const Text& range, int row, int column, const Text& value) {
    if (row < 1 || column < 1) return false;
    ComObject block = worksheet(app(), sheet).get("Range", {range});
    if (row > block.get("Rows").get_int("Count") || column > block.get("Columns").get_int("Count")) return false;
    // The value goes last, so invoke names it as the property-put argument and row and column act
    // as indexes.
    return block.put("_Default", {row, column, value});
}

int ExcelSheet::range_row_count(const Text& range) { return app().get("Range", {range}).get("Rows").get_int("Count"); }

int ExcelSheet::range_column_count(const Text& range) {
    return app().get("Range", {range}).get("Columns").get_int("Count");
}

void ExcelSheet::set_active_cell_value(const Text& value) {
    app().get("ActiveWindow").get("ActiveCell").put("Value", {value});
}

Text ExcelSheet::active_cell_value() { return app().get("ActiveWindow").get("ActiveCell").get_text("Value"); }

bool ExcelSheet::toggle_display_formulas() {
    ComObject window = app().get("ActiveWindow");
    // Returns the state before the toggle: true means formulas were shown and are now hidden.
    bool shown = window.get_bool("DisplayFormulas");
    window.put("DisplayFormulas", {!shown});
    return shown;
}

bool ExcelSheet::set_formula(const Text& range, const Text& formula) {
    return app().get("Range", {range}).put("Formula", {formula});
}

void ExcelSheet::set_formula_array(const Text& range, const Text& formula) {
    app().get("Range", {range}).put("FormulaArray", {formula});
}

Text ExcelSheet::cell_formula(int row, int column) {
    // Application.cells is the active sheet's cells; row and column are used as given, with no
    // bounds check.
    return app().get("cells").get("item", {row, column}).get_text("Formula");
}

void ExcelSheet::used_range_to_values() {
    Variant values;
    // Writing the read Value back replaces every formula in the used range with its result; a
    // failed read writes nothing.
    if (!read_value(app().get("ActiveSheet").get("UsedRange"), values)) return;
    app().get("ActiveSheet").get("UsedRange").put("Value", {values});
}

void ExcelSheet::range_to_values(Opt<int> sheet, const Text& range) {
    int number = sheet_or_active(app(), sheet);
    Variant values;
    if (!read_value(default_sheet(app(), number).get("Range", {range}), values)) return;
    default_sheet(app(), number).get("Range", {range}).put("Value", {values});
}

// Each formula cell gets its value back unchanged, as range_to_values writes
// it: its text would be typed in anew ("=..." a live formula again, "00123"
// the number 123).
void ExcelSheet::selection_formulas_to_values() {
    int rows = app().get("Selection").get("Rows").get_int("Count");
    int columns = app().get("Selection").get("Columns").get_int("Count");
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) {
            ComObject cell = app().get("Selection").get_variant("_Default", {i, j}).object();
            // Cells without a formula are skipped, so constants stay as they were typed.
            if (!cell.get_variant("HasFormula").to_bool()) continue;
            Variant value;
            // The cell is fetched again for the read, and the write goes through the selection's
            // default member with the value last.
            if (!read_value(app().get("Selection").get_variant("_Default", {i, j}).object(), value)) continue;
            app().get("Selection").put("_Default", {i, j, value});
        }
    }
}

// Null (a range partly of each kind) counts as no.
bool ExcelSheet::cell_has_array(int row, int column) {
    return app().get("cells").get("item", {row, column}).get_variant("HasArray").to_bool();
}

bool ExcelSheet::cell_has_formula(int row, int column) {
    return app().get("cells").get("item", {row, column}).get_variant("HasFormula").to_bool();
}

}  // namespace excel
