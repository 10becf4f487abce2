// The main window of both programs, its controls and the handlers they share.
#pragma once
#include <windows.h>

#include "app/program.h"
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

protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void create_controls();
    void on_command(int id, int code);

    EditionHooks hooks_;
};

// The main window from the start of its load until it is destroyed; the
// handlers reach the controls through it.
MainWindow& TheMainWindow();
bool MainWindowExists();
// The main window's handle while it exists, else null; from any thread.
HWND MainWindowHandle();
// Makes the main window the active one again, unless another program's
// window is in front: the stop window was above it and may have been active.
void ActivateMainWindow();

// Handlers shared by both editions.
void OnFolderClicked();
void OnMainWindowResized();
