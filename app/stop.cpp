#include "app/stop.h"

#include "app/main_window.h"
#include "app/pump.h"

std::atomic<int> StopFlag{0};

namespace {

std::atomic<HWND> g_stop_window{nullptr};
std::atomic<std::intptr_t> g_search{0};

const int kStopButton = 101;

struct ThreadStart {
    ThreadRoutine routine;
    std::intptr_t parameter;
};

DWORD WINAPI ThreadMain(LPVOID start_address) {
    ThreadStart start = *static_cast<ThreadStart*>(start_address);
    delete static_cast<ThreadStart*>(start_address);
    return static_cast<DWORD>(start.routine(start.parameter));
}

}  // namespace

StopWindow::~StopWindow() {
    if (hwnd()) DestroyWindow(hwnd());
}

bool StopWindow::load() {
    // Owned by the main window, so it always comes up above it, also when the
    // main window was left inactive.
    if (!create_window("CellhoundStop", "", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 50, 50, 369, 115,
                       MainWindowHandle()))
        return false;
    g_stop_window = hwnd();
    return load_window(hwnd());
}

LRESULT StopWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        按钮1 = create_control(hwnd(), "BUTTON", "点击停止搜索", WS_TABSTOP | BS_PUSHBUTTON, kStopButton, 40, 24, 296, 64);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == kStopButton && HIWORD(wparam) == BN_CLICKED) OnStopClicked();
        return 0;
    case WM_NCDESTROY: {
        HWND self = hwnd();
        g_stop_window.compare_exchange_strong(self, nullptr);
        return Window::handle_message(message, wparam, lparam);
    }
    default:
        return Window::handle_message(message, wparam, lparam);
    }
}

HWND StopWindowHandle() { return g_stop_window.load(); }

void OnStopClicked() { StopFlag = 1; }

int RunStopWindow(std::intptr_t search) {
    {
        StopWindow window;
        window.load();
        while (StopFlag == 0 && g_search == search) DelayWithEvents(100);
    }
    // The search has ended or was stopped, and the stop window is gone:
    // the main window is the active one again, not whichever lay next.
    ActivateMainWindow();
    return 0;
}

std::intptr_t NewStopWindowSearch() { return ++g_search; }

void StartThread(ThreadRoutine routine, std::intptr_t parameter, DWORD& thread_id) {
    auto* start = new ThreadStart{routine, parameter};
    HANDLE thread = CreateThread(nullptr, 0, ThreadMain, start, 0, &thread_id);
    if (thread) CloseHandle(thread);
    else delete start;
}

void CallByAddress(std::intptr_t routine, std::intptr_t a1, std::intptr_t a2, std::intptr_t a3, std::intptr_t a4,
                   std::intptr_t a5) {
    if (routine) reinterpret_cast<AddressRoutine>(routine)(a1, a2, a3, a4, a5);
}
