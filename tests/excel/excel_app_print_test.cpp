// Page setup, printing, dialogs and version: one row per operation.
#include "excel/excel_app.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

#define PAGE_SETUP "get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.PageSetup"

TEST(ExcelAppPrint, Table) {
    run_app_table({
        // The active sheet's page setup, read anew each time.
        {OP(x.set_center_header("第 &P 页")),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.CenterHeader = \"第 &P 页\""},
         "False"},
        {OP(x.set_center_footer("机密")),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.CenterFooter = \"机密\""},
         "False"},
        // Margins pass as doubles, in points.
        {OP(x.set_header_margin(18.5)),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.HeaderMargin = 18.5"},
         "False"},
        {OP(x.set_footer_margin(18)),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.FooterMargin = 18.0"},
         "False"},
        {OP(x.set_top_margin(72)),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.TopMargin = 72.0"},
         "False"},
        {OP(x.set_bottom_margin(54.25)),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.BottomMargin = 54.25"},
         "False"},
        {OP(x.set_left_margin(0)),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.LeftMargin = 0.0"},
         "False"},
        {OP(x.set_right_margin(36)),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.RightMargin = 36.0"},
         "False"},
        // Switches: omitted means on.
        {OP(x.set_center_horizontally()),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.CenterHorizontally = True"},
         "False"},
        {OP(x.set_center_horizontally(false)),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.CenterHorizontally = False"},
         "False"},
        {OP(x.set_center_vertically()),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.CenterVertically = True"},
         "False"},
        {OP(x.set_center_vertically(false)),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.CenterVertically = False"},
         "False"},
        {OP(x.set_print_gridlines()),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.PrintGridLines = True"},
         "False"},
        {OP(x.set_print_gridlines(false)),
         {"ActiveWorkbook.ActiveSheet.PageSetup"},
         "True",
         {PAGE_SETUP, "put PageSetup.PrintGridLines = False"},
         "False"},
        // Without a workbook the write has no page setup to go to.
        {OP(x.set_top_margin(72)), {"ActiveWorkbook -> nothing"}, "False", {"get App.ActiveWorkbook"}, "False"},

        // Print preview: a given workbook, else the active one's position,
        // found by name.
        {OP(x.print_preview_workbook(2)),
         {"Workbooks.Item(2)"},
         "empty",
         {"get App.Workbooks", "get Workbooks.Item(2)", "call Item.PrintPreview()"},
         "empty"},
        {OP(x.print_preview_workbook()),
         {"Workbooks.Count -> 3.0", "ActiveWorkbook.Name -> \"乙.xls\"", "Workbooks.Item(1).Name -> \"甲.xls\"",
          "Workbooks.Item(2).Name -> \"乙.xls\""},
         "empty",
         {"get App.Workbooks", "get Workbooks.Count", "get App.ActiveWorkbook", "get Book.Name", "get App.Workbooks",
          "get Workbooks.Item(1)", "get Item.Name", "get App.Workbooks", "get Workbooks.Item(2)", "get Item2.Name",
          "get App.Workbooks", "get Workbooks.Item(2)", "call Item2.PrintPreview()"},
         "empty"},
        // No workbook open: position 0, which Excel has not.
        {OP(x.print_preview_workbook()),
         {"Workbooks.Count -> 0.0"},
         "empty",
         {"get App.Workbooks", "get Workbooks.Count", "get App.ActiveWorkbook", "get Book.Name", "get App.Workbooks",
          "get Workbooks.Item(0)"},
         "empty"},

        // Printing: a given worksheet; else the sheet shown, whose Index
        // would count chart sheets that WorkSheets does not.
        {OP(x.print_sheet(3)),
         {"WorkSheets.Item(3)"},
         "empty",
         {"get App.WorkSheets", "get WorkSheets.Item(3)", "call Item.PrintOut()"},
         "empty"},
        {OP(x.print_sheet()), {}, "empty", {"get App.ActiveSheet", "call Active.PrintOut()"}, "empty"},

        // Dialogs: a cancelled one answers False, which is no path.
        {OP(x.get_open_filename("Excel 文件 (*.xls),*.xls", "选择工作簿")),
         {"GetOpenFilename -> \"D:\\报表\\一月.xls\""},
         "\"D:\\报表\\一月.xls\"",
         {"call App.GetOpenFilename(\"Excel 文件 (*.xls),*.xls\", missing, \"选择工作簿\")"},
         "\"\""},
        {OP(x.get_open_filename("*.xls,*.xls", "打开")),
         {"GetOpenFilename -> False"},
         "\"\"",
         {"call App.GetOpenFilename(\"*.xls,*.xls\", missing, \"打开\")"},
         "\"\""},
        {OP(x.show_builtin_dialog(1)),
         {"Dialogs.Item(1).Show -> False"},
         "empty",
         {"get App.Dialogs", "get Dialogs.Item(1)", "call Item.Show()"},
         "empty"},

        // Version names: the text compared whole; "12.0" is Excel 2007 unless
        // the application names itself otherwise.
        {OP(x.version_name()), {"Version -> \"8.0\""}, "\"97\"", {"get App.Version"}, "\"版本未知\""},
        {OP(x.version_name()), {"Version -> \"9.0\""}, "\"2000\"", {"get App.Version"}, "\"版本未知\""},
        {OP(x.version_name()), {"Version -> \"10.0\""}, "\"2002\"", {"get App.Version"}, "\"版本未知\""},
        {OP(x.version_name()), {"Version -> \"11.0\""}, "\"2003\"", {"get App.Version"}, "\"版本未知\""},
        {OP(x.version_name()),
         {"Version -> \"12.0\"", "Name -> \"Microsoft Excel\""},
         "\"2007\"",
         {"get App.Version", "get App.Name"},
         "\"版本未知\""},
        {OP(x.version_name()),
         {"Version -> \"12.0\"", "Name -> \"WPS 表格\""},
         "\"WPS表格 10.1.0\"",
         {"get App.Version", "get App.Name"},
         "\"版本未知\""},
        {OP(x.version_name()), {"Version -> \"14.0\""}, "\"版本未知\"", {"get App.Version"}, "\"版本未知\""},
        {OP(x.version_name()), {"Version -> \"11\""}, "\"版本未知\"", {"get App.Version"}, "\"版本未知\""},
        {OP(x.version_name()), {"Version -> \"11.0 \""}, "\"版本未知\"", {"get App.Version"}, "\"版本未知\""},

        {OP(x.set_sheets_in_new_workbook(5)), {}, "empty", {"put App.SheetsInNewWorkbook = 5"}, "empty"},
    });
}

}  // namespace

}  // namespace excel
