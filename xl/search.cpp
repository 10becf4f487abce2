#include <windows.h>

#include "app/failure_row.h"
#include "app/main_window.h"
#include "app/pump.h"
#include "app/search_state.h"
#include "app/stop.h"
#include "app/walker.h"
#include "platform/text.h"
#include "platform/whole_file.h"
#include "platform/window.h"
#include "xl/column_letters.h"
#include "xl/edition.h"

namespace xl {

namespace {

const int kMaxDataColumns = 50;
const int kDataColumnWidth = 80;
const std::uint32_t kFailureColor = 255;   // red
// How often the scan looks for waiting input: asking the system for every
// cell would cost more than reading the cell (tens of microseconds under
// Wine), and a user does not notice 10 ms.
const DWORD kInputCheckMs = 10;

DWORD g_last_input_check = 0;

// Processes waiting input when the last look is kInputCheckMs ago; whether
// it looked (only then can the search box have changed).
bool ProcessInputInTime() {
    DWORD now = GetTickCount();
    if (now - g_last_input_check < kInputCheckMs) return false;
    g_last_input_check = now;
    ProcessEventsIfInput();
    return true;
}

Text DisplayPath(const Text& path) {
    return replace_subtext(path, window_text(TheMainWindow().编辑框1), "", 1, -1, false);
}

Text SearchText() { return window_text(TheMainWindow().编辑框2); }

void WriteFailureRow(XlHandle book, const Text& path) {
    Grid& grid = TheMainWindow().高级表格1;
    int r = grid.append_row();
    grid.set_text(r, 0, DisplayPath(path));
    grid.set_text(r, 1, "打开失败");
    grid.set_text(r, 2, GlobalLibXl->book_error_message(book));
    grid.set_text_color(r, 0, r, 2, kFailureColor);
}

void WriteHitRow(XlHandle book, int sheet_index, XlHandle sheet, const Text& path, int row, int column,
                 int last_col) {
    Grid& grid = TheMainWindow().高级表格1;
    LibXlWrapper& xl = *GlobalLibXl;
    int data = last_col <= kMaxDataColumns ? last_col : kMaxDataColumns;
    while (grid.column_count() - 3 < data) {
        int c = grid.append_column(ColumnLetters(grid.column_count() - 2));
        grid.set_column_width(c, kDataColumnWidth);
    }
    int r = grid.append_row();
    grid.set_text(r, 0, DisplayPath(path));
    grid.set_text(r, 1, xl.book_get_sheet_name(book, sheet_index));
    grid.set_text(r, 2, ColumnLetters(column + 1) + to_text(row + 1));
    for (int d = 1; d <= data; ++d) grid.set_text(r, d + 2, xl.sheet_read_str(sheet, row, d - 1));
}

}  // namespace

void SearchWorkbook(const Text& folder, const Text& name) {
    if (StopFlag != 0) return;
    LibXlWrapper& xl = *GlobalLibXl;
    Text path = folder + name;
    // The library would open the device and wait on its read for good.
    if (is_device(path)) {
        AppendFailureRowWithReason(path, kDeviceReason);
        return;
    }
    XlHandle book = BookFor(path);
    if (!xl.book_load(book, path)) {
        WriteFailureRow(book, path);
        return;
    }
    // The box can change only while messages are processed: it is read again
    // after each look for input.
    Text sought = SearchText();
    int sheets = xl.book_sheet_count(book);
    for (int s = 0; s < sheets; ++s) {
        XlHandle sheet = xl.book_get_sheet(book, s);
        // No sheet to hand back to the library.
        if (!sheet) continue;
        int last_row = xl.sheet_last_row(sheet);
        int last_col = xl.sheet_last_col(sheet);
        for (int y = 0; y < last_row; ++y) {
            for (int x = 0; x < last_col; ++x) {
                if (find_text(xl.sheet_read_str(sheet, y, x), sought, 1, true) != -1) {
                    // One row per sheet row, at its leftmost matching cell.
                    WriteHitRow(book, s, sheet, path, y, x, last_col);
                    break;
                }
                if (StopFlag != 0) return;
                if (ProcessInputInTime()) sought = SearchText();
            }
        }
    }
}

void OnSearchClicked() {
    MainWindow& main = TheMainWindow();
    if (window_text(main.编辑框2).empty()) return;
    // A search inside the running one would reload the books while the
    // running one still reads their sheets.
    if (SearchInProgress()) return;
    if (!BeginSearch()) return;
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
    EndSearch();
}

}  // namespace xl
