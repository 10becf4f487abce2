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
#include "excel/handlers.h"
#include "platform/window.h"

namespace excel {

namespace {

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

}  // namespace

void OnSearchClicked() {
    SearchSteps steps;
    steps.before_walk = StartExcel;
    steps.search_workbook = SearchWorkbook;
    steps.after_walk = QuitExcel;
    RunSearch(steps);
}

void SearchWorkbook(const Text& folder, const Text& name) {
    ExcelSheet sheet;
    if (StopFlag != 0) return;

    MainWindow& main = TheMainWindow();
    ExcelApp& excel = *GlobalExcel;
    Text path = folder + name;
    if (!excel.open_workbook(path, {}, true, 0)) {
        AppendFailureRow(path, "");
        return;
    }
    excel.activate_workbook(name);
    int sheets = excel.sheet_count();
    for (int i = 1; i <= sheets; ++i) {
        PumpWhileBusy();
        excel.activate_sheet(to_text(i));
        Text what = window_text(main.编辑框2);
        // The whole used range, wherever it begins; Find must start from a
        // cell inside it, and starting after its first cell visits that
        // cell last, as starting after A1 does when the range begins there.
        Text used = excel.used_range_address();
        Text first_cell, last_cell;
        RangeCorners(used, first_cell, last_cell);
        Text hit = excel.find(what, first_cell, used, i, {}, {}, xlByRows, xlNext);
        if (hit.empty()) continue;
        // Data cells from column A to the last used column.
        int columns = std::min(ColumnOfAddress(last_cell), kMaxDataColumns);
        Text first = hit;
        do {
            sheet.bind_app(excel);
            int row = excel.range_row(hit);
            AppendHitRow(path, to_text(i) + " " + excel.sheet_name(i), hit, columns, ColumnLetters,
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
