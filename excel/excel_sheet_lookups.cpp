// Lookups, address builders, formula builders and counting: Excel's
// worksheet functions do the work.
#include "excel/chain.h"
#include "excel/excel_sheet.h"

namespace excel {

namespace {

const char kLookupTemplate[] = "=IFERROR(VLOOKUP(%s,%s,1,0),%s) ";
const char kDateTemplate[] = "=IF(DATEDIF(\"%s\",%s,\"%s\")>=1,IF(DATEDIF(\"%s\",%s,\"%s\")<0,\"%s\",\"\"),\"\")";

// A text inside a formula's quoted literal: its own double quotes doubled,
// so it can neither end the literal nor add to the formula.
Text quoted_literal(const Text& text) { return replace_subtext(text, "\"", "\"\""); }

// The formula into the whole target; only when Excel took it are the
// results frozen, so a refused formula leaves the target's own formulas be.
bool write_and_freeze(const ComObject& target, const Text& formula) {
    if (!target.put("Formula", {formula})) return false;
    Variant values = target.get_variant("Value");
    target.put("Value", {values});
    return true;
}

}  // namespace

Text ExcelSheet::vlookup(Opt<int> sheet, const Variant& value, const Text& table, int column_index,
                         Opt<bool> approximate) {
    Variant range = default_sheet(app(), sheet).get("Range", {table});
    return worksheet_function(app()).call_text("VLookup", {value, range, column_index, approximate.value_or(false)});
}

int ExcelSheet::match(Opt<int> sheet, const Text& range, const Variant& value, Opt<int> match_type) {
    Variant within = default_sheet(app(), sheet).get("Range", {range});
    return worksheet_function(app()).call_int("Match", {value, within, match_type.value_or(0)});
}

Text ExcelSheet::resize_address(const Text& range, Opt<int> rows, Opt<int> columns) {
    if (!rows.given && !columns.given) return range;
    return address_of(app().get("Range", {range}).get("Resize", {rows.value_or(1), columns.value_or(1)}));
}

Text ExcelSheet::offset_resize_address(const Text& range, int row_offset, Opt<int> rows, Opt<int> columns) {
    return address_of(
        app().get("Range", {range}).get("Offset", {row_offset}).get("Resize", {rows.value_or(1), columns.value_or(1)}));
}

int ExcelSheet::find_in_cell(Opt<int> sheet, const Text& text, int row, int column) {
    Text value = default_sheet(app(), sheet).get("cells").get("item", {row, column}).get_text("Value");
    return worksheet_function(app()).call_int("Find", {text, value});
}

void ExcelSheet::set_lookup_formula(Opt<int> sheet, const Text& target, const Text& table, const Text& lookup) {
    Text table_address = address_of(app().get("Range", {table}), true, false);
    Text lookup_address = address_of(app().get("Range", {lookup}));
    Text formula = format_text(kLookupTemplate, {lookup_address, table_address, "\"\""});
    write_and_freeze(default_sheet(app(), sheet).get("Range", {target}), formula);
}

bool ExcelSheet::set_datedif_formula(Opt<int> sheet, const Text& target, const Text& date1, const Text& date2,
                                     const Text& cell, Opt<Text> label, Opt<Text> unit) {
    // One cell reference, not a range or a list.
    if (find_text(cell, ":") > 0 || find_text(cell, ",") > 0) return false;
    Text u = quoted_literal(unit.value_or("D"));
    Text formula = format_text(kDateTemplate, {quoted_literal(date1), cell, u, quoted_literal(date2), cell, u,
                                               quoted_literal(label.value_or("可以删除"))});
    return write_and_freeze(default_sheet(app(), sheet).get("Range", {target}), formula);
}

int ExcelSheet::count_if(Opt<int> sheet, const Text& range, const Text& criteria) {
    ComObject within = worksheet(app(), sheet).get("Range", {range});
    return worksheet_function(app()).call_int("CountIf", {within, criteria});
}

int ExcelSheet::count_ifs(Opt<bool> per_group_sheets, Opt<int> sheet1, Opt<Text> range1, Opt<Text> criteria1,
                          Opt<int> sheet2, Opt<Text> range2, Opt<Text> criteria2, Opt<int> sheet3, Opt<Text> range3,
                          Opt<Text> criteria3, Opt<int> sheet4, Opt<Text> range4, Opt<Text> criteria4, Opt<int> sheet5,
                          Opt<Text> range5, Opt<Text> criteria5, Opt<int> sheet6, Opt<Text> range6,
                          Opt<Text> criteria6) {
    const Opt<int>* sheets[] = {&sheet1, &sheet2, &sheet3, &sheet4, &sheet5, &sheet6};
    const Opt<Text>* ranges[] = {&range1, &range2, &range3, &range4, &range5, &range6};
    const Opt<Text>* criteria[] = {&criteria1, &criteria2, &criteria3, &criteria4, &criteria5, &criteria6};
    // The given criteria must be a leading run.
    int n = 0;
    while (n < 6 && criteria[n]->given) ++n;
    if (n == 0) return -1;
    for (int k = n; k < 6; ++k)
        if (criteria[k]->given) return -1;
    // Each group on its own sheet (as passed, 0 when omitted), or all on the
    // active sheet, read once.
    bool own_sheets = per_group_sheets.value_or(false);
    ComObject active = own_sheets ? ComObject() : worksheet(app(), {});
    std::vector<ComObject> within;
    for (int k = 0; k < 6; ++k) {
        ComObject on = own_sheets ? worksheet(app(), sheets[k]->value) : active;
        within.push_back(on.get("Range", {ranges[k]->value}));
    }
    Args args;
    for (int k = 0; k < n; ++k) {
        if (k == 0) args.push_back(Arg(within[0]));
        else args.push_back(Arg(Variant(within[k])));
        args.push_back(Arg(criteria[k]->value));
    }
    return worksheet_function(app()).call_int("CountIfs", args);
}

}  // namespace excel
