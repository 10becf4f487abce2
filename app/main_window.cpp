#include "app/main_window.h"

#include "app/mouse.h"
#include "app/settings.h"
#include "app/stop.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace {

enum ControlId { kFolderBox = 101, kFolderButton, kSearchBox, kSearchButton, kStatusLabel };

const int kMinWidth = 800;
const int kMinHeight = 500;

}  // namespace

MainWindow::MainWindow(const EditionHooks& hooks)
    : 高级表格1({{"文件位置", 80}, {"表名称", 60}, {"单元格", 60}}), hooks_(hooks) {}

MainWindow::~MainWindow() {
    if (hwnd()) DestroyWindow(hwnd());
}

bool MainWindow::load() {
    if (!create_window("CellhoundMain", "Cellhound", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 50, 50, kMinWidth,
                       kMinHeight, nullptr))
        return false;
    return load_window(hwnd());
}

void MainWindow::create_controls() {
    HWND w = hwnd();
    编辑框1 = create_control(w, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, kFolderBox, 8, 8, 640, 40);
    目录按钮 = create_control(w, "BUTTON", "目录", WS_TABSTOP | BS_PUSHBUTTON, kFolderButton, 656, 11, 80, 32);
    编辑框2 = create_control(w, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, kSearchBox, 16, 64, 384, 40);
    按钮1 = create_control(w, "BUTTON", "开始搜索", WS_TABSTOP | BS_PUSHBUTTON, kSearchButton, 416, 64, 80, 32);
    标签1 = create_control(w, "STATIC", "", SS_LEFT, kStatusLabel, 616, 64, 160, 24);
    高级表格1.create(w, 0, 115, 790, 350);
    高级表格1.on_double_click = [this] {
        if (hooks_.on_grid_double_clicked) hooks_.on_grid_double_clicked(*this);
    };
}

void MainWindow::on_command(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == kFolderButton) OnFolderClicked(*this);
    else if (id == kSearchButton && hooks_.on_search_clicked) hooks_.on_search_clicked(*this);
}

LRESULT MainWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        create_controls();
        if (hooks_.on_main_window_created) hooks_.on_main_window_created(*this);
        return 0;
    case WM_COMMAND:
        if (lparam) on_command(LOWORD(wparam), HIWORD(wparam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        // A click into the window during a search raises it above the stop window.
        if (!(reinterpret_cast<const WINDOWPOS*>(lparam)->flags & SWP_NOZORDER)) RaiseStopWindow();
        return Window::handle_message(message, wparam, lparam);
    case WM_SIZE:
        // Minimising is no new size of the window.
        if (wparam != SIZE_MINIMIZED) OnMainWindowResized(*this);
        return 0;
    case WM_CLOSE:
        // A search pumps messages inside its handler: it must unwind before
        // the window goes (see search_state.h).
        if (search_state.in_progress()) search_state.defer_close();
        else DestroyWindow(hwnd());
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return Window::handle_message(message, wparam, lparam);
    }
}

void OnFolderClicked(MainWindow& main) {
    Text folder = browse_for_folder("选择文件夹", true, window_text(main.编辑框1));
    if (folder.empty()) folder = DefaultFolder();
    set_window_text(main.编辑框1, folder);
    write_ini(SettingsFile(), "目录", "目录", folder);
}

void OnMainWindowResized(MainWindow& main) {
    HWND window = main.hwnd();
    if (window_width(window) < kMinWidth) {
        set_window_size(window, kMinWidth, window_height(window));
        PostMouseAction(window, {}, {}, 1, 4);
    }
    if (window_height(window) < kMinHeight) {
        set_window_size(window, window_width(window), kMinHeight);
        PostMouseAction(window, {}, {}, 1, 4);
    }
    set_window_size(main.高级表格1.hwnd(), window_width(window) - 10, window_height(window) - 150);
}
