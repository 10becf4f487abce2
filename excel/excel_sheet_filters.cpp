// Filters, sorting, merging, replacing, autofit and number formats.
#include "excel/chain.h"
#include "excel/constants.h"
#include "excel/excel_sheet.h"

namespace excel {

namespace {

// The level of a (level, value) pair of a value filter: 2 matches whole days.
constexpr int kDateLevelDay = 2;

}  // namespace

// The action defaults to xlFilterInPlace, and the criteria range is passed as a range object.
void ExcelSheet::advanced_filter(Opt<int> sheet, const Text& range, Opt<int> action, const Text& criteria_range,
                                 Opt<Text> copy_to, Opt<bool> unique) {
    ComObject target = default_sheet(app(), sheet);
    // Unfilled, the copy-to argument is the integer 0, not a missing one;
    // a target is taken only when copying was asked for.
    Variant copy_range(0);
    // A copy target is taken only when the action is given and equals xlFilterCopy and copy_to is
    // given. For example, xlFilterCopy without copy_to keeps the 0.
    if (action.given && copy_to.given && action.value == xlFilterCopy)
        copy_range = Variant(target.get("Range", {copy_to.value}));
    ComObject criteria = target.get("Range", {criteria_range});
    target.get("Range", {range})
        .call("AdvancedFilter", {action.value_or(xlFilterInPlace), criteria, copy_range, unique.value});
}

// The row of AutoFilter arguments that the given criteria name; the
// operator goes as passed where a second value follows it.
void ExcelSheet::auto_filter(Opt<int> sheet, const Text& range, int field, Opt<int> criteria_number,
                             Opt<std::vector<Text>> criteria_list, Opt<Text> criteria1, Opt<int> filter_operator,
                             Opt<Text> criteria2) {
    // The sheet number is resolved before any argument check, and the same number is used for the
    // final call.
    int number = sheet_or_active(app(), sheet);
    Variant list;
    if (criteria_list.given) list = Variant::list(criteria_list.value);
    Args args;
    bool number_given = criteria_number.given, list_given = criteria_list.given;
    // The branches match the given arguments in order. For example, criteria1 "A" alone gives
    // {field, "A"}, while "A" with an operator and criteria2 "B" gives {field, "A", operator,
    // "B"}. Mixes such as a number together with a list fall through to return without filtering.
    if (!number_given && !list_given && criteria1.given && !criteria2.given && !filter_operator.given)
        args = {field, criteria1.value};
    else if (!number_given && !list_given && criteria1.given && !criteria2.given)
        args = {field, criteria1.value, filter_operator.value};
    else if (!number_given && !list_given && criteria1.given)
        args = {field, criteria1.value, filter_operator.value, criteria2.value};
    else if (!number_given && list_given && !criteria1.given && !criteria2.given)
        args = {field, list, filter_operator.value};
    else if (number_given && !list_given && !criteria1.given && !criteria2.given)
        args = {field, criteria_number.value, filter_operator.value};
    else return;
    // AutoFilter is called on the range of the resolved sheet with whichever argument row was
    // chosen above.
    default_sheet(app(), number).get("Range", {range}).call("AutoFilter", args);
}

// AutoFilter is turned on at the range, or at A1 when none is given, only while AutoFilterMode is
// off. The mode is read again afterwards, so true means filtering is now on.
bool ExcelSheet::ensure_auto_filter(Opt<int> sheet, Opt<Text> range) {
    ComObject target = default_sheet(app(), sheet);
    if (!target.get_bool("AutoFilterMode")) target.get("Range", {range.value_or("A1")}).call("AutoFilter");
    return target.get_bool("AutoFilterMode");
}

// The mode is read again after the removal, so false means success here, the opposite sense of
// ensure_auto_filter.
bool ExcelSheet::remove_auto_filter(Opt<int> sheet) {
    ComObject target = default_sheet(app(), sheet);
    if (target.get_bool("AutoFilterMode")) target.put("AutoFilterMode", {false});
    return target.get_bool("AutoFilterMode");
}

int ExcelSheet::filter_count(Opt<int> sheet) {
    return default_sheet(app(), sheet).get("AutoFilter").get("Filters").get_int("Count");
}

// The field is an index into the Filters collection of the sheet's AutoFilter, counted from 1 at
// the first column of the filtered range.
int ExcelSheet::filter_criteria_count(Opt<int> sheet, int field) {
    return default_sheet(app(), sheet).get("AutoFilter").get("Filters").get("Item", {field}).get_int("Count");
}

bool ExcelSheet::auto_filter_mode(Opt<int> sheet) { return default_sheet(app(), sheet).get_bool("AutoFilterMode"); }

// On is true while the field has a criterion applied.
bool ExcelSheet::filter_is_on(Opt<int> sheet, int field) {
    return default_sheet(app(), sheet).get("AutoFilter").get("Filters").get("Item", {field}).get_bool("On");
}

// AutoFilter given only the field clears that field's criterion and leaves the other fields
// filtered.
void ExcelSheet::clear_filter_field(Opt<int> sheet, const Text& range, int field) {
    default_sheet(app(), sheet).get("Range", {range}).call("AutoFilter", {field});
}

// ShowAllData is called directly on the sheet object.
void ExcelSheet::show_all_data(Opt<int> sheet) { default_sheet(app(), sheet).call("ShowAllData"); }

// The earlier keys are cleared, so the sort is by this key alone, and the
// whole filtered range is sorted with it: sorting the key column alone would
// separate each row's cells from the rest of the row.
void ExcelSheet::sort_auto_filter(Opt<int> sheet, const Text& key_range, Opt<int> sort_on, Opt<int> order) {
    ComObject target = default_sheet(app(), sheet);
    ComObject key = target.get("Range", {key_range});
    // The Sort object of the AutoFilter is used rather than the sheet's own Sort, so its range can
    // be set to the filtered range.
    ComObject sort = target.get("AutoFilter").get("Sort");
    ComObject fields = sort.get("SortFields");
    fields.call("Clear");
    fields.call("Add", {key, sort_on.value_or(xlSortOnValues), order.value_or(xlAscending)});
    sort.call("SetRange", {target.get("AutoFilter").get("Range")});
    // The header setting xlYes keeps the first row of the filter range, its heading row, out of
    // the sort.
    sort.put("Header", {xlYes});
    sort.put("MatchCase", {false});
    // xlPinYin orders Chinese text by pronunciation rather than by stroke count.
    sort.put("SortMethod", {xlPinYin});
    sort.put("Orientation", {xlTopToBottom});
    // Apply comes last, because every setting above must be in place when the sort runs.
    sort.call("Apply");
}

Text ExcelSheet::auto_filter_address(Opt<int> sheet) {
    return address_of(default_sheet(app(), sheet).get("AutoFilter").get("Range"));
}

// Excel writes a value criterion as "=value": the "=" goes, nothing else,
// so a double-byte character is never cut and an empty criterion stays empty.
int ExcelSheet::filter_criteria(Opt<int> sheet, int field, std::vector<Text>& values) {
    ComObject filter = default_sheet(app(), sheet).get("AutoFilter").get("Filters").get("Item", {field});
    values.clear();
    // A field with no criterion returns 0 and leaves values empty.
    if (!filter.get_bool("On")) return 0;
    Variant criteria = filter.get_variant("Criteria1");
    // The returned count is Excel's Count for the filter, not the number of strings pushed into
    // values.
    int count = filter.get_int("Count");
    for (const Variant& criterion : criteria.elements()) {
        Text text = criterion.text();
        // For example, "=North" becomes "North", and "<>5" is kept as it is because only a leading
        // "=" is removed.
        if (!text.empty() && text.front() == '=') text.erase(0, 1);
        values.push_back(text);
    }
    return count;
}

void ExcelSheet::filter_by_values(Opt<int> sheet, const Text& range, int field, Opt<std::vector<Text>> values,
                                  Opt<int> level, Opt<int> dynamic) {
    int number = sheet_or_active(app(), sheet);
    // Exactly one of values and dynamic must be given; when both or neither are given, the method
    // returns without filtering.
    if (values.given == dynamic.given) return;
    ComObject target = default_sheet(app(), number).get("Range", {range});
    if (dynamic.given) {
        // The dynamic constant goes as Criteria1, with the operator xlFilterDynamic.
        target.call("AutoFilter", {field, dynamic.value, xlFilterDynamic});
        return;
    }
    // Criteria2 takes (level, value) pairs: the level of the date grouping, then the value.
    std::vector<Variant> pairs;
    for (const Text& value : values.value) {
        // For example, values {"A", "B"} with no level given build the list {2, "A", 2, "B"}.
        pairs.emplace_back(level.value_or(kDateLevelDay));
        pairs.emplace_back(value);
    }
    // Criteria1 is passed as kMissing, so the pair list alone, given as Criteria2, picks the rows.
    target.call("AutoFilter", {field, kMissing, xlFilterValues, Variant::list(pairs)});
}

void ExcelSheet::merge_cells(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet).get("Range", {range}).call("Merge");
}

