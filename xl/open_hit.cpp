#include <windows.h>

#include "app/main_window.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/window.h"
#include "xl/edition.h"

namespace xl {

void OnGridDoubleClicked(MainWindow& main) {
    Grid& grid = main.高级表格1;
    int column = grid.current_column();
    if (column != 0 && column != 1) return;
    // The header row is no result.
    if (grid.current_row() < 1) return;
    if (message_box("是否打开文件？", MB_YESNO, "打开") != kAnswerYes) return;
    if (grid.text(grid.current_row(), 1) == "打开失败") return;
    OpenWithExplorer(window_text(main.编辑框1) + grid.text(grid.current_row(), 0));
}

bool OpenWithExplorer(const Text& path) {
    // By full path: a bare "explorer.exe" would be looked for in the
    // program's own and the current directory first. Quoted, so blanks and
    // commas stay inside the one argument.
    Text explorer = windows_directory() + "\\explorer.exe";
    return run_program(explorer, "\"" + explorer + "\" \"" + path + "\"");
}

}  // namespace xl
