// Application properties: one row per operation.
#include "excel/excel_app.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

TEST(ExcelAppProperties, Table) {
    run_app_table({
        // A range's value; with a second cell the block between them.
        {OP(x.range_value("B2")), {"Range(\"B2\") -> \"甲\""}, "\"甲\"", {"get App.Range(\"B2\")"}, "empty"},
        {OP(x.range_value("A1", Text("C3"))),
         {"Range(\"A1\", \"C3\") -> <Block>"},
         "<Block>",
         {"get App.Range(\"A1\", \"C3\")"},
         "empty"},

        // Switches: an omitted one means on.
        {OP(x.set_caption("搜索")), {}, "empty", {"put App.Caption = \"搜索\""}, "empty"},
        {OP(x.set_full_screen(true)), {}, "empty", {"put App.DisplayFullScreen = True"}, "empty"},
        {OP(x.set_full_screen()), {}, "empty", {"put App.DisplayFullScreen = True"}, "empty"},
        {OP(x.set_formula_bar(false)), {}, "empty", {"put App.DisplayFormulaBar = False"}, "empty"},
        {OP(x.set_formula_bar()), {}, "empty", {"put App.DisplayFormulaBar = True"}, "empty"},
        {OP(x.set_status_bar_visible(false)), {}, "empty", {"put App.DisplayStatusBar = False"}, "empty"},
        {OP(x.enable_alerts()), {}, "empty", {"put App.DisplayAlerts = True"}, "empty"},
        {OP(x.alerts_enabled()), {"DisplayAlerts -> True"}, "True", {"get App.DisplayAlerts"}, "False"},
        {OP(x.compatibility_check_on()),
         {"ActiveWorkbook.CheckCompatibility -> True"},
         "True",
         {"get App.ActiveWorkbook", "get Book.CheckCompatibility"},
         "False"},
        {OP(x.enable_compatibility_check()),
         {},
         "empty",
         {"get App.ActiveWorkbook", "put Book.CheckCompatibility = True"},
         "empty"},
        {OP(x.set_ask_to_update_links()), {}, "True", {"put App.AskToUpdateLinks = False"}, "False"},
        {OP(x.set_ask_to_update_links(true)), {}, "True", {"put App.AskToUpdateLinks = True"}, "False"},
        {OP(x.ask_to_update_links()), {"AskToUpdateLinks -> True"}, "True", {"get App.AskToUpdateLinks"}, "False"},

        // Calculation through Application.
        {OP(x.calculation_mode()),
         {"Application.Calculation -> -4135.0"},
         "-4135",
         {"get App.Application", "get Application.Calculation"},
         "0"},
        {OP(x.set_manual_calculation()),
         {"Application"},
         "empty",
         {"get App.Application", "put Application.Calculation = -4135"},
         "empty"},
        {OP(x.set_automatic_calculation()),
         {"Application"},
         "empty",
         {"get App.Application", "put Application.Calculation = -4105"},
         "empty"},

        {OP(x.set_edit_directly_in_cell(true)), {}, "empty", {"put App.EditDirectlyInCell = True"}, "empty"},
        {OP(x.set_move_after_return(false)), {}, "empty", {"put App.MoveAfterReturn = False"}, "empty"},
        {OP(x.set_move_after_return()), {}, "empty", {"put App.MoveAfterReturn = True"}, "empty"},
        // Direction words, compared whole; anything else writes 0.
        {OP(x.set_move_after_return_direction("右")),
         {},
         "empty",
         {"put App.MoveAfterReturn = True", "put App.MoveAfterReturnDirection = -4161"},
         "empty"},
        {OP(x.set_move_after_return_direction("下")),
         {},
         "empty",
         {"put App.MoveAfterReturn = True", "put App.MoveAfterReturnDirection = -4121"},
         "empty"},
        {OP(x.set_move_after_return_direction("左")),
         {},
         "empty",
         {"put App.MoveAfterReturn = True", "put App.MoveAfterReturnDirection = -4159"},
         "empty"},
        {OP(x.set_move_after_return_direction("上")),
         {},
         "empty",
         {"put App.MoveAfterReturn = True", "put App.MoveAfterReturnDirection = -4162"},
         "empty"},
        {OP(x.set_move_after_return_direction("right")),
         {},
         "empty",
         {"put App.MoveAfterReturn = True", "put App.MoveAfterReturnDirection = 0"},
         "empty"},
        {OP(x.set_move_after_return_direction("右边")),
         {},
         "empty",
         {"put App.MoveAfterReturn = True", "put App.MoveAfterReturnDirection = 0"},
         "empty"},

        {OP(x.enable_screen_updating()), {}, "empty", {"put App.ScreenUpdating = True"}, "empty"},
        {OP(x.disable_screen_updating()), {}, "empty", {"put App.ScreenUpdating = False"}, "empty"},
        {OP(x.screen_updating()), {"ScreenUpdating -> True"}, "True", {"get App.ScreenUpdating"}, "False"},

        // Standard font.
        {OP(x.standard_font()), {"StandardFont -> \"宋体\""}, "\"宋体\"", {"get App.StandardFont"}, "\"\""},
        {OP(x.set_standard_font("黑体")), {}, "True", {"put App.StandardFont = \"黑体\""}, "False"},
        {OP(x.standard_font_size()), {"StandardFontSize -> 11.0"}, "11", {"get App.StandardFontSize"}, "0"},
        {OP(x.set_standard_font_size(12)), {}, "True", {"put App.StandardFontSize = 12"}, "False"},

        // Installation facts.
        {OP(x.install_path()), {"Path -> \"C:\\Office\""}, "\"C:\\Office\"", {"get App.Path"}, "\"\""},
        {OP(x.default_file_path()),
         {"DefaultFilePath -> \"D:\\文档\""},
         "\"D:\\文档\"",
         {"get App.DefaultFilePath"},
         "\"\""},
        {OP(x.startup_path()), {"StartupPath -> \"S\""}, "\"S\"", {"get App.StartupPath"}, "\"\""},
        {OP(x.library_path()), {"LibraryPath -> \"L\""}, "\"L\"", {"get App.LibraryPath"}, "\"\""},
        {OP(x.templates_path()), {"TemplatesPath -> \"T\""}, "\"T\"", {"get App.TemplatesPath"}, "\"\""},
        {OP(x.user_name()), {"UserName -> \"张三\""}, "\"张三\"", {"get App.UserName"}, "\"\""},
        {OP(x.organization_name()), {"OrganizationName -> \"公司\""}, "\"公司\"", {"get App.OrganizationName"}, "\"\""},
        {OP(x.operating_system()),
         {"OperatingSystem -> \"Windows (32-bit) NT 6.01\""},
         "\"Windows (32-bit) NT 6.01\"",
         {"get App.OperatingSystem"},
         "\"\""},
        // The usable area keeps its fraction.
        {OP(x.usable_width()), {"UsableWidth -> 1024.5"}, "1024.5", {"get App.UsableWidth"}, "0.0"},
        {OP(x.usable_height()), {"UsableHeight -> 700.25"}, "700.25", {"get App.UsableHeight"}, "0.0"},
        {OP(x.active_printer()),
         {"ActivePrinter -> \"P 在 Ne00:\""},
         "\"P 在 Ne00:\"",
         {"get App.ActivePrinter"},
         "\"\""},
        {OP(x.set_status_bar_text("就绪")), {}, "True", {"put App.StatusBar = \"就绪\""}, "False"},
        {OP(x.send_key("F2")), {}, "empty", {"call App.SendKeys(\"{F2}\")"}, "empty"},

        // The window.
        {OP(x.window_state()), {"WindowState -> -4137.0"}, "-4137", {"get App.WindowState"}, "0"},
        {OP(x.set_window_state(-4140)), {}, "empty", {"put App.WindowState = -4140"}, "empty"},
        {OP(x.set_window_rect(10, 20, 300, 400)),
         {},
         "empty",
         {"put App.Left = 10", "put App.Top = 20", "put App.Width = 300", "put App.Height = 400"},
         "empty"},
        {OP(x.set_window_rect(0, 0)), {}, "empty", {"put App.Left = 0", "put App.Top = 0"}, "empty"},
        // Half a pair is not written.
        {OP(x.set_window_rect(10, {}, 300)), {}, "empty", {}, "empty"},
        {OP(x.set_window_rect({}, {}, 300, 400)),
         {},
         "empty",
         {"put App.Width = 300", "put App.Height = 400"},
         "empty"},
    });
}

}  // namespace

}  // namespace excel
