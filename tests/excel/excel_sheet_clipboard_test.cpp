// Selecting, the clipboard, inserting cells and hiding: one row per
// operation, the forms that make no call beside the table.
#include "excel/excel_sheet.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

// An omitted sheet goes through ActiveSheet and a number goes through Worksheets.Item, with the
// name case each operation uses (worksheets.item, activesheet.range). cut_range_to and
// copy_range_to resolve the destination first and pass it to Cut or Copy. set_rows_hidden calls
// EntireRow, while unhide_rows reads it as a property. is_row_hidden uses column 1 and
// is_column_hidden uses row 1. A DataEntryMode of -4146.0 comes back as the integer -4146.
TEST(ExcelSheetClipboard, Table) {
    // insert_cells takes either a range or both a row and a column, and any other mix returns
    // False with no call. paste_special resolves an omitted sheet through ActiveSheet.Index, which
    // is 2 in the fixture, and then ActiveWorkbook.Sheets.Item(index). With a number it skips that
    // lookup, and a range plus a cell makes no call. Without a target it fails after the Index
    // read. Its defaults are -4163 and -4142.
    run_sheet_table({
        // An omitted sheet is the one in view itself: Worksheets does not
        // count chart sheets, ActiveSheet.Index does.
        {OP(x.select_all_cells()),
         {"ActiveSheet.Cells"},
         "True",
         {"get App.ActiveSheet", "call Active.Cells()", "call Cells.Select()"},
         "False"},
        {OP(x.select_all_cells(2)),
         {"Worksheets.Item(2).Cells"},
         "True",
         {"get App.Worksheets", "get Worksheets.Item(2)", "call Item.Cells()", "call Cells.Select()"},
         "False"},
        {OP(x.select_used_rows()),
         {"ActiveSheet.UsedRange.Rows"},
         "True",
         {"get App.ActiveSheet", "get Active.UsedRange", "get UsedRange.Rows", "call Rows.Select()"},
         "False"},
        {OP(x.select_all_shapes(1)),
         {"Worksheets.Item(1).Shapes"},
         "True",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Shapes", "call Shapes.SelectAll()"},
         "False"},
        // Whatever Excel refuses shows as false.
        {OP(x.select_all_shapes()),
         {"ActiveSheet.Shapes.SelectAll -> fail"},
         "False",
         {"get App.ActiveSheet", "get Active.Shapes", "call Shapes.SelectAll()"},
         "False"},
        {OP(x.copy_mode_on()),
         {"Application"},
         "True",
         {"get App.Application", "put Application.CutCopyMode = True"},
         "False"},
        {OP(x.data_entry_mode()),
         {"Application.DataEntryMode -> -4146.0"},
         "-4146",
         {"get App.Application", "get Application.DataEntryMode"},
         "0"},

        {OP(x.cut_range({}, "A1:B2")),
         {"ActiveSheet.Range(\"A1:B2\")"},
         "True",
         {"get App.ActiveSheet", "get Active.Range(\"A1:B2\")", "call Range.Cut()"},
         "False"},
        {OP(x.cut_range(3, "A1:B2")),
         {"Worksheets.Item(3).Range(\"A1:B2\").Cut -> fail"},
         "False",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Range(\"A1:B2\")", "call Range.Cut()"},
         "False"},
        // Straight into the destination, which is read first.
        {OP(x.cut_range_to({}, "A1:B2", {}, "D1")),
         {"ActiveSheet.Range(\"D1\")", "ActiveSheet.Range(\"A1:B2\")"},
         "True",
         {"get App.ActiveSheet", "get Active.Range(\"D1\")", "get App.ActiveSheet", "get Active.Range(\"A1:B2\")",
          "call Range2.Cut(<Range>)"},
         "False"},
        {OP(x.cut_range_to({}, "A1:B2", 2, "D1")),
         {"Worksheets.Item(2).Range(\"D1\")", "ActiveSheet.Range(\"A1:B2\")"},
         "True",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"D1\")", "get App.ActiveSheet",
          "get Active.Range(\"A1:B2\")", "call Range2.Cut(<Range>)"},
         "False"},
        {OP(x.copy_range_to(1, "A1:B2", 3, "D1")),
         {"Worksheets.Item(3).Range(\"D1\")", "Worksheets.Item(1).Range(\"A1:B2\")"},
         "True",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Range(\"D1\")", "get App.Worksheets",
          "get Worksheets.Item(1)", "get Item2.Range(\"A1:B2\")", "call Range2.Copy(<Range>)"},
         "False"},

        // Insert on a range or on one cell; the result is Insert's own.
        {OP(x.insert_cells({}, Text("B2:C3"))),
         {"ActiveSheet.Range(\"B2:C3\").Insert(-4121) -> True"},
         "True",
         {"get App.ActiveSheet", "get Active.Range(\"B2:C3\")", "call Range.Insert(-4121)"},
         "False"},
        {OP(x.insert_cells(1, {}, 4, 2, -4161)),
         {"worksheets.item(1).cells.item(4, 2).Insert(-4161) -> True"},
         "True",
         {"get App.worksheets", "get worksheets.item(1)", "get item.cells", "get cells.item(4, 2)",
          "call item2.Insert(-4161)"},
         "False"},
        {OP(x.insert_cells({}, Text("B2:C3"))),
         {"ActiveSheet.Range(\"B2:C3\").Insert(-4121) -> False"},
         "False",
         {"get App.ActiveSheet", "get Active.Range(\"B2:C3\")", "call Range.Insert(-4121)"},
         "False"},
        {OP(x.insert_cells({}, Text("B2"), 4)), {}, "False", {}, "False"},
        {OP(x.insert_cells(1, {}, {}, 2)), {}, "False", {}, "False"},
        {OP(x.insert_cells()), {}, "False", {}, "False"},

        {OP(x.copy_selection()), {"Selection"}, "True", {"get App.Selection", "call Selection.Copy()"}, "False"},
        {OP(x.copy_picture({}, "A1:C3")),
         {"ActiveSheet.Range(\"A1:C3\")"},
         "True",
         {"get App.ActiveSheet", "get Active.Range(\"A1:C3\")", "call Range.CopyPicture(1, -4147)"},
         "False"},
        {OP(x.copy_picture(2, "A1:C3", 2, 2)),
         {"Worksheets.Item(2).Range(\"A1:C3\")"},
         "True",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A1:C3\")", "call Range.CopyPicture(2, 2)"},
         "False"},
        {OP(x.copy_range({}, "A1:C3")),
         {"ActiveSheet.Range(\"A1:C3\")"},
         "True",
         {"get App.ActiveSheet", "get Active.Range(\"A1:C3\")", "call Range.Copy()"},
         "False"},
        {OP(x.paste_to("B2")),
         {"activesheet.range(\"B2\")"},
         "True",
         {"get App.activesheet", "get Active.range(\"B2\")", "call Active.paste(<range>)"},
         "False"},

        // Values with no operation unless told, through ActiveWorkbook.Sheets.
        {OP(x.paste_special({}, {}, {}, Text("B2"))),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"B2\")"},
         "True",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"B2\")", "call Range.PasteSpecial(-4163, -4142)"},
         "False"},
        {OP(x.paste_special(1, 3, 2, {}, -4104, 2)),
         {"ActiveWorkbook.Sheets.Item(1).cells.item(3, 2)"},
         "True",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get Item.cells", "get cells.item(3, 2)",
          "call item.PasteSpecial(-4104, 2)"},
         "False"},
        {OP(x.paste_special({}, 3)), {}, "False", {"get App.ActiveSheet", "get Active.Index"}, "False"},
        {OP(x.paste_special(1, 3, 2, Text("B2"))), {}, "False", {}, "False"},

        // Whole rows and columns that the range touches.
        {OP(x.set_rows_hidden({}, "B2:C3")),
         {"ActiveSheet.Range(\"B2:C3\").EntireRow"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"B2:C3\")", "call Range.EntireRow()",
          "put EntireRow.Hidden = True"},
         "empty"},
        {OP(x.set_rows_hidden(2, "B2", false)),
         {"worksheets.item(2).Range(\"B2\").EntireRow"},
         "empty",
         {"get App.worksheets", "get worksheets.item(2)", "get item.Range(\"B2\")", "call Range.EntireRow()",
          "put EntireRow.Hidden = False"},
         "empty"},
        {OP(x.set_columns_hidden({}, "B2:C3")),
         {"ActiveSheet.Range(\"B2:C3\").EntireColumn"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"B2:C3\")", "call Range.EntireColumn()",
          "put EntireColumn.Hidden = True"},
         "empty"},
        {OP(x.unhide_rows({}, "B2:C3")),
         {"ActiveSheet.Range(\"B2:C3\").EntireRow"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"B2:C3\")", "get Range.EntireRow", "put EntireRow.Hidden = False"},
         "empty"},
        {OP(x.unhide_columns(1, "B2:C3")),
         {"worksheets.item(1).Range(\"B2:C3\").EntireColumn"},
         "empty",
         {"get App.worksheets", "get worksheets.item(1)", "get item.Range(\"B2:C3\")", "get Range.EntireColumn",
          "put EntireColumn.Hidden = False"},
         "empty"},
        {OP(x.is_row_hidden({}, 5)),
         {"ActiveSheet.cells.item(5, 1).EntireRow.Hidden -> True"},
         "True",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(5, 1)", "get item.EntireRow",
          "get EntireRow.Hidden"},
         "False"},
        {OP(x.is_row_hidden(2, 5)),
         {"worksheets.item(2).cells.item(5, 1).EntireRow.Hidden -> True"},
         "True",
         {"get App.worksheets", "get worksheets.item(2)", "get item.cells", "get cells.item(5, 1)",
          "get item2.EntireRow", "get EntireRow.Hidden"},
         "False"},
        {OP(x.is_column_hidden({}, 3)),
         {"ActiveSheet.cells.item(1, 3).EntireColumn.Hidden -> True"},
         "True",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(1, 3)", "get item.EntireColumn",
          "get EntireColumn.Hidden"},
         "False"},
        {OP(x.is_column_hidden(2, 3)),
         {"Worksheets.Item(2).cells.item(1, 3).EntireColumn.Hidden -> False"},
         "False",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.cells", "get cells.item(1, 3)",
          "get item.EntireColumn", "get EntireColumn.Hidden"},
         "False"},
    });
}

// Arguments that fit neither form: false, though the thread's last call
// succeeded.
TEST_F(ExcelFixture, PasteSpecialWithoutAFormFails) {
    // The sheet is bound here rather than through BoundSheetFixture, so the fixture's snapshot
    // covers the bind as well.
    ExcelSheet sheet;
    sheet.bind_app(*excel);
    // A sheet and a row without a column match neither the range form nor the cell form.
    EXPECT_FALSE(sheet.paste_special(1, 3));
    EXPECT_FALSE(sheet.paste_special(1, {}, 2));
    // With the sheet omitted, this is the one call that reads the active sheet's Index before it
    // fails.
    EXPECT_FALSE(sheet.paste_special({}, {}, 2));
    // These failures leave no COM error text, so the text the fixture cleared stays empty.
    EXPECT_EQ(com_last_error_text(), "");
    // The log holds only the third call's Index lookup. The two numbered-sheet calls fail before
    // any call reaches Excel.
    EXPECT_EQ(world.take_script(), script({"get App.ActiveSheet", "get Active.Index"}));
}

}  // namespace

}  // namespace excel
