// Filters, sorting, merging, replacing, autofit and number formats: one row
// per operation, the criteria lists and Excel's Null beside the table.
#include "excel/excel_sheet.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

// Expected opening of every script that names sheet 1 by number: the active workbook, then its
// Sheets collection, then Item(1).
#define SHEET1 "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)"
// Expected opening for an omitted sheet. The active sheet's Index is read, and the sheet is then
// fetched again through ActiveWorkbook.Sheets. In these rows that Index answers 2, which is why
// the chains name Sheets.Item(2). A row whose script stops after the Index read shows that the
// arguments were refused before the workbook was touched.
#define ACTIVE_SHEET \
    "get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)"

// Each row gives five things: an operation on the sheet object x, the chains the fake objects are
// built from, the expected result, the exact get/put/call script, and a second expected result. A
// name in angle brackets ties an object made by one chain to the argument a later call must
// receive. The rows also fix orders a change must keep. ensure_auto_filter answers the mode read
// after its AutoFilter() call, so a mode still False gives False. sort_auto_filter fetches the key
// before clearing SortFields, and Add defaults to (0, 1). copy_number_format and
// column_differences read the range named last first.
TEST(ExcelSheetFilters, Table) {
    // advanced_filter sends action 1 when none is given. It passes a copy target only with action
    // 2, and fetches that target before the criteria and list ranges; without a target, 0 goes in
    // its place, and the last flag defaults to False. After the field, auto_filter takes a number,
    // a text list, Criteria1, an operator and Criteria2. The operator falls back to 0 beside a
    // bare number or Criteria2: (2, 10) calls AutoFilter(2, 10, 0). Four cases make no call: texts
    // with Criteria1, a number with Criteria1, Criteria2 without Criteria1, and a field alone.
    run_sheet_table({
        // CopyToRange is 0 unless copying to a given place was asked for.
        {OP(x.advanced_filter({}, "A1:C20", {}, "E1:E2")),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"E1:E2\") -> <Criteria>",
          "ActiveWorkbook.Sheets.Item(2).Range(\"A1:C20\") -> <List>"},
         "empty",
         {ACTIVE_SHEET, "get Item.Range(\"E1:E2\")", "get Item.Range(\"A1:C20\")",
          "call List.AdvancedFilter(1, <Criteria>, 0, False)"},
         "empty"},
        {OP(x.advanced_filter(1, "A1:C20", 2, "E1:E2", Text("H1"), true)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"H1\") -> <Target>",
          "ActiveWorkbook.Sheets.Item(1).Range(\"E1:E2\") -> <Criteria>",
          "ActiveWorkbook.Sheets.Item(1).Range(\"A1:C20\") -> <List>"},
         "empty",
         {SHEET1, "get Item.Range(\"H1\")", "get Item.Range(\"E1:E2\")", "get Item.Range(\"A1:C20\")",
          "call List.AdvancedFilter(2, <Criteria>, <Target>, True)"},
         "empty"},
        {OP(x.advanced_filter(1, "A1:C20", {}, "E1:E2", Text("H1"))),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"E1:E2\") -> <Criteria>",
          "ActiveWorkbook.Sheets.Item(1).Range(\"A1:C20\") -> <List>"},
         "empty",
         {SHEET1, "get Item.Range(\"E1:E2\")", "get Item.Range(\"A1:C20\")",
          "call List.AdvancedFilter(1, <Criteria>, 0, False)"},
         "empty"},
        {OP(x.advanced_filter(1, "A1:C20", 2, "E1:E2")),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"E1:E2\") -> <Criteria>",
          "ActiveWorkbook.Sheets.Item(1).Range(\"A1:C20\") -> <List>"},
         "empty",
         {SHEET1, "get Item.Range(\"E1:E2\")", "get Item.Range(\"A1:C20\")",
          "call List.AdvancedFilter(2, <Criteria>, 0, False)"},
         "empty"},

        // AutoFilter's arguments follow the criteria given.
        {OP(x.auto_filter(1, "A1:D9", 2, {}, {}, Text("甲"))),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.AutoFilter(2, \"甲\")"},
         "empty"},
        {OP(x.auto_filter(1, "A1:D9", 2, {}, {}, Text(">5"), 1)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.AutoFilter(2, \">5\", 1)"},
         "empty"},
        {OP(x.auto_filter(1, "A1:D9", 2, {}, {}, Text(">5"), {}, Text("<9"))),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.AutoFilter(2, \">5\", 0, \"<9\")"},
         "empty"},
        {OP(x.auto_filter(1, "A1:D9", 2, {}, {}, Text(">5"), 2, Text("<9"))),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.AutoFilter(2, \">5\", 2, \"<9\")"},
         "empty"},
        {OP(x.auto_filter(1, "A1:D9", 2, {}, std::vector<Text>{"甲", "乙"}, {}, 7)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.AutoFilter(2, texts{\"甲\", \"乙\"}, 7)"},
         "empty"},
        {OP(x.auto_filter(1, "A1:D9", 2, 10, {}, {}, 3)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.AutoFilter(2, 10, 3)"},
         "empty"},
        {OP(x.auto_filter(1, "A1:D9", 2, 10)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.AutoFilter(2, 10, 0)"},
         "empty"},
        // Other combinations make no call.
        {OP(x.auto_filter(1, "A1:D9", 2, {}, std::vector<Text>{"甲"}, Text("乙"))), {}, "empty", {}, "empty"},
        {OP(x.auto_filter(1, "A1:D9", 2, 10, {}, Text("乙"))), {}, "empty", {}, "empty"},
        {OP(x.auto_filter(1, "A1:D9", 2, {}, {}, {}, 1, Text("<9"))), {}, "empty", {}, "empty"},
        {OP(x.auto_filter({}, "A1:D9", 2)), {}, "empty", {"get App.ActiveSheet", "get Active.Index"}, "empty"},

        // Turned on only when off; the mode read again is the answer.
        {OP(x.ensure_auto_filter()),
         {"ActiveWorkbook.Sheets.Item(2).AutoFilterMode -> False", "ActiveWorkbook.Sheets.Item(2).Range(\"A1\")"},
         "False",
         {ACTIVE_SHEET, "get Item.AutoFilterMode", "get Item.Range(\"A1\")", "call Range.AutoFilter()",
          "get Item.AutoFilterMode"},
         "False"},
        {OP(x.ensure_auto_filter(1, Text("B2:D9"))),
         {"ActiveWorkbook.Sheets.Item(1).AutoFilterMode -> False", "ActiveWorkbook.Sheets.Item(1).Range(\"B2:D9\")"},
         "False",
         {SHEET1, "get Item.AutoFilterMode", "get Item.Range(\"B2:D9\")", "call Range.AutoFilter()",
          "get Item.AutoFilterMode"},
         "False"},
        {OP(x.ensure_auto_filter(1)),
         {"ActiveWorkbook.Sheets.Item(1).AutoFilterMode -> True"},
         "True",
         {SHEET1, "get Item.AutoFilterMode", "get Item.AutoFilterMode"},
         "False"},
        {OP(x.remove_auto_filter(1)),
         {"ActiveWorkbook.Sheets.Item(1).AutoFilterMode -> True"},
         "False",
         {SHEET1, "get Item.AutoFilterMode", "put Item.AutoFilterMode = False", "get Item.AutoFilterMode"},
         "False"},
        {OP(x.remove_auto_filter(1)),
         {"ActiveWorkbook.Sheets.Item(1).AutoFilterMode -> False"},
         "False",
         {SHEET1, "get Item.AutoFilterMode", "get Item.AutoFilterMode"},
         "False"},

        {OP(x.filter_count(1)),
         {"ActiveWorkbook.Sheets.Item(1).AutoFilter.Filters.Count -> 4.0"},
         "4",
         {SHEET1, "get Item.AutoFilter", "get AutoFilter.Filters", "get Filters.Count"},
         "0"},
        {OP(x.filter_criteria_count({}, 3)),
         {"ActiveWorkbook.Sheets.Item(2).AutoFilter.Filters.Item(3).Count -> 2.0"},
         "2",
         {ACTIVE_SHEET, "get Item.AutoFilter", "get AutoFilter.Filters", "get Filters.Item(3)", "get Item2.Count"},
         "0"},
        {OP(x.auto_filter_mode(1)),
         {"ActiveWorkbook.Sheets.Item(1).AutoFilterMode -> True"},
         "True",
         {SHEET1, "get Item.AutoFilterMode"},
         "False"},
        {OP(x.filter_is_on(1, 3)),
         {"ActiveWorkbook.Sheets.Item(1).AutoFilter.Filters.Item(3).On -> True"},
         "True",
         {SHEET1, "get Item.AutoFilter", "get AutoFilter.Filters", "get Filters.Item(3)", "get Item2.On"},
         "False"},
        {OP(x.clear_filter_field(1, "A1:D9", 3)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.AutoFilter(3)"},
         "empty"},
        {OP(x.show_all_data(1)),
         {"ActiveWorkbook.Sheets.Item(1)"},
         "empty",
         {SHEET1, "call Item.ShowAllData()"},
         "empty"},

        // Earlier keys cleared; the filter's whole range sorted by the key.
        {OP(x.sort_auto_filter(1, "B1:B9")),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"B1:B9\") -> <Key>",
          "ActiveWorkbook.Sheets.Item(1).AutoFilter.Sort.SortFields",
          "ActiveWorkbook.Sheets.Item(1).AutoFilter.Range -> <Table>"},
         "empty",
         {SHEET1, "get Item.Range(\"B1:B9\")", "get Item.AutoFilter", "get AutoFilter.Sort", "get Sort.SortFields",
          "call SortFields.Clear()", "call SortFields.Add(<Key>, 0, 1)", "get Item.AutoFilter", "get AutoFilter.Range",
          "call Sort.SetRange(<Table>)", "put Sort.Header = 1", "put Sort.MatchCase = False", "put Sort.SortMethod = 1",
          "put Sort.Orientation = 1", "call Sort.Apply()"},
         "empty"},
        {OP(x.sort_auto_filter({}, "B1:B9", 1, 2)),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"B1:B9\") -> <Key>",
          "ActiveWorkbook.Sheets.Item(2).AutoFilter.Sort.SortFields",
          "ActiveWorkbook.Sheets.Item(2).AutoFilter.Range -> <Table>"},
         "empty",
         {ACTIVE_SHEET, "get Item.Range(\"B1:B9\")", "get Item.AutoFilter", "get AutoFilter.Sort",
          "get Sort.SortFields", "call SortFields.Clear()", "call SortFields.Add(<Key>, 1, 2)", "get Item.AutoFilter",
          "get AutoFilter.Range", "call Sort.SetRange(<Table>)", "put Sort.Header = 1", "put Sort.MatchCase = False",
          "put Sort.SortMethod = 1", "put Sort.Orientation = 1", "call Sort.Apply()"},
         "empty"},
        {OP(x.auto_filter_address(1)),
         {"ActiveWorkbook.Sheets.Item(1).AutoFilter.Range.Address(False, False) -> \"A1:D9\""},
         "\"A1:D9\"",
         {SHEET1, "get Item.AutoFilter", "get AutoFilter.Range", "get Range.Address(False, False)"},
         "\"\""},

        // (level, value) pairs as Criteria2, Criteria1 missing; or a dynamic
        // criterion; never both.
        {OP(x.filter_by_values(1, "A1:D9", 3, std::vector<Text>{"2024-01-05", "2024-02-10"})),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")",
          "call Range.AutoFilter(3, missing, 7, {2, \"2024-01-05\", 2, \"2024-02-10\"})"},
         "empty"},
        {OP(x.filter_by_values(1, "A1:D9", 3, std::vector<Text>{"2024"}, 0)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.AutoFilter(3, missing, 7, {0, \"2024\"})"},
         "empty"},
        {OP(x.filter_by_values(1, "A1:D9", 3, {}, {}, 5)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\")"},
         "empty",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.AutoFilter(3, 5, 11)"},
         "empty"},
        {OP(x.filter_by_values(1, "A1:D9", 3, std::vector<Text>{"2024"}, {}, 5)), {}, "empty", {}, "empty"},
        {OP(x.filter_by_values({}, "A1:D9", 3)), {}, "empty", {"get App.ActiveSheet", "get Active.Index"}, "empty"},

        // Worksheets by number; an omitted sheet is the active sheet itself.
        {OP(x.merge_cells(1, "A1:B2")),
         {"Worksheets.Item(1).Range(\"A1:B2\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:B2\")", "call Range.Merge()"},
         "empty"},
        {OP(x.merge_cells({}, "A1:B2")),
         {"ActiveSheet.Range(\"A1:B2\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:B2\")", "call Range.Merge()"},
         "empty"},
        {OP(x.unmerge_cells(1, "A1:B2")),
         {"Worksheets.Item(1).Range(\"A1:B2\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:B2\")", "call Range.UnMerge()"},
         "empty"},
        {OP(x.is_merged(1, 2, 3)),
         {"Worksheets.Item(1).cells.item(2, 3).MergeCells -> True"},
         "True",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.cells", "get cells.item(2, 3)",
          "get item.MergeCells"},
         "False"},
        {OP(x.is_merged({}, {}, {}, Text("A1:B2"))),
         {"ActiveSheet.Range(\"A1:B2\").MergeCells -> True"},
         "True",
         {"get App.ActiveSheet", "get Active.Range(\"A1:B2\")", "get Range.MergeCells"},
         "False"},
        {OP(x.is_merged(1, 2, 3, Text("A1:B2"))), {}, "False", {}, "False"},
        {OP(x.is_merged(1, 2)), {}, "False", {}, "False"},
        {OP(x.merge_area_count(1, 1, 1)),
         {"Worksheets.Item(1).cells.item(1, 1).MergeArea.Count -> 4.0"},
         "4",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.cells", "get cells.item(1, 1)",
          "get item.MergeArea", "get MergeArea.Count"},
         "0"},
        {OP(x.merge_area_address({}, 2, 2)),
         {"ActiveSheet.cells.item(2, 2).MergeArea.Address(False, False) -> \"A1:B2\""},
         "\"A1:B2\"",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(2, 2)", "get item.MergeArea",
          "get MergeArea.Address(False, False)"},
         "\"\""},

        // Five arguments; LookAt part, by rows, MatchCase as passed.
        {OP(x.replace(1, "A1:D9", "旧", "新")),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\").Replace(\"旧\", \"新\", 2, 1, False) -> True"},
         "True",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.Replace(\"旧\", \"新\", 2, 1, False)"},
         "False"},
        {OP(x.replace(1, "A1:D9", "旧", "新", 1, 2, true)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:D9\").Replace -> False"},
         "False",
         {SHEET1, "get Item.Range(\"A1:D9\")", "call Range.Replace(\"旧\", \"新\", 1, 2, True)"},
         "False"},

        {OP(x.autofit_columns("A:C")),
         {"ActiveSheet.Range(\"A:C\").Columns"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A:C\")", "get Range.Columns", "call Columns.AutoFit()"},
         "empty"},
        {OP(x.autofit_rows("1:9")),
         {"ActiveSheet.Range(\"1:9\").Rows"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"1:9\")", "get Range.Rows", "call Rows.AutoFit()"},
         "empty"},

        {OP(x.number_format("B2")),
         {"Range(\"B2\").NumberFormatLocal -> \"0.00%\""},
         "\"0.00%\"",
         {"get App.Range(\"B2\")", "get Range.NumberFormatLocal"},
         "\"\""},
        {OP(x.set_number_format("B2", "0.00%")),
         {"Range(\"B2\")"},
         "True",
         {"get App.Range(\"B2\")", "put Range.NumberFormatLocal = \"0.00%\""},
         "False"},
        // The target is read first, then the source's format.
        {OP(x.copy_number_format("A1", "B2")),
         {"Range(\"B2\")", "Range(\"A1\").NumberFormatLocal -> \"0.00%\""},
         "empty",
         {"get App.Range(\"B2\")", "get App.Range(\"A1\")", "get Range2.NumberFormatLocal",
          "put Range.NumberFormatLocal = \"0.00%\""},
         "empty"},

        {OP(x.column_differences(1, "A1:C9", "A1")),
         {"Worksheets.Item(1).Range(\"A1\") -> <Compared>",
          "Worksheets.Item(1).Range(\"A1:C9\").ColumnDifferences(<Compared>).Address(False, False) -> \"B3,C5\""},
         "\"B3,C5\"",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1\")", "get App.Worksheets",
          "get Worksheets.Item(1)", "get Item.Range(\"A1:C9\")", "call Range.ColumnDifferences(<Compared>)",
          "get ColumnDifferences.Address(False, False)"},
         "\"\""},
        {OP(x.row_differences({}, "A1:C9", "A1")),
         {"ActiveSheet.Range(\"A1\") -> <Compared>",
          "ActiveSheet.Range(\"A1:C9\").RowDifferences(<Compared>).Address(False, False) -> \"B3\""},
         "\"B3\"",
         {"get App.ActiveSheet", "get Active.Range(\"A1\")", "get App.ActiveSheet", "get Active.Range(\"A1:C9\")",
          "call Range.RowDifferences(<Compared>)", "get RowDifferences.Address(False, False)"},
         "\"\""},
    });
}

