#include "app/failure_row.h"

#include "app/main_window.h"
#include "platform/window.h"

const char* const kDeviceReason = "名称是设备名（如 COM1、AUX），不是磁盘上的文件，未打开";

void AppendFailureRowWithReason(const Text& path, const Text& why) {
    MainWindow& main = TheMainWindow();
    Grid& grid = main.高级表格1;
    int r = grid.append_row();
    grid.set_text(r, 0, replace_subtext(path, window_text(main.编辑框1), "", 1, -1, false));
    grid.set_text(r, 1, "打开失败");
    grid.set_text(r, 2, why);
    grid.set_text_color(r, 0, r, 2, 255);
}
