#include "excel/excel_app.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

using ExcelAppNavigationTest = ExcelFixture;

// The used range C3:D20 with the active cell C5: the used range's own row 3.
const char* const kUsedFromRow3[] = {"ActiveCell.row -> 5.0", "ActiveSheet.UsedRange.Rows.Row -> 3.0"};

TEST(ExcelAppNavigationOperations, Table) {
    run_app_table({
        {OP(x.range_row_count("B2:C9")),
         {"Range(\"B2:C9\").Rows.Count -> 8.0"},
         "8",
         {"get App.Range(\"B2:C9\")", "get Range.Rows", "get Rows.Count"},
         "0"},
        // From the sheet's last row (column) on, End up (left) from an empty cell.
        {OP(x.last_row_in_column(2, 3)),
         {"Worksheets.item(2).Rows.Count -> 65536.0", "Worksheets.item(2).cells.item(65536, 3).end(-4162).row -> 10.0"},
         "10",
         {"get App.Worksheets", "get Worksheets.item(2)", "get item.Rows", "get Rows.Count", "get item.cells",
          "get cells.item(65536, 3)", "get item2.Value", "get item2.end(-4162)", "get end.row"},
         "0"},
        {OP(x.last_column_in_row(2, 5)),
         {"Worksheets.item(2).Columns.Count -> 256.0",
          "Worksheets.item(2).cells.item(5, 256).end(-4159).Column -> 7.0"},
         "7",
         {"get App.Worksheets", "get Worksheets.item(2)", "get item.Columns", "get Columns.Count", "get item.cells",
          "get cells.item(5, 256)", "get item2.Value", "get item2.end(-4159)", "get end.Column"},
         "0"},
        {OP(x.selection_row_count()),
         {"Selection.Rows.Count -> 4.0"},
         "4",
         {"get App.Selection", "get Selection.Rows", "get Rows.Count"},
         "0"},
        {OP(x.selection_column_count()),
         {"Selection.Columns.Count -> 2.0"},
         "2",
         {"get App.Selection", "get Selection.Columns", "get Columns.Count"},
         "0"},
        {OP(x.active_cell_row()), {"ActiveCell.row -> 5.0"}, "5", {"get App.ActiveCell", "get ActiveCell.row"}, "0"},
        {OP(x.active_cell_column()),
         {"ActiveCell.Column -> 3.0"},
         "3",
         {"get App.ActiveCell", "get ActiveCell.Column"},
         "0"},
        {OP(x.active_row_address()),
         {"ActiveWindow.ActiveCell.EntireRow.Address(False, False) -> \"5:5\""},
         "\"5:5\"",
         {"get App.ActiveWindow", "get ActiveWindow.ActiveCell", "get ActiveCell.EntireRow",
          "get EntireRow.Address(False, False)"},
         "\"\""},
        {OP(x.active_column_address()),
         {"ActiveWindow.ActiveCell.EntireColumn.Address(False, False) -> \"C:C\""},
         "\"C:C\"",
         {"get App.ActiveWindow", "get ActiveWindow.ActiveCell", "get ActiveCell.EntireColumn",
          "get EntireColumn.Address(False, False)"},
         "\"\""},
        {OP(x.active_column_letters()),
         {"ActiveCell.Column -> 28.0"},
         "\"AB\"",
         {"get App.ActiveCell", "get ActiveCell.Column"},
         "\"\""},
        {OP(x.selection_address()),
         {"Selection.AddressLocal(False, False) -> \"B2:C4\""},
         "\"B2:C4\"",
         {"get App.Selection", "get Selection.AddressLocal(False, False)"},
         "\"\""},
        {OP(x.used_range_first_row()),
         {"ActiveSheet.UsedRange.Rows.Row -> 3.0"},
         "3",
         {"get App.ActiveSheet", "get Active.UsedRange", "get UsedRange.Rows", "get Rows.Row"},
         "0"},
        {OP(x.used_range_first_column()),
         {"ActiveSheet.UsedRange.Columns.Column -> 2.0"},
         "2",
         {"get App.ActiveSheet", "get Active.UsedRange", "get UsedRange.Columns", "get Columns.Column"},
         "0"},

        // Sheet row 5 is the used range's row 3 when it starts in row 3.
        {OP(x.select_used_row_of_active_cell()),
         {kUsedFromRow3[0], kUsedFromRow3[1],
          "ActiveWorkbook.ActiveSheet.UsedRange.Rows.Item(3).Address(False, False) -> \"C5:D5\""},
         "\"C5:D5\"",
         {"get App.ActiveCell", "get ActiveCell.row", "get App.ActiveSheet", "get Active.UsedRange",
          "get UsedRange.Rows", "get Rows.Row", "get App.ActiveWorkbook", "get Book.ActiveSheet",
          "get Active.UsedRange", "get UsedRange.Rows", "get Rows.Item(3)", "call Item.Select()",
          "get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.UsedRange", "get UsedRange.Rows",
          "get Rows.Item(3)", "get Item.Address(False, False)"},
         "\"\""},
        {OP(x.select_used_column_of_active_cell()),
         {"ActiveCell.Column -> 4.0", "ActiveSheet.UsedRange.Columns.Column -> 3.0",
          "ActiveWorkbook.ActiveSheet.UsedRange.Columns.Item(2).Address(False, False) -> \"D3:D20\""},
         "\"D3:D20\"",
         {"get App.ActiveCell", "get ActiveCell.Column", "get App.ActiveSheet", "get Active.UsedRange",
          "get UsedRange.Columns", "get Columns.Column", "get App.ActiveWorkbook", "get Book.ActiveSheet",
          "get Active.UsedRange", "get UsedRange.Columns", "get Columns.Item(2)", "call Item.Select()",
          "get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.UsedRange", "get UsedRange.Columns",
          "get Columns.Item(2)", "get Item.Address(False, False)"},
         "\"\""},
        {OP(x.select_entire_rows()),
         {"Application.Selection.EntireRow"},
         "empty",
         {"get App.Application", "get Application.Selection", "get Selection.EntireRow", "call EntireRow.Select()"},
         "empty"},
        {OP(x.select_entire_columns()),
         {"Application.Selection.EntireColumn"},
         "empty",
         {"get App.Application", "get Application.Selection", "get Selection.EntireColumn",
          "call EntireColumn.Select()"},
         "empty"},
        {OP(x.range_column("C3:E9")),
         {"Range(\"C3:E9\").Column -> 3.0"},
         "3",
         {"get App.Range(\"C3:E9\")", "get Range.Column"},
         "0"},
        {OP(x.range_row_address("C3:E9")),
         {"Range(\"C3:E9\").EntireRow.Address(False, False) -> \"3:9\""},
         "\"3:9\"",
         {"get App.Range(\"C3:E9\")", "get Range.EntireRow", "get EntireRow.Address(False, False)"},
         "\"\""},
        {OP(x.range_column_address("C3:E9")),
         {"Range(\"C3:E9\").EntireColumn.Address(False, False) -> \"C:E\""},
         "\"C:E\"",
         {"get App.Range(\"C3:E9\")", "get Range.EntireColumn", "get EntireColumn.Address(False, False)"},
         "\"\""},
        {OP(x.cell_address(3, 2)),
         {"Cells.item(3, 2).Address(False, False) -> \"B3\""},
         "\"B3\"",
         {"get App.Cells", "get Cells.item(3, 2)", "get item.Address(False, False)"},
         "\"\""},

        // Rows of the used range by its own count.
        {OP(x.select_first_used_row()),
         {"ActiveWorkbook.ActiveSheet.UsedRange.Rows.Item(1)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.UsedRange", "get UsedRange.Rows",
          "get Rows.Item(1)", "call Item.Select()"},
         "empty"},
        {OP(x.select_last_used_row()),
         {"ActiveWorkbook.ActiveSheet.UsedRange.Rows.Count -> 18.0",
          "ActiveWorkbook.ActiveSheet.UsedRange.Rows.Item(18)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.UsedRange", "get UsedRange.Rows",
          "get Rows.Count", "get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.UsedRange",
          "get UsedRange.Rows", "get Rows.Item(18)", "call Item.Select()"},
         "empty"},
        {OP(x.select_next_row()),
         {kUsedFromRow3[0], kUsedFromRow3[1],
          "ActiveWorkbook.ActiveSheet.UsedRange.Rows.Item(3).Address(False, False) -> \"C5:D5\"",
          "Range(\"C5:D5\").Offset(1)"},
         "empty",
         {"get App.ActiveCell", "get ActiveCell.row", "get App.ActiveSheet", "get Active.UsedRange",
          "get UsedRange.Rows", "get Rows.Row", "get App.ActiveWorkbook", "get Book.ActiveSheet",
          "get Active.UsedRange", "get UsedRange.Rows", "get Rows.Item(3)", "get Item.Address(False, False)",
          "get App.Range(\"C5:D5\")", "get Range.Offset(1)", "call Offset.Select()"},
         "empty"},
        {OP(x.select_previous_row()),
         {kUsedFromRow3[0], kUsedFromRow3[1],
          "ActiveWorkbook.ActiveSheet.UsedRange.Rows.Item(3).Address(False, False) -> \"C5:D5\"",
          "Range(\"C5:D5\").Offset(-1)"},
         "empty",
         {"get App.ActiveCell", "get ActiveCell.row", "get App.ActiveSheet", "get Active.UsedRange",
          "get UsedRange.Rows", "get Rows.Row", "get App.ActiveWorkbook", "get Book.ActiveSheet",
          "get Active.UsedRange", "get UsedRange.Rows", "get Rows.Item(3)", "get Item.Address(False, False)",
          "get App.Range(\"C5:D5\")", "get Range.Offset(-1)", "call Offset.Select()"},
         "empty"},
        {OP(x.select_used_row(4)),
         {"ActiveWorkbook.ActiveSheet.UsedRange.Rows.Item(4)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.UsedRange", "get UsedRange.Rows",
          "get Rows.Item(4)", "call Item.Select()"},
         "empty"},
    });
}

