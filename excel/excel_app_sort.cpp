// Find backwards, and sorting a block of a sheet by key cells or by column
// keys.
#include "excel/chain.h"
#include "excel/constants.h"
#include "excel/excel_app.h"

namespace excel {

namespace {

// Excel numbers a custom sort order from 2: OrderCustom 1 is the normal one.
constexpr int kNormalOrder = 1;

struct RowSpan {
    int first = 0;
    int last = 0;
};

int row_digits(std::string_view part) {
    Text digits;
    for (char c : part)
        if (c >= '0' && c <= '9') digits += c;
    return to_int(digits);
}

// The rows of a range address: $A$3:$C$9 gives 3 and 9, B:D 1 and 0, a
// single cell 1 and 0. A missing first row is row 1; a missing last row 0.
RowSpan range_rows(const Text& range) {
    RowSpan rows;
    std::vector<Text> parts = split_text(range, ":");
    if (parts.size() == 2) {
        rows.first = row_digits(parts[0]);
        rows.last = row_digits(parts[1]);
    }
    if (rows.first == 0) rows.first = 1;
    return rows;
}

// One key of a key text: its column and Excel's order for it.
struct ColumnKey {
    Text column;
    int order;
};

// "B|D:1|A:0": the column letters, then ":0" ascending or ":1" descending; a
// part without ":" or with more than one sorts ascending. A given order holds
// for every key. False when a part has no column.
bool column_keys(const Text& keys, const Opt<int>& order, std::vector<ColumnKey>& out) {
    for (const Text& part : split_text(keys, "|")) {
        std::vector<Text> sub = split_text(part, ":");
        if (sub.empty() || sub[0].empty()) return false;
        int excel_order = xlAscending;
        if (order.given) excel_order = order.value + 1;
        else if (sub.size() == 2) excel_order = to_int(sub[1]) + 1;
        out.push_back({sub[0], excel_order});
    }
    return true;
}

// Excel 2007 and later sort through the sheet's Sort object, one field per
// key, key 1 first.
void sort_with_sort_object(const ComObject& ws, const ComObject& sort_obj, const Text& range,
                           const std::vector<ColumnKey>& keys, RowSpan rows, int header, bool match_case,
                           int sort_method) {
    sort_obj.get("SortFields").call("Clear");
    for (const ColumnKey& key : keys) {
        ComObject key_range =
            ws.get("Range", {key.column + to_text(rows.first) + ":" + key.column + to_text(rows.last)});
        sort_obj.get("SortFields").call("Add", {key_range, xlSortOnValues, key.order});
    }
    sort_obj.call("SetRange", {ws.get("Range", {range})});
    sort_obj.put("Orientation", {xlTopToBottom});
    sort_obj.put("Header", {header});
    sort_obj.put("MatchCase", {match_case});
    sort_obj.put("SortMethod", {sort_method});
    sort_obj.call("Apply");
}

// Earlier versions sort with Range.Sort, three keys at a time. The passes run
// from the last keys to the first, so key 1 ends up deciding most.
void sort_with_range_sort(const ComObject& ws, const Text& range, const std::vector<ColumnKey>& keys, int first_row,
                          int header, bool match_case, int sort_method) {
    int n = static_cast<int>(keys.size());
    int passes = (n + 2) / 3;
    for (int p = 1; p <= passes; ++p) {
        Args sort_keys[3] = {{kMissing, kMissing}, {kMissing, kMissing}, {kMissing, kMissing}};
        int used = 0;
        for (int position = n - 3 * p + 1; position <= n - 3 * p + 3; ++position) {
            if (position < 1) continue;
            const ColumnKey& key = keys[position - 1];
            // The key cell of the sheet being sorted: Excel refuses a key on
            // another sheet.
            sort_keys[used++] = {ws.get_variant("Range", {key.column + to_text(first_row)}), key.order};
        }
        ws.get("Range", {range})
            .call("Sort", {sort_keys[0][0], sort_keys[0][1], sort_keys[1][0], kMissing, sort_keys[1][1],
                           sort_keys[2][0], sort_keys[2][1], header, kNormalOrder, match_case, xlSortColumns,
                           sort_method, xlSortNormal, xlSortNormal, xlSortNormal});
    }
}

}  // namespace

Text ExcelApp::find_previous(const Text& after_cell, const Text& range, Opt<bool> row_absolute,
                             Opt<bool> column_absolute) {
    ComObject target = app().get("Range", {range});
    Variant after = app().get_variant("Range", {after_cell});
    ComObject hit = target.call("FindPrevious", {after});
    target.release();
    after.clear();
    return address_of(hit, row_absolute.value, column_absolute.value);
}

void ExcelApp::sort_by_keys(Opt<int> sheet, const Text& range, const Text& key1, Opt<int> order1, Opt<Text> key2,
                            Opt<int> order2, Opt<Text> key3, Opt<int> order3, Opt<std::vector<Text>> custom_list,
                            Opt<int> header, Opt<bool> match_case, Opt<int> orientation) {
    // Excel adds no list equal to one it has; only a list this call added is
    // deleted again, and an equal one it had gives the order instead.
    int custom_index = 0;
    bool added = false;
    Variant list_value;
    if (custom_list.given) {
        list_value = Variant::list(custom_list.value);
        int before = app().get("Application").get_int("CustomListCount");
        app().get("Application").call("AddCustomList", {list_value});
        custom_index = app().get("Application").get_int("CustomListCount");
        added = custom_index > before;
        if (!added) custom_index = app().get("Application").call_int("GetCustomListNum", {list_value});
    }

    // The active sheet's number counts chart sheets and Worksheets does not:
    // an omitted sheet is ActiveSheet itself.
    ComObject target = sheet.given ? worksheet(app(), sheet) : app().get("ActiveSheet");
    ComObject block = target.get("Range", {range});
    target.release();
    int custom = custom_index + 1;
    int h = header.value_or(xlYes);
    bool mc = match_case.value_or(false);
    if (!key2.given && !key3.given) {
        block.call("Sort", {key1, order1.value_or(xlAscending), kMissing, kMissing, kMissing, kMissing, kMissing, h,
                            custom, mc});
    } else if (key2.given && !key3.given) {
        block.call("Sort", {key1, order1.value_or(xlAscending), key2.value, kMissing, order2.value_or(xlAscending),
                            kMissing, kMissing, h, custom, mc});
    } else if (key2.given && key3.given) {
        block.call("Sort", {key1, order1.value_or(xlAscending), key2.value, kMissing, order2.value_or(xlAscending),
                            key3.value, order3.value_or(xlAscending), h, custom, mc, orientation.value});
    }
    block.release();

    if (added) app().get("Application").call("DeleteCustomList", {custom_index});
}

void ExcelApp::sort_multi_key(const Text& range, const Text& keys, Opt<int> sheet, Opt<int> order, Opt<int> sort_method,
                              Opt<int> header, Opt<bool> match_case) {
    std::vector<ColumnKey> columns;
    if (!column_keys(keys, order, columns)) {
        set_com_last_error_text("sort_multi_key: 排序键缺少列 \"" + keys + "\"");
        return;
    }
    int number = sheet_or_active(app(), sheet);
    ComObject ws = app().get("Sheets").get("Item", {number});
    ComObject sort_obj = ws.get("Sort");  // fails quietly before Excel 2007

    // Without row numbers the block reaches the used range's last row.
    ComObject used = ws.get("UsedRange");
    int used_rows = used.get("Rows").get_int("Count");
    int used_first = used.get_int("Row");
    used.release();
    RowSpan rows = range_rows(range);
    if (rows.last == 0) rows.last = used_first + used_rows - 1;

    int version = to_int(app().get_text("Version"));
    bool mc = match_case.value_or(false);
    int method = sort_method.value_or(xlPinYin);
    if (version >= 12) {
        sort_with_sort_object(ws, sort_obj, range, columns, rows, header.value_or(xlYes), mc, method);
    } else {
        sort_with_range_sort(ws, range, columns, rows.first, header.value_or(xlGuess), mc, method);
    }
}

}  // namespace excel