void ExcelSheet::unmerge_cells(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet).get("Range", {range}).call("UnMerge");
}

// A partly merged range answers Null: not merged, and no failure.
bool ExcelSheet::is_merged(Opt<int> sheet, Opt<int> row, Opt<int> column, Opt<Text> range) {
    bool cell_form = row.given && column.given && !range.given;
    bool range_form = !row.given && !column.given && range.given;
    if (!cell_form && !range_form) return false;
    ComObject target = worksheet(app(), sheet);
    Variant merged = cell_form ? target.get("cells").get("item", {row.value, column.value}).get_variant("MergeCells")
                               : target.get("Range", {range.value}).get_variant("MergeCells");
    // In the cell form, a cell anywhere inside a merged area reads true.
    return merged.to_bool();
}

// A cell outside any merged area has itself as its MergeArea, so the count is 1.
int ExcelSheet::merge_area_count(Opt<int> sheet, int row, int column) {
    return worksheet(app(), sheet).get("cells").get("item", {row, column}).get("MergeArea").get_int("Count");
}

Text ExcelSheet::merge_area_address(Opt<int> sheet, int row, int column) {
    return address_of(worksheet(app(), sheet).get("cells").get("item", {row, column}).get("MergeArea"));
}

// The look_at setting defaults to xlPart, so the text is also matched inside longer cell text. The
// search order defaults to xlByRows, and the result is what Replace returns.
bool ExcelSheet::replace(Opt<int> sheet, const Text& range, const Text& what, const Text& replacement, Opt<int> look_at,
                         Opt<int> search_order, Opt<bool> match_case) {
    return default_sheet(app(), sheet)
        .get("Range", {range})
        .call_bool("Replace",
                   {what, replacement, look_at.value_or(xlPart), search_order.value_or(xlByRows), match_case.value});
}

