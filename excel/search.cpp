#include <windows.h>

#include <algorithm>

#include "app/main_window.h"
#include "app/pump.h"
#include "app/search.h"
#include "app/stop.h"
#include "excel/column_letters.h"
#include "excel/constants.h"
#include "excel/excel_app.h"
#include "excel/excel_sheet.h"
#include "excel/edition.h"
#include "excel/used_range.h"
#include "platform/window.h"

namespace excel {

namespace {

// Excel for the whole search: workbooks opened read-only, without macros,
// compatibility checks or alerts.
void StartExcel() {
    ExcelApp& excel = *GlobalExcel;
    excel.create_application();
    // Workbooks opened only to be searched run no macros.
    excel.set_automation_security(msoAutomationSecurityForceDisable);
    excel.disable_compatibility_check();
    excel.disable_alerts();
}

void QuitExcel() { GlobalExcel->quit(); }

const char* const kRepairedReason = "Excel 修复后打开：无法读取的部分已跳过，其余照常搜索";

}  // namespace

void OnSearchClicked(MainWindow& main) {
    SearchSteps steps;
    steps.before_walk = StartExcel;
    steps.search_workbook = [&main](const Text& folder, const Text& name) { SearchWorkbook(main, folder, name); };
    steps.after_walk = QuitExcel;
    RunSearch(main, steps);
}

void SearchWorkbook(MainWindow& main, const Text& folder, const Text& name) {
    ExcelSheet sheet;
    if (StopFlag != 0) return;

    ExcelApp& excel = *GlobalExcel;
    Text path = folder + name;
    if (!excel.open_workbook(path, {}, true, 0)) {
        AppendFailureRow(main, path, "");
        return;
    }
    excel.activate_workbook(name);
    // Excel opens a damaged workbook after repairing it, without a word when
    // alerts are off; its window's caption then says "[Repaired]". Such a
    // workbook gets a red row, then its hits.
    Text caption = excel.application_object().get("ActiveWindow").get_text("Caption");
    if (find_text(caption, "[Repaired]") != -1) AppendDamagedRow(main, path, kRepairedReason);
    int sheets = excel.sheet_count();
    for (int i = 1; i <= sheets; ++i) {
        PumpWhileBusy();
        excel.activate_sheet(to_text(i));
        Text what = window_text(main.编辑框2);
        // The whole used range, wherever it begins; Find must start from a
        // cell inside it, and starting after its first cell visits that
        // cell last, as starting after A1 does when the range begins there.
        // Excel writes a range over every column or every row as whole rows
        // or columns ("1:3", "A:A"), which no cell address begins.
        Text used = excel.used_range_address();
        Text first_cell;
        int last_column = 0;
        if (!UsedRangeCorner(used, first_cell, last_column)) continue;
        Text hit = excel.find(what, first_cell, used, i, {}, {}, xlByRows, xlNext);
        if (hit.empty()) continue;
        // Data cells from column A to the last used column.
        int columns = std::min(last_column, kMaxDataColumns);
        Text first = hit;
        do {
            sheet.bind_app(excel);
            int row = excel.range_row(hit);
            AppendHitRow(main, path, to_text(i) + " " + excel.sheet_name(i), hit, columns, ColumnLetters,
                         [&](int j) { return sheet.cell_text(i, row, j); });
            // Stopped: the workbook stays open until the search's final quit.
            if (StopFlag != 0) return;
            hit = excel.find_next(hit, used);
            ProcessEventsIfInput();
            PumpWhileBusy();
        } while (hit != first && !hit.empty());
    }
    excel.set_saved(true);
    excel.close_workbook(name);
}

}  // namespace excel
