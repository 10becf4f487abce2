// Worksheet functions, sizes, alignment and scrolling: one row per operation,
// the refusals beside the table.
#include "excel/excel_sheet.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

// Each row gives an operation on a sheet object x, the chains scripted for it (a chain ending in
// "-> value" answers with that value, "-> fail" raises), the result text expected, the get, put
// and call log expected, and a last result text. In every row of this table, that last text is the
// zero, False, empty or empty string of the operation's type. Where the sheet is omitted on the
// Sheets path, the logs read ActiveSheet.Index and then use Sheets.Item(2). The SUBTOTAL codes are
// Excel's: 109, 104, 105 and 103 are SUM, MAX, MIN and COUNTA skipping hidden rows.
TEST(ExcelSheetFunctions, Table) {
    // The logs list the reads in order, so a row pins the path as well as the value: dmax and dmin
    // read the database range before the criteria, while dsum reads E1:E2 before A1:C20. Column
    // numbers turn into letters for the address. For example, 27 is one full alphabet of 26 plus
    // 1, so "AA1", and 1 is "A1". Past 256 no letters come out, and Range("1") is asked for.
    run_sheet_table({
        // The database functions read both ranges on one sheet, the index
        // read once, then call the function with field between them.
        {OP(x.dmax({}, "A1:C20", "E1:E2", 3)),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"A1:C20\")", "ActiveWorkbook.Sheets.Item(2).Range(\"E1:E2\")",
          "Application.WorksheetFunction.DMax(<Range>, 3, <Range2>) -> 42.0"},
         "42.0",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"A1:C20\")", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"E1:E2\")", "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.DMax(<Range>, 3, <Range2>)"},
         "0.0"},
        {OP(x.dmin(3, "A1:C20", "E1:E2", 2)),
         {"ActiveWorkbook.Sheets.Item(3).Range(\"A1:C20\")", "ActiveWorkbook.Sheets.Item(3).Range(\"E1:E2\")",
          "Application.WorksheetFunction.DMin(<Range>, 2, <Range2>) -> 1.5"},
         "1.5",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get Item.Range(\"A1:C20\")",
          "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get Item.Range(\"E1:E2\")",
          "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.DMin(<Range>, 2, <Range2>)"},
         "0.0"},
        // dsum takes field before criteria and reads the criteria first.
        {OP(x.dsum({}, "A1:C20", 3, "E1:E2")),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"A1:C20\")", "ActiveWorkbook.Sheets.Item(2).Range(\"E1:E2\")",
          "Application.WorksheetFunction.DSum(<Range>, 3, <Range2>) -> 90.0"},
         "90.0",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"E1:E2\")", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"A1:C20\")", "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.DSum(<Range>, 3, <Range2>)"},
         "0.0"},
        // Max and MIN through ActiveWorkbook.Sheets, which counts every sheet.
        {OP(x.range_max({}, "B2:B9")),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"B2:B9\")", "Application.WorksheetFunction.Max(<Range>) -> 7.0"},
         "7.0",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"B2:B9\")", "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.Max(<Range>)"},
         "0.0"},
        {OP(x.range_min(1, "B2:B9")),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"B2:B9\")", "Application.WorksheetFunction.MIN(<Range>) -> -3.0"},
         "-3.0",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get Item.Range(\"B2:B9\")",
          "get App.Application", "get Application.WorksheetFunction", "call WorksheetFunction.MIN(<Range>)"},
         "0.0"},
        // A sheet past the workbook's: the function gets no range.
        {OP(x.range_max(9, "B2:B9")),
         {"ActiveWorkbook.Sheets.Item(9) -> fail", "Application.WorksheetFunction"},
         "0.0",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(9)", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.Max(nothing)"},
         "0.0"},
        // Sum and the subtotals go through Worksheets, which leaves chart
        // sheets out; an omitted sheet is the one in view itself, not
        // Worksheets.Item(ActiveSheet.Index).
        {OP(x.range_sum({}, "A1:A9")),
         {"ActiveSheet.Range(\"A1:A9\")", "Application.WorksheetFunction.Sum(<Range>) -> 45.0"},
         "45.0",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.Sum(<Range>)"},
         "0.0"},
        {OP(x.range_sum(3, "A1:A9")),
         {"Worksheets.Item(3).Range(\"A1:A9\")", "Application.WorksheetFunction.Sum(<Range>) -> 45.0"},
         "45.0",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Range(\"A1:A9\")", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.Sum(<Range>)"},
         "0.0"},
        {OP(x.visible_sum({}, "A1:A9")),
         {"ActiveSheet.Range(\"A1:A9\")", "Application.WorksheetFunction.SUBTOTAL(109, <Range>) -> 40.0"},
         "40.0",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.SUBTOTAL(109, <Range>)"},
         "0.0"},
        {OP(x.visible_max(2, "A1:A9")),
         {"Worksheets.Item(2).Range(\"A1:A9\")", "Application.WorksheetFunction.SUBTOTAL(104, <Range>) -> 8.0"},
         "8.0",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A1:A9\")", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.SUBTOTAL(104, <Range>)"},
         "0.0"},
        {OP(x.visible_min({}, "A1:A9")),
         {"ActiveSheet.Range(\"A1:A9\")", "Application.WorksheetFunction.SUBTOTAL(105, <Range>) -> 1.0"},
         "1.0",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.SUBTOTAL(105, <Range>)"},
         "0.0"},
        // The count comes back as a double and is truncated.
        {OP(x.visible_count("A1:A9")),
         {"Range(\"A1:A9\")", "Application.WorksheetFunction.SUBTOTAL(103, <Range>) -> 7.0"},
         "7",
         {"get App.Range(\"A1:A9\")", "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.SUBTOTAL(103, <Range>)"},
         "0"},

        // Sizes on the active sheet, the column through its letters.
        {OP(x.row_height(3)),
         {"Range(\"A3\").RowHeight -> 13.5"},
         "13.5",
         {"get App.Range(\"A3\")", "get Range.RowHeight"},
         "0.0"},
        {OP(x.column_width(27)),
         {"Range(\"AA1\").ColumnWidth -> 8.43"},
         "8.43",
         {"get App.Range(\"AA1\")", "get Range.ColumnWidth"},
         "0.0"},
        {OP(x.set_row_height(3, 20.5)),
         {"Range(\"A3\")"},
         "True",
         {"get App.Range(\"A3\")", "put Range.RowHeight = 20.5"},
         "False"},
        {OP(x.set_column_width(1, 12.0)),
         {"Range(\"A1\")"},
         "True",
         {"get App.Range(\"A1\")", "put Range.ColumnWidth = 12.0"},
         "False"},
        // Past column 256 there are no letters: Range("1") fails.
        {OP(x.set_column_width(257, 12.0)), {"Range(\"1\") -> fail"}, "False", {"get App.Range(\"1\")"}, "False"},
        // Below column 1 no call is made at all ("Z" would be column 26).
        {OP(x.column_width(0)), {}, "0.0", {}, "0.0"},
        {OP(x.set_column_width(0, 12.0)), {}, "False", {}, "False"},
        {OP(x.set_column_width(-1, 12.0)), {}, "False", {}, "False"},

        // Shrinking off, then wrapping, each through its own chain.
        {OP(x.set_wrap_text({}, "B2:C3", true)),
         {"ActiveSheet.range(\"B2:C3\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.range(\"B2:C3\")", "put range.ShrinkToFit = False", "get App.ActiveSheet",
          "get Active.range(\"B2:C3\")", "put range.WrapText = True"},
         "empty"},
        {OP(x.set_wrap_text(2, "B2", false)),
         {"worksheets.item(2).range(\"B2\")"},
         "empty",
         {"get App.worksheets", "get worksheets.item(2)", "get item.range(\"B2\")", "put range.ShrinkToFit = False",
          "get App.worksheets", "get worksheets.item(2)", "get item.range(\"B2\")", "put range.WrapText = False"},
         "empty"},

        // Alignment codes; 0 or omitted leaves that direction alone.
        {OP(x.set_alignment({}, "B2:C3", 2)),
         {"ActiveSheet.Range(\"B2:C3\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"B2:C3\")", "put Range.HorizontalAlignment = -4108"},
         "empty"},
        {OP(x.set_alignment(1, "B2", 1, 3)),
         {"worksheets.item(1).Range(\"B2\")"},
         "empty",
         {"get App.worksheets", "get worksheets.item(1)", "get item.Range(\"B2\")",
          "put Range.HorizontalAlignment = -4131", "get App.worksheets", "get worksheets.item(1)",
          "get item.Range(\"B2\")", "put Range.VerticalAlignment = -4107"},
         "empty"},
        {OP(x.set_alignment({}, "B2", 3, 1)),
         {"ActiveSheet.Range(\"B2\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"B2\")", "put Range.HorizontalAlignment = -4152",
          "get App.ActiveSheet", "get Active.Range(\"B2\")", "put Range.VerticalAlignment = -4160"},
         "empty"},
        {OP(x.set_alignment({}, "B2", 0, 2)),
         {"ActiveSheet.Range(\"B2\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"B2\")", "put Range.VerticalAlignment = -4108"},
         "empty"},
        {OP(x.set_alignment({}, "B2")), {}, "empty", {}, "empty"},

        // Every amount is passed, an omitted one as 0.
        {OP(x.small_scroll(5)),
         {"ActiveWindow"},
         "empty",
         {"get App.ActiveWindow", "call ActiveWindow.SmallScroll(5, 0, 0, 0)"},
         "empty"},
        {OP(x.small_scroll({}, 2, {}, 4)),
         {"ActiveWindow"},
         "empty",
         {"get App.ActiveWindow", "call ActiveWindow.SmallScroll(0, 2, 0, 4)"},
         "empty"},

        {OP(x.special_cells_address("A1:C9", 2)),
         {"Range(\"A1:C9\").SpecialCells(2).Address(False, False) -> \"B2:B5,C7\""},
         "\"B2:B5,C7\"",
         {"get App.Range(\"A1:C9\")", "call Range.SpecialCells(2)", "get SpecialCells.Address(False, False)"},
         "\"\""},
        // No cell of the type: Excel raises, the address is empty.
        {OP(x.special_cells_address("A1:C9", 4)),
         {"Range(\"A1:C9\").SpecialCells(4) -> fail"},
         "\"\"",
         {"get App.Range(\"A1:C9\")", "call Range.SpecialCells(4)"},
         "\"\""},
    });
}

