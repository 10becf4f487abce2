// The main window of both programs, its controls and the handlers they share.
#pragma once
#include <windows.h>

#include "app/edition_hooks.h"
#include "app/search_state.h"
#include "platform/grid.h"
#include "platform/window.h"

class MainWindow : public Window {
public:
    explicit MainWindow(const EditionHooks& hooks);
    ~MainWindow() override;

    // Creates and shows the window ("Cellhound", at 50, 50, 800 x 500); its
    // creation runs the edition's OnMainWindowCreated.
    bool load();

    HWND 编辑框1 = nullptr;   // the folder to search
    HWND 目录按钮 = nullptr;  // "目录": choose the folder
    HWND 编辑框2 = nullptr;   // the text to look for
    HWND 按钮1 = nullptr;     // "开始搜索"
    HWND 标签1 = nullptr;     // search status
    Grid 高级表格1;           // the results

    // Whether a search runs in this window's handler, and a close request
    // that waits for it.
    SearchState search_state;

protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void create_controls();
    void on_command(int id, int code);

    EditionHooks hooks_;
};

// Handlers shared by both editions.
void OnFolderClicked(MainWindow& main);
void OnMainWindowResized(MainWindow& main);
