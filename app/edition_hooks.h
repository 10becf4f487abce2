// What each edition plugs into the shared start and main window.
#pragma once

class MainWindow;

// Any hook may be left empty. The handlers get the window they belong to.
struct EditionHooks {
    void (*create_global)() = nullptr;                      // the edition's one global object, before the main window
    void (*destroy_global)() = nullptr;                     // the exit routine, at normal process end
    void (*on_main_window_created)(MainWindow&) = nullptr;  // OnMainWindowCreated of the edition
    void (*on_search_clicked)(MainWindow&) = nullptr;       // OnSearchClicked: button "开始搜索"
    void (*on_grid_double_clicked)(MainWindow&) = nullptr;  // OnGridDoubleClicked: results grid
};