// The tests below use the sheet, world and chain members that BoundSheetFixture brings.
class ExcelSheetFilterTest : public BoundSheetFixture {};

// Excel writes each value of a value filter as "=value": the values come
// back whole without that "=", whatever their first character.
TEST_F(ExcelSheetFilterTest, FilterCriteriaGivesTheValues) {
    // On is read before anything else, so this chain makes the filter on and lets the criteria be
    // reached.
    chain("ActiveWorkbook.Sheets.Item(1).AutoFilter.Filters.Item(2).On -> True");
    // The answer comes from Count, not from the length of Criteria1: in the single-criterion case
    // below it is 1 while the list is left empty.
    chain("ActiveWorkbook.Sheets.Item(1).AutoFilter.Filters.Item(2).Count -> 4.0");
    // Item2 is how the script names the object that Filters.Item(2) returned, since the sheet is
    // already Item. Holding it lets the later cases change its properties in place.
    FakeObject& filter = world.object("Item2");
    // Worked values: "=甲乙" loses its one leading "=" to become 甲乙, "=" alone becomes empty, 中 has
    // no leading "=" and stays as it is, and the empty string stays empty.
    filter.set("Criteria1", Variant::list(std::vector<Variant>{"=甲乙", "=", "中", ""}));
    // The setup reads are dropped, so the script compared below holds only what filter_criteria
    // reads.
    world.clear_log();
    // Seeded with a stale entry to prove that the output vector is replaced, not appended to.
    std::vector<Text> values = {"earlier"};
    EXPECT_EQ(sheet.filter_criteria(1, 2, values), 4);
    EXPECT_EQ(values, (std::vector<Text>{"甲乙", "", "中", ""}));
    // Read order: On first, then Criteria1, then Count last.
    EXPECT_EQ(world.script(), script({"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)",
                                      "get Item.AutoFilter", "get AutoFilter.Filters", "get Filters.Item(2)",
                                      "get Item2.On", "get Item2.Criteria1", "get Item2.Count"}));

    // One criterion is no list: the count alone.
    filter.set("Criteria1", "=甲");
    // Criteria1 is now a single string, not a list, so no values are filled in; only Count's 1
    // comes back.
    filter.set("Count", 1.0);
    // The same vector, still holding the four values from the first call, must come back empty.
    EXPECT_EQ(sheet.filter_criteria(1, 2, values), 1);
    EXPECT_TRUE(values.empty());

    // Off: nothing read beyond On, and the list emptied.
    filter.set("On", false);
    // Re-seeded so that the emptying is seen again in the off case.
    values = {"earlier"};
    // A fresh log, so calls().back() below is the last read of this call alone.
    world.clear_log();
    // Off answers 0, whatever Count still holds (1 here).
    EXPECT_EQ(sheet.filter_criteria(1, 2, values), 0);
    EXPECT_TRUE(values.empty());
    // The last logged access is On, so neither Criteria1 nor Count was read once the filter was
    // off.
    EXPECT_EQ(world.calls().back().member, "On");

    // No auto-filter on the sheet.
    chain("ActiveWorkbook.Sheets.Item(1).AutoFilter -> nothing");
    // Chaining AutoFilter to nothing models a sheet without an auto-filter: the answer must be 0
    // with the vector emptied.
    values = {"earlier"};
    EXPECT_EQ(sheet.filter_criteria(1, 2, values), 0);
    EXPECT_TRUE(values.empty());
}

// A partly merged range answers Null: not merged, and no failure left.
TEST_F(ExcelSheetFilterTest, PartlyMergedIsNotMerged) {
    // Builds the active sheet's range A1:C3 as the object named Range.
    chain("ActiveSheet.Range(\"A1:C3\")");
    // MergeCells holds a Null variant, not a bool, and is_merged must map it to false.
    world.object("Range").set("MergeCells", Variant::null());
    // The last-error text is blanked first, so an empty text afterwards proves is_merged recorded
    // no error for the Null.
    set_com_last_error_text("");
    // The range form of is_merged: sheet, row and column are omitted, so the range is fetched from
    // ActiveSheet.
    EXPECT_FALSE(sheet.is_merged({}, {}, {}, Text("A1:C3")));
    // Still empty: the Null answer was not treated as a failed call.
    EXPECT_EQ(com_last_error_text(), "");
}

}  // namespace

}  // namespace excel
