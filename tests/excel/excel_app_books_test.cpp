#include "excel/excel_app.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

TEST(ExcelAppBooksOperations, Table) {
    run_app_table({
        {OP(x.add_workbook()), {"Workbooks"}, "empty", {"get App.Workbooks", "call Workbooks.Add()"}, "empty"},
        {OP(x.add_workbook(-4167)),
         {"Workbooks"},
         "empty",
         {"get App.Workbooks", "call Workbooks.Add(-4167)"},
         "empty"},
        {OP(x.add_sheets()), {}, "empty", {"get App.ActiveWorkbook", "get Book.Sheets", "call Sheets.Add()"}, "empty"},
        {OP(x.add_sheets(3)),
         {},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "call Sheets.Add(missing, missing, 3)"},
         "empty"},

        // Sheets by number or by name: "3月" and "2024年" stay names.
        {OP(x.delete_sheet("2")),
         {"ActiveWorkbook.Sheets.Item(2)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)", "call Item.Delete()"},
         "empty"},
        {OP(x.delete_sheet("3月")),
         {"ActiveWorkbook.Sheets.Item(\"3月\")"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(\"3月\")", "call Item.Delete()"},
         "empty"},
        {OP(x.set_sheet_visible("2024年")),
         {"ActiveWorkbook.Sheets.Item(\"2024年\")"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(\"2024年\")", "put Item.Visible = False"},
         "empty"},
        {OP(x.set_sheet_visible("2", true)),
         {"ActiveWorkbook.Sheets.Item(2)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)", "put Item.Visible = True"},
         "empty"},

        // Copy and move: before the sheet before, else after the sheet after,
        // the target passed as the value read.
        {OP(x.copy_sheet("1", Text("3"))),
         {"ActiveWorkbook.Sheets.Item(1)", "ActiveWorkbook.Sheets.Item(3)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get App.ActiveWorkbook",
          "get Book.Sheets", "get Sheets.Item(3)", "call Item.Copy(<Item2>)"},
         "empty"},
        {OP(x.copy_sheet("1", {}, Text("汇总"))),
         {"ActiveWorkbook.Sheets.Item(1)", "ActiveWorkbook.Sheets.Item(\"汇总\")"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get App.ActiveWorkbook",
          "get Book.Sheets", "get Sheets.Item(\"汇总\")", "call Item.Copy(missing, <Item2>)"},
         "empty"},
        {OP(x.move_sheet("3月", Text("2"))),
         {"ActiveWorkbook.Sheets.Item(\"3月\")", "ActiveWorkbook.Sheets.Item(2)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(\"3月\")", "get App.ActiveWorkbook",
          "get Book.Sheets", "get Sheets.Item(2)", "call Item.move(<Item2>)"},
         "empty"},
        {OP(x.move_sheet("1", {}, Text("3"))),
         {"ActiveWorkbook.Sheets.Item(1)", "ActiveWorkbook.Sheets.Item(3)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get App.ActiveWorkbook",
          "get Book.Sheets", "get Sheets.Item(3)", "call Item.move(missing, <Item2>)"},
         "empty"},
        // A target that cannot be read: no Copy or Move, which would put the
        // sheet into a new workbook.
        {OP(x.copy_sheet("1")),
         {"ActiveWorkbook.Sheets.Item(1)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get App.ActiveWorkbook",
          "get Book.Sheets", "get Sheets.Item(\"\")"},
         "empty"},
        {OP(x.move_sheet("1", Text("9月"))),
         {"ActiveWorkbook.Sheets.Item(1)", "ActiveWorkbook.Sheets.Item(\"9月\") -> fail"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get App.ActiveWorkbook",
          "get Book.Sheets", "get Sheets.Item(\"9月\")"},
         "empty"},

        {OP(x.copy_used_rows()),
         {"ActiveWorkbook.ActiveSheet.UsedRange.Rows"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.UsedRange", "get UsedRange.Rows",
          "call Rows.Copy()"},
         "empty"},
    });
}

}  // namespace

}  // namespace excel
