#include <windows.h>

#include <algorithm>

#include "app/failure_row.h"
#include "app/main_window.h"
#include "app/pump.h"
#include "app/search_state.h"
#include "app/stop.h"
#include "app/walker.h"
#include "excel/column_letters.h"
#include "excel/excel_app.h"
#include "excel/excel_sheet.h"
#include "excel/handlers.h"
#include "platform/window.h"

namespace {

const int kMaxDataColumns = 50;
const int kDataColumnWidth = 80;
const std::uint32_t kFailureColor = 255;   // red
// Application.AutomationSecurity msoAutomationSecurityForceDisable: workbooks
// opened only to be searched run no macros.
const int kMacrosDisabled = 3;

// The path below the searched folder: every occurrence of the folder box's
// text removed, case ignored. The box is read again for every row.
Text DisplayPath(const Text& path) {
    return replace_subtext(path, window_text(TheMainWindow().编辑框1), "", 1, -1, false);
}

void AppendFailureRow(Grid& grid, const Text& path) {
    int r = grid.append_row();
    grid.set_text(r, 0, DisplayPath(path));
    grid.set_text(r, 1, "打开失败");
    grid.set_text(r, 2, "");
    grid.set_text_color(r, 0, r, 2, kFailureColor);
}

// Data columns titled "A", "B", ... until the grid holds `count` of them.
void EnsureDataColumns(Grid& grid, int count) {
    while (grid.column_count() - 3 < count) {
        int column = grid.append_column(ColumnLetters(grid.column_count() - 2));
        grid.set_column_width(column, kDataColumnWidth);
    }
}

// Column number of the letters at the start of a cell address ("AX12" 50).
int ColumnOfAddress(const Text& address) {
    int column = 0;
    for (char c : address) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        column = column * 26 + (c - 'A' + 1);
    }
    return column;
}

// The corners of a used-range address: "C3:E10" gives C3 and E10, "B2" B2.
void RangeCorners(const Text& range, Text& first, Text& last) {
    int colon = find_text(range, ":");
    first = colon > 0 ? text_left(range, colon - 1) : range;
    last = colon > 0 ? text_mid(range, colon + 1) : range;
}

}  // namespace

void OnSearchClicked() {
    MainWindow& main = TheMainWindow();
    // The search processes messages while it runs, so its own button can
    // come through here again: that click is ignored, the running search
    // keeps its grid, its Excel and its stop flag.
    if (SearchInProgress()) return;
    if (window_text(main.编辑框2).empty()) return;
    if (!BeginSearch()) return;

    ExcelApp& excel = *GlobalExcel;
    excel.create_application();
    excel.application_object().put("AutomationSecurity", {kMacrosDisabled});
    excel.disable_compatibility_check();
    excel.disable_alerts();

    StopFlag = 0;
    DWORD thread_id = 0;
    StartThread(RunStopWindow, 0, thread_id);

    Grid& grid = main.高级表格1;
    grid.set_row_count(1);
    grid.set_enabled(false);
    grid.reset();
    set_window_text(main.标签1, "搜索中...");

    WalkFolder(window_text(main.编辑框1), "*.xls", SearchWorkbook, AppendFailureRowWithReason);

    set_window_text(main.标签1, StopFlag != 0 ? "搜索停止！" : "搜索完成！");
    grid.set_enabled(true);
    StopFlag = 1;
    if (HWND stop = StopWindowHandle()) destroy_component(stop);
    excel.quit();
    // Last: a close request that came during the search closes the window now.
    EndSearch();
}

void SearchWorkbook(const Text& folder, const Text& name) {
    ExcelSheet sheet;
    if (StopFlag != 0) return;

    MainWindow& main = TheMainWindow();
    Grid& grid = main.高级表格1;
    ExcelApp& excel = *GlobalExcel;
    Text path = folder + name;
    if (!excel.open_workbook(path, {}, true, 0)) {
        AppendFailureRow(grid, path);
        return;
    }
    excel.activate_workbook(name);
    int sheets = excel.sheet_count();
    for (int i = 1; i <= sheets; ++i) {
        excel.activate_sheet(to_text(i));
        Text what = window_text(main.编辑框2);
        // The whole used range, wherever it begins; Find must start from a
        // cell inside it, and starting after its first cell visits that
        // cell last, as starting after A1 does when the range begins there.
        Text used = excel.used_range_address();
        Text first_cell, last_cell;
        RangeCorners(used, first_cell, last_cell);
        Text hit = excel.find(what, first_cell, used, i, {}, {}, 1, 1);
        if (hit.empty()) continue;
        // Data cells from column A to the last used column.
        int columns = std::min(ColumnOfAddress(last_cell), kMaxDataColumns);
        Text first = hit;
        do {
            sheet.bind_app(excel);
            int row = excel.range_row(hit);
            EnsureDataColumns(grid, columns);
            int r = grid.append_row();
            grid.set_text(r, 0, DisplayPath(path));
            grid.set_text(r, 1, to_text(i) + " " + excel.sheet_name(i));
            grid.set_text(r, 2, hit);
            for (int j = 1; j <= columns; ++j) grid.set_text(r, j + 2, sheet.cell_text(i, row, j));
            // Stopped: the workbook stays open until the search's final quit.
            if (StopFlag != 0) return;
            hit = excel.find_next(hit, used);
            ProcessEventsIfInput();
        } while (hit != first && !hit.empty());
    }
    excel.set_saved(true);
    excel.close_workbook(name);
}