// A filled cell in the sheet's last row (column) is the last one itself:
// End would leave it for the top (left) of its block. Counts of .xls and
// .xlsx sheets alike.
TEST_F(ExcelAppNavigationTest, FilledLastCellIsFoundWithoutEnd) {
    struct Case {
        bool row;  // last_row_in_column, else last_column_in_row
        const char* count;
        const char* start;
        int last;
    } cases[] = {
        {true, "Worksheets.item(1).Rows.Count -> 65536.0", "Worksheets.item(1).cells.item(65536, 2).Value -> \"尾\"",
         65536},
        {true, "Worksheets.item(1).Rows.Count -> 1048576.0", "Worksheets.item(1).cells.item(1048576, 2).Value -> 0.0",
         1048576},
        {false, "Worksheets.item(1).Columns.Count -> 256.0", "Worksheets.item(1).cells.item(2, 256).Value -> True",
         256},
        {false, "Worksheets.item(1).Columns.Count -> 16384.0", "Worksheets.item(1).cells.item(2, 16384).Value -> \"\"",
         16384},
    };
    for (const Case& c : cases) {
        FakeExcel fake;
        fake.chain(c.count);
        fake.chain(c.start);
        fake.world.clear_log();
        int last = c.row ? fake.excel->last_row_in_column(1, 2) : fake.excel->last_column_in_row(1, 2);
        EXPECT_EQ(last, c.last) << c.start;
        EXPECT_EQ(fake.world.script().find("end"), Text::npos) << c.start;
    }
}