// Only the active sheet is used here, because there is no sheet argument.
void ExcelSheet::autofit_columns(const Text& range) {
    app().get("ActiveSheet").get("Range", {range}).get("Columns").call("AutoFit");
}

void ExcelSheet::autofit_rows(const Text& range) {
    app().get("ActiveSheet").get("Range", {range}).get("Rows").call("AutoFit");
}

// The format is read through the app object's Range, as a NumberFormatLocal string written in the
// user's locale.
Text ExcelSheet::number_format(const Text& range) { return app().get("Range", {range}).get_text("NumberFormatLocal"); }

bool ExcelSheet::set_number_format(const Text& range, const Text& format) {
    return app().get("Range", {range}).put("NumberFormatLocal", {format});
}

void ExcelSheet::copy_number_format(const Text& source, const Text& target) {
    // Only the number format text is carried over from the source; values and other formatting
    // stay as they are.
    ComObject to = app().get("Range", {target});
    to.put("NumberFormatLocal", {app().get("Range", {source}).get_text("NumberFormatLocal")});
}

// The comparison is a cell whose contents each column is checked against. The address of the
// differing cells is returned.
Text ExcelSheet::column_differences(Opt<int> sheet, const Text& range, const Text& comparison) {
    Variant compared = worksheet(app(), sheet).get_variant("Range", {comparison});
    return address_of(worksheet(app(), sheet).get("Range", {range}).call("ColumnDifferences", {compared}));
}

Text ExcelSheet::row_differences(Opt<int> sheet, const Text& range, const Text& comparison) {
    Variant compared = worksheet(app(), sheet).get_variant("Range", {comparison});
    return address_of(worksheet(app(), sheet).get("Range", {range}).call("RowDifferences", {compared}));
}

}  // namespace excel
