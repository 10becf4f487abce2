#include <windows.h>

#include "app/main_window.h"
#include "excel/constants.h"
#include "excel/excel_app.h"
#include "excel/excel_sheet.h"
#include "excel/edition.h"
#include "platform/dialogs.h"
#include "platform/window.h"

namespace excel {

void OnGridDoubleClicked(MainWindow& main) {
    // An Excel of its own, left running and visible for the user; the search's
    // GlobalExcel is not touched. The sheet's copy of the application object
    // goes last.
    ExcelSheet sheet;
    ExcelApp app;
    const Grid& grid = main.高级表格1;
    int column = grid.current_column();
    if (column != 0 && column != 1) return;
    if (message_box("是否打开文件？", MB_YESNO, "打开") != kAnswerYes) return;
    int r = grid.current_row();
    if (grid.text(r, 1) == "打开失败") return;

    Text display_path = grid.text(r, 0);
    app.create_application();
    // Before the open: open-time macros run or not as the user's own
    // settings say, as if the user had opened the workbook.
    app.set_automation_security(msoAutomationSecurityByUI);
    app.disable_compatibility_check();
    app.disable_alerts();
    app.open_workbook(window_text(main.编辑框1) + display_path);
    // Names the workbook only when it lies directly in the folder; otherwise
    // the one just opened is the active one anyway.
    app.activate_workbook(display_path);
    app.activate_sheet(to_text(to_int(grid.text(r, 1))));
    sheet.bind_app(app);
    sheet.select_range(grid.text(r, 2));
    app.set_visible(true);
    app.release_application();
}

}  // namespace excel
