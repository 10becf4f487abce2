// Ranges, selection, fills, hyperlinks and comments: one row per operation.
#include "excel/excel_sheet.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

TEST(ExcelSheetRanges, Table) {
    // set_cell_protection puts both Locked and FormulaHidden every time, with Locked True unless
    // given. add_hyperlink clears C2, then adds two links on it. The first takes four arguments,
    // the third missing and the fourth repeating the address; the second takes anchor and address
    // only. With no comment on the cell, Comment reads as nothing and comment_text stops there,
    // returning "" without asking for Text.
    run_sheet_table({
        {OP(x.sheet_range_value(3, "A1:B2")),
         {"ActiveWorkbook.Sheets.Item(3).Range(\"A1:B2\") -> <Block>"},
         "<Block>",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get Item.Range(\"A1:B2\")"},
         "empty"},
        {OP(x.sheet_range({}, "A1")),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"A1\") -> <Block>"},
         "<Block>",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"A1\")"},
         "nothing"},
        {OP(x.centimeters_to_points(2.54)),
         {"CentimetersToPoints(2.54) -> 72.0"},
         "72.0",
         {"call App.CentimetersToPoints(2.54)"},
         "0.0"},
        {OP(x.inches_to_points(1.0)), {"InchesToPoints(1.0) -> 72.0"}, "72.0", {"call App.InchesToPoints(1.0)"}, "0.0"},

        // Selected first, then the same chain read again for the address.
        {OP(x.select_offset("B2", 1, 2)),
         {"Range(\"B2\").Offset(1, 2).Address(False, False) -> \"D3\""},
         "\"D3\"",
         {"get App.Range(\"B2\")", "get Range.Offset(1, 2)", "call Offset.Select()", "get App.Range(\"B2\")",
          "get Range.Offset(1, 2)", "get Offset.Address(False, False)"},
         "\"\""},
        {OP(x.select_offset("B2")),
         {"Range(\"B2\").Offset(0, 0).Address(False, False) -> \"B2\""},
         "\"B2\"",
         {"get App.Range(\"B2\")", "get Range.Offset(0, 0)", "call Offset.Select()", "get App.Range(\"B2\")",
          "get Range.Offset(0, 0)", "get Offset.Address(False, False)"},
         "\"\""},
        {OP(x.select_current_region("A1")),
         {"Range(\"A1\").CurrentRegion.Address(False, False) -> \"A1:C5\""},
         "\"A1:C5\"",
         {"get App.Range(\"A1\")", "get Range.CurrentRegion", "call CurrentRegion.Select()", "get App.Range(\"A1\")",
          "get Range.CurrentRegion", "get CurrentRegion.Address(False, False)"},
         "\"\""},
        {OP(x.current_region_row_count("A1")),
         {"Range(\"A1\").CurrentRegion.Rows.Count -> 5.0"},
         "5",
         {"get App.Range(\"A1\")", "get Range.CurrentRegion", "get CurrentRegion.Rows", "get Rows.Count"},
         "0"},
        {OP(x.current_region_column_count("A1")),
         {"Range(\"A1\").CurrentRegion.Columns.Count -> 3.0"},
         "3",
         {"get App.Range(\"A1\")", "get Range.CurrentRegion", "get CurrentRegion.Columns", "get Columns.Count"},
         "0"},
        {OP(x.current_region_cell_count("A1")),
         {"Range(\"A1\").CurrentRegion.Cells.Count -> 15.0"},
         "15",
         {"get App.Range(\"A1\")", "get Range.CurrentRegion", "get CurrentRegion.Cells", "get Cells.Count"},
         "0"},

        // Locked defaults to True, FormulaHidden is used as passed.
        {OP(x.set_cell_protection(1, "A1:B2")),
         {"Worksheets.Item(1).Range(\"A1:B2\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:B2\")", "put Range.Locked = True",
          "put Range.FormulaHidden = False"},
         "empty"},
        {OP(x.set_cell_protection(1, "A1:B2", false, true)),
         {"Worksheets.Item(1).Range(\"A1:B2\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:B2\")", "put Range.Locked = False",
          "put Range.FormulaHidden = True"},
         "empty"},
        {OP(x.function_wizard("B3")),
         {"ActiveSheet.Range(\"B3\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"B3\")", "call Range.FunctionWizard()"},
         "empty"},
        {OP(x.auto_fill("A1:A2", "A1:A10")),
         {"ActiveSheet.Range(\"A1:A2\")", "ActiveSheet.Range(\"A1:A10\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A2\")", "get App.ActiveSheet", "get Active.Range(\"A1:A10\")",
          "call Range.AutoFill(<Range2>, 0)"},
         "empty"},
        {OP(x.fill_down("A1:A9")),
         {"ActiveSheet.Range(\"A1:A9\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "call Range.FillDown()"},
         "empty"},
        {OP(x.fill_left("A1:C1")),
         {"ActiveSheet.Range(\"A1:C1\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:C1\")", "call Range.FillLeft()"},
         "empty"},
        {OP(x.fill_right("A1:C1")),
         {"ActiveSheet.Range(\"A1:C1\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:C1\")", "call Range.FillRight()"},
         "empty"},
        {OP(x.fill_up("A1:A9")),
         {"ActiveSheet.Range(\"A1:A9\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "call Range.FillUp()"},
         "empty"},

        // Emptied, then two links on the same cells: four arguments (the
        // third missing), then two.
        {OP(x.add_hyperlink("C2", "http://a/", "http://b/")),
         {"ActiveSheet.Range(\"C2\")", "ActiveSheet.Hyperlinks", "Range(\"C2\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"C2\")", "call Range.ClearContents()", "get App.ActiveSheet",
          "get Active.Hyperlinks", "get App.Range(\"C2\")",
          "call Hyperlinks.Add(<Range2>, \"http://a/\", missing, \"http://a/\")", "get App.ActiveSheet",
          "get Active.Hyperlinks", "get App.Range(\"C2\")", "call Hyperlinks.Add(<Range2>, \"http://b/\")"},
         "empty"},

        // The mode is used as passed: only 2 clears; the text too.
        {OP(x.set_comment(2, 3, Text("已核"))),
         {"ActiveSheet.cells.item(2, 3)"},
         "empty",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(2, 3)", "call item.AddComment(\"已核\")"},
         "empty"},
        {OP(x.set_comment(2, 3)),
         {"ActiveSheet.cells.item(2, 3)"},
         "empty",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(2, 3)", "call item.AddComment(\"\")"},
         "empty"},
        {OP(x.set_comment(2, 3, Text("已核"), 1)),
         {"ActiveSheet.cells.item(2, 3)"},
         "empty",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(2, 3)", "call item.AddComment(\"已核\")"},
         "empty"},
        {OP(x.set_comment(2, 3, {}, 2)),
         {"ActiveSheet.cells.item(2, 3)"},
         "empty",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(2, 3)", "call item.ClearComments()"},
         "empty"},

        {OP(x.comment_text(1, 2, 3)),
         {"worksheets.item(1).cells.item(2, 3).Comment.Text -> \"已核\""},
         "\"已核\"",
         {"get App.worksheets", "get worksheets.item(1)", "get item.cells", "get cells.item(2, 3)", "get item2.Comment",
          "get Comment.Text"},
         "\"\""},
        // An omitted sheet is the active sheet itself.
        {OP(x.comment_text({}, 2, 3)),
         {"ActiveSheet.cells.item(2, 3).Comment.Text -> \"已核\""},
         "\"已核\"",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(2, 3)", "get item.Comment", "get Comment.Text"},
         "\"\""},
        {OP(x.comment_text({}, 2, 3)),
         {"ActiveSheet.cells.item(2, 3).Comment -> nothing"},
         "\"\"",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(2, 3)", "get item.Comment"},
         "\"\""},
    });
}

