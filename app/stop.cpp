#include "app/stop.h"

#include "app/pump.h"
#include "platform/handle.h"

std::atomic<int> StopFlag{0};

namespace {

const int kStopButton = 101;
const UINT kRaiseMessage = WM_APP + 1;

// What the stop-window threads share with the UI thread, and their life:
// started by a search on the UI thread, each runs its window until its
// search ends or a later one starts. One for the program.
class StopWindowThreads {
public:
    // The thread's id, 0 when none could be started.
    DWORD start(HWND main);
    HWND window() const { return window_; }
    void shown(HWND window) { window_ = window; }
    void gone(HWND window) { window_.compare_exchange_strong(window, nullptr); }
    bool wait(unsigned milliseconds) const;
    // The thread's body, for the search of that number.
    int run(std::intptr_t search);

private:
    std::atomic<HWND> window_{nullptr};     // the running search's stop window
    std::atomic<HWND> main_{nullptr};       // the latest search's main window
    std::atomic<std::intptr_t> search_{0};  // the latest search's number
    std::atomic<int> running_{0};           // threads started and not yet done
};

StopWindowThreads g_threads;

// Where the stop window and the main window lie among the top-level
// windows: one call to the system for the whole z-order, where walking it
// window by window takes one call per step.
struct ZOrder {
    HWND stop, main;
    HWND above_main = nullptr;  // the window right above the main window
    bool stop_seen = false, main_seen = false, stop_above = false;
};

BOOL CALLBACK LookAtWindow(HWND window, LPARAM order_address) {
    ZOrder& order = *reinterpret_cast<ZOrder*>(order_address);
    if (window == order.main) {
        order.main_seen = true;
        order.stop_above = order.stop_seen;
        return FALSE;
    }
    if (window == order.stop) order.stop_seen = true;
    order.above_main = window;
    return TRUE;
}

// Puts the stop window right above the main window when it lies below it,
// else leaves it alone: a window of another program in front stays there.
void KeepAboveMainWindow(HWND stop, HWND main) {
    if (!main || !IsWindow(main) || !IsWindowVisible(stop)) return;
    ZOrder order{stop, main};
    EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&order));
    if (!order.main_seen || order.stop_above) return;
    HWND above = order.above_main;
    // Directly under the topmost windows the main window is the first of the
    // others: the top of those is right above it.
    if (!above || (GetWindowLongPtrW(above, GWL_EXSTYLE) & WS_EX_TOPMOST)) above = HWND_TOP;
    SetWindowPos(stop, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

struct ThreadStart {
    ThreadRoutine routine;
    std::intptr_t parameter;
};

// Makes the main window the active one again, unless another program's
// window is in front: the stop window was above it and may have been active.
void ActivateMainWindow(HWND main) {
    if (!main || !IsWindowVisible(main) || IsIconic(main)) return;
    HWND front = GetForegroundWindow();
    DWORD process = 0;
    if (front) GetWindowThreadProcessId(front, &process);
    if (front && process != GetCurrentProcessId()) return;
    SetForegroundWindow(main);
}

DWORD WINAPI ThreadMain(LPVOID start_address) {
    ThreadStart start = *static_cast<ThreadStart*>(start_address);
    delete static_cast<ThreadStart*>(start_address);
    return static_cast<DWORD>(start.routine(start.parameter));
}

DWORD StopWindowThreads::start(HWND main) {
    main_ = main;
    std::intptr_t search = ++search_;
    ++running_;
    DWORD id = 0;
    StartThread(RunStopWindow, search, id);
    if (!id) --running_;
    return id;
}

int StopWindowThreads::run(std::intptr_t search) {
    const HWND main = main_;
    {
        StopWindow window(main);
        window.load();
        while (StopFlag == 0 && search_ == search) {
            DelayWithEvents(100);
            // Whatever lowered it (the main window activated, by a click or
            // by the system when a window went) posted nothing.
            if (window.hwnd()) KeepAboveMainWindow(window.hwnd(), main);
        }
    }
    // The search has ended or was stopped, and the stop window is gone:
    // the main window is the active one again, not whichever lay next.
    ActivateMainWindow(main);
    --running_;
    return 0;
}

bool StopWindowThreads::wait(unsigned milliseconds) const {
    ULONGLONG end = GetTickCount64() + milliseconds;
    while (running_ > 0) {
        if (GetTickCount64() >= end) return false;
        // Whatever the thread sends this one on its way out is answered.
        DrainMessages();
        Sleep(5);
    }
    return true;
}

}  // namespace

StopWindow::~StopWindow() {
    if (hwnd()) DestroyWindow(hwnd());
}

bool StopWindow::load() {
    // No owner: a window owned across threads ties this thread's input and
    // activation to the UI thread, which looks at its messages only now and
    // then during a search, and a press of the button could wait for it.
    // The window is kept above the main window by its thread instead.
    if (!create_window("CellhoundStop", "", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 50, 50, 369, 115, nullptr))
        return false;
    g_threads.shown(hwnd());
    bool shown = load_window(hwnd());
    KeepAboveMainWindow(hwnd(), main_window_);
    return shown;
}

LRESULT StopWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        按钮1 =
            create_control(hwnd(), "BUTTON", "点击停止搜索", WS_TABSTOP | BS_PUSHBUTTON, kStopButton, 40, 24, 296, 64);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == kStopButton && HIWORD(wparam) == BN_CLICKED) OnStopClicked();
        return 0;
    case kRaiseMessage: KeepAboveMainWindow(hwnd(), main_window_); return 0;
    case WM_NCDESTROY: {
        g_threads.gone(hwnd());
        return Window::handle_message(message, wparam, lparam);
    }
    default: return Window::handle_message(message, wparam, lparam);
    }
}

HWND StopWindowHandle() { return g_threads.window(); }

void OnStopClicked() { StopFlag = 1; }

void RaiseStopWindow() {
    if (HWND stop = StopWindowHandle()) PostMessageW(stop, kRaiseMessage, 0, 0);
}

DWORD StartStopWindowThread(HWND main) { return g_threads.start(main); }

int RunStopWindow(std::intptr_t search) { return g_threads.run(search); }

bool WaitForStopWindowThreads(unsigned milliseconds) { return g_threads.wait(milliseconds); }

void StartThread(ThreadRoutine routine, std::intptr_t parameter, DWORD& thread_id) {
    auto* start = new ThreadStart{routine, parameter};
    // The handle is not kept: nothing waits for the thread by it.
    KernelHandle thread(CreateThread(nullptr, 0, ThreadMain, start, 0, &thread_id));
    if (!thread) delete start;
}

void CallByAddress(std::intptr_t routine, std::intptr_t a1, std::intptr_t a2, std::intptr_t a3, std::intptr_t a4,
                   std::intptr_t a5) {
    if (routine) reinterpret_cast<AddressRoutine>(routine)(a1, a2, a3, a4, a5);
}
