// The search button's steps, the same in both editions, and the result rows
// their per-workbook searches write.
#pragma once
#include <functional>

#include "app/walker.h"
#include "platform/text.h"

class MainWindow;

// What an edition does around the shared steps. Any step may be left empty.
struct SearchSteps {
    // After the checks, before the stop window: the Excel edition starts
    // Excel and sets its options here.
    void (*before_walk)() = nullptr;
    // The walker's callback for every "*.xls" file: the edition's SearchWorkbook.
    FolderWalkCallback search_workbook;
    // The last step, after the stop window's close: the Excel edition quits Excel.
    void (*after_walk)() = nullptr;
};

// One search in main, on the UI thread: an empty search text or a search already
// running ends it at once; else the stop flag cleared and the stop-window
// thread started, the grid cut back to its design-time columns and disabled,
// "搜索中...", the walk of the folder box's folder, "搜索停止！" or
// "搜索完成！", the grid enabled, the stop flag set and the stop window
// closed.
void RunSearch(MainWindow& main, const SearchSteps& steps);

// Data cells of a hit row: the first cells of its sheet row, at most this many.
const int kMaxDataColumns = 50;

// The rows below go to main's results grid.

// path with every occurrence of the folder box's text removed, case
// ignored; the box is read again on every call.
Text DisplayPath(const MainWindow& main, const Text& path);

// A red row: display path, "打开失败", reason.
void AppendFailureRow(MainWindow& main, const Text& path, const Text& reason);

// A red row for a workbook that opened damaged, read in part: display path,
// "部分损坏", what was skipped. Its hit rows follow it.
void AppendDamagedRow(MainWindow& main, const Text& path, const Text& skipped);

// The reason for a listed name that is a device (com1.xls, aux.xls), which
// is never opened: its read would wait for good.
extern const char* const kDeviceReason;

// Data column titles: the edition's column letters.
using ColumnTitle = Text (*)(int column);
// Gives the grid data columns titled title(1), title(2), ... of width 80
// until it holds count of them, then appends a hit row: display path, sheet,
// address and cell(1) .. cell(count) in the data columns.
void AppendHitRow(MainWindow& main, const Text& path, const Text& sheet, const Text& address, int count,
                  ColumnTitle title, const std::function<Text(int column)>& cell);