// A failed clearing does not stop the links.
TEST_F(ExcelFixture, HyperlinkAfterAFailedClearing) {
    // Only ClearContents on this chain is scripted to fail, so the test isolates that one failure.
    chain("ActiveSheet.Range(\"C2\").ClearContents -> fail");
    // Scripted so that both Hyperlinks.Add calls have a collection to reach.
    chain("ActiveSheet.Hyperlinks");
    // The anchor chain, read again before each Add.
    chain("Range(\"C2\")");
    ExcelSheet sheet;
    // Bound after the chains are scripted; the result of binding is not checked.
    sheet.bind_app(*excel);
    // Drops what binding logged, so the searches see only add_hyperlink.
    world.clear_log();
    sheet.add_hyperlink("C2", "http://a/", "http://b/");
    // The script is taken once as one text and searched for each Add.
    Text log = world.script();
    // The first link keeps its four-argument form, address repeated as the fourth, even though the
    // clearing failed.
    EXPECT_NE(log.find("call Hyperlinks.Add(<Range2>, \"http://a/\", missing, \"http://a/\")"), Text::npos) << log;
    // The second link is also added, so the failed clearing stops neither Add.
    EXPECT_NE(log.find("call Hyperlinks.Add(<Range2>, \"http://b/\")"), Text::npos) << log;
}

}  // namespace

}  // namespace excel
