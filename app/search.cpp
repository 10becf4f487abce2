#include "app/search.h"

#include <windows.h>

#include "app/main_window.h"
#include "app/pump.h"
#include "app/stop.h"
#include "app/walker.h"
#include "platform/window.h"

namespace {

const int kDataColumnWidth = 80;
const std::uint32_t kFailureColor = 255;  // red

}  // namespace

void RunSearch(MainWindow& main, const SearchSteps& steps) {
    if (window_text(main.编辑框2).empty()) return;
    // A click on its own button while a search runs is ignored: the running
    // search keeps its grid, its books or Excel, and its stop flag.
    if (!main.search_state.begin()) return;
    if (steps.before_walk) steps.before_walk();

    StopFlag = 0;
    StartStopWindowThread(main.hwnd());

    Grid& grid = main.高级表格1;
    grid.set_row_count(1);
    grid.set_enabled(false);
    grid.reset();
    set_window_text(main.标签1, "搜索中...");

    // What the walk cannot reach becomes a red row too, never a silent gap;
    // after a stop the walk ends, as no later file would be searched.
    WalkFolder(
        window_text(main.编辑框1), "*.xls",
        [&steps](const Text& folder, const Text& name) {
            // A folder of many small workbooks without hits is long work too.
            PumpWhileBusy();
            if (steps.search_workbook) steps.search_workbook(folder, name);
        },
        [&main](const Text& path, const Text& why) { AppendFailureRow(main, path, why); },
        [] { return StopFlag != 0; });

    // Whoever reads the list once it says done must find every row.
    grid.hand_over();
    set_window_text(main.标签1, StopFlag != 0 ? "搜索停止！" : "搜索完成！");
    grid.set_enabled(true);
    StopFlag = 1;
    // The thread would take it within one wait; closing it now keeps it from
    // outliving the search it belongs to.
    if (HWND stop = StopWindowHandle()) destroy_component(stop);
    if (steps.after_walk) steps.after_walk();
    // Last: a close request that came during the search closes the window now.
    main.search_state.end(main.hwnd());
}

Text DisplayPath(const MainWindow& main, const Text& path) {
    return replace_subtext(path, window_text(main.编辑框1), "", 1, -1, false);
}

const char* const kDeviceReason = "名称是设备名（如 COM1、AUX），不是磁盘上的文件，未打开";

namespace {

void AppendRedRow(MainWindow& main, const Text& path, const Text& what, const Text& reason) {
    Grid& grid = main.高级表格1;
    int r = grid.append_row();
    grid.set_text(r, 0, DisplayPath(main, path));
    grid.set_text(r, 1, what);
    grid.set_text(r, 2, reason);
    grid.set_text_color(r, 0, r, 2, kFailureColor);
}

}  // namespace

void AppendFailureRow(MainWindow& main, const Text& path, const Text& reason) {
    AppendRedRow(main, path, "打开失败", reason);
}

void AppendDamagedRow(MainWindow& main, const Text& path, const Text& skipped) {
    AppendRedRow(main, path, "部分损坏", skipped);
}

void AppendHitRow(MainWindow& main, const Text& path, const Text& sheet, const Text& address, int count,
                  ColumnTitle title, const std::function<Text(int column)>& cell) {
    Grid& grid = main.高级表格1;
    while (grid.column_count() - 3 < count) {
        int column = grid.append_column(title(grid.column_count() - 2));
        grid.set_column_width(column, kDataColumnWidth);
    }
    int r = grid.append_row();
    grid.set_text(r, 0, DisplayPath(main, path));
    grid.set_text(r, 1, sheet);
    grid.set_text(r, 2, address);
    for (int j = 1; j <= count; ++j) grid.set_text(r, j + 2, cell(j));
}
