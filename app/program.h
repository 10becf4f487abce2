// Program start shared by both editions.
#pragma once

class MainWindow;

// What each edition plugs into the shared start and main window. Any hook may
// be left empty.
struct EditionHooks {
    void (*create_global)() = nullptr;                      // the edition's one global object, before the main window
    void (*destroy_global)() = nullptr;                     // the exit routine, at normal process end
    void (*on_main_window_created)(MainWindow&) = nullptr;  // OnMainWindowCreated of the edition
    void (*on_search_clicked)() = nullptr;                  // OnSearchClicked: button "开始搜索"
    void (*on_grid_double_clicked)() = nullptr;             // OnGridDoubleClicked: results grid
};

// Starts the platform, creates the global object, registers the exit
// routine, loads the main window and runs the message loop until it closes;
// returns 0.
int ProgramStart(const EditionHooks& hooks);
