#include "app/program.h"

#include <windows.h>
#include <objbase.h>
#include <cstdlib>

namespace {

const EditionHooks* g_hooks = nullptr;

void RunExitRoutine() {
    if (g_hooks && g_hooks->destroy_global) g_hooks->destroy_global();
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int ProgramStart(const EditionHooks& hooks) {
    OleInitialize(nullptr);
    g_hooks = &hooks;
    if (hooks.create_global) hooks.create_global();
    std::atexit(RunExitRoutine);

    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "CellhoundMain";
    RegisterClassA(&wc);
    HWND main = CreateWindowA("CellhoundMain", "Cellhound", WS_OVERLAPPEDWINDOW, 50, 50, 800, 500,
                              nullptr, nullptr, inst, nullptr);
    ShowWindow(main, SW_SHOW);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