// Sheet rows become the used range's own; unreadable numbers select nothing.
TEST_F(ExcelAppNavigationTest, ActiveCellRowBecomesTheUsedRangesOwnRow) {
    struct Case {
        const char* active_row;
        const char* first_row;
        const char* item;  // the Item read, nullptr: none
    } cases[] = {
        {"5.0", "1.0", "get Rows.Item(5)"}, {"5.0", "3.0", "get Rows.Item(3)"},
        {"3.0", "3.0", "get Rows.Item(1)"}, {"2.0", "3.0", "get Rows.Item(0)"},  // above the used range: its row there
        {"fail", "3.0", nullptr},           {"5.0", "fail", nullptr},
    };
    for (const Case& c : cases) {
        for (int op = 0; op < 3; ++op) {
            FakeExcel fake;
            fake.chain(Text("ActiveCell.row -> ") + c.active_row);
            fake.chain(Text("ActiveSheet.UsedRange.Rows.Row -> ") + c.first_row);
            fake.world.clear_log();
            if (op == 0) fake.excel->select_used_row_of_active_cell();
            if (op == 1) fake.excel->select_next_row();
            if (op == 2) fake.excel->select_previous_row();
            Text log = fake.world.script();
            SCOPED_TRACE(Text(c.active_row) + " / " + c.first_row + " op " + to_text(op) + "\n" + log);
            if (c.item) {
                EXPECT_NE(log.find(c.item), Text::npos);
            } else {
                EXPECT_EQ(log.find("Item"), Text::npos);
                EXPECT_EQ(log.find("Select"), Text::npos);
            }
        }
    }
}

}  // namespace

}  // namespace excel