// A code outside the table leaves nothing half done: neither direction is
// written, and the operation fails.
TEST_F(ExcelFixture, AlignmentCodeOutsideTheTableWritesNothing) {
    // Each Opt is an alignment code for one direction. An empty one stands for an omitted
    // argument, which the table shows leaves that direction unwritten.
    struct Case {
        Opt<int> horizontal, vertical;
    };
    // The table accepts codes 1 to 3 in each direction, and 0 or omitted to skip. Horizontal 1, 2,
    // 3 become -4131, -4108, -4152; vertical 1, 2, 3 become -4160, -4108, -4107. Case{2, 4} pairs
    // a valid horizontal with a bad vertical, so it passes only if both codes are checked before
    // the horizontal put. Case{{}, 9} shows that omitting one direction does not excuse a bad code
    // in the other.
    for (const Case& c : {Case{4, {}}, Case{-1, 2}, Case{2, 4}, Case{{}, 9}}) {
        // Labels any failure with both codes, so the output names the case that broke.
        SCOPED_TRACE(to_text(c.horizontal.value) + "/" + to_text(c.vertical.value));
        // A new ExcelSheet on each pass, so no state left by an earlier case can hide a refusal.
        ExcelSheet sheet;
        // Bound to the fixture's excel object; the result of binding is not checked here.
        sheet.bind_app(*excel);
        // Cleared before the call, so the later inequality can only pass if this set_alignment
        // wrote an error text.
        set_com_last_error_text("");
        // Sheet 1 is named, so any write would have started with get App.worksheets, as in the
        // table's row for sheet 1.
        sheet.set_alignment(1, "B2", c.horizontal, c.vertical);
        // An empty script means not even the range chain was read, not just that no put was made.
        EXPECT_EQ(world.take_script(), "");
        // set_alignment hands back nothing to test, so the error text is the only sign of the
        // refusal.
        EXPECT_NE(com_last_error_text(), "");
    }
}

// A column below 1 is refused, and the refusal shows as a failure.
TEST_F(ExcelFixture, ColumnBelowOneIsRefused) {
    // Both calls share one bound sheet, and the log is checked only once, after both.
    ExcelSheet sheet;
    sheet.bind_app(*excel);
    // Reset before each call, so each inequality below is owed to the call just made.
    set_com_last_error_text("");
    // The return is the same 0.0 the table's last field gives, so only the error text shows the
    // refusal.
    EXPECT_EQ(sheet.column_width(0), 0.0);
    EXPECT_NE(com_last_error_text(), "");
    // Cleared again, so the setter cannot pass on the getter's leftover text.
    set_com_last_error_text("");
    // The setter shows its refusal twice: a false return and the error text.
    EXPECT_FALSE(sheet.set_column_width(0, 9.0));
    EXPECT_NE(com_last_error_text(), "");
    // Neither call made even the Range get, unlike column 257, which still asks Excel for
    // Range("1").
    EXPECT_EQ(world.take_script(), "");
}

}  // namespace

}  // namespace excel
