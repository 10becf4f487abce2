// The stop flag, the stop window and the thread that shows it during a
// search, and the two address routines.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "platform/window.h"

// 0 while a search may run, 1 after the stop button or the end of a search.
// Shared by the UI thread and the stop-window thread, hence atomic.
extern std::atomic<int> StopFlag;

// "点击停止搜索" in a small window of its own, on the stop-window thread.
class StopWindow : public Window {
public:
    // main: the main window it is kept above (none when null).
    explicit StopWindow(HWND main = nullptr) : main_window_(main) {}
    ~StopWindow() override;
    // Creates and shows it (empty title, at 50, 50, 369 x 115), above the
    // main window.
    bool load();

    HWND 按钮1 = nullptr;  // "点击停止搜索"

protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    HWND main_window_;
};

// The stop window of the running search while it exists, else null. The UI
// thread ends it with destroy_component (a close request: the window belongs
// to the stop-window thread).
HWND StopWindowHandle();

// The stop button's handler: StopFlag := 1.
void OnStopClicked();

// Asks the stop window, if there is one, to come back above the main
// window at once; the main window asks so when it has moved in the z-order
// (a click into it raises it). Posted: the UI thread never waits for the
// stop-window thread.
void RaiseStopWindow();

// For a search that has just set StopFlag to 0: starts its stop-window
// thread over the main window main (null: none to keep the stop window
// above). The thread shows StopWindow and processes its messages in 100 ms
// steps until StopFlag is set, putting the window back above the main window
// at every step where it lies below it; the window goes with the thread,
// which then makes the main window the active one again. It also ends once
// a later search has started its own, since a search that begins within one
// step of the last one's end sets StopFlag back to 0 before this thread has
// seen its 1. The thread's id; 0 when none could be started (the search then
// runs without a stop window).
DWORD StartStopWindowThread(HWND main);
// Body of the stop-window thread that StartStopWindowThread starts, for the
// search of that number.
int RunStopWindow(std::intptr_t search);

// Waits up to milliseconds for every stop-window thread to end, handling
// the calling thread's messages; false when one still runs. For the
// program's exit: ended while one still talks to the display, the process
// can hang in its exit (under Wine until the server kills it).
bool WaitForStopWindowThreads(unsigned milliseconds);

// Runs routine(parameter) on a new thread at once; its id goes to thread_id.
// Failure is not reported (the search runs without a stop window).
using ThreadRoutine = int (*)(std::intptr_t parameter);
void StartThread(ThreadRoutine routine, std::intptr_t parameter, DWORD& thread_id);

template <typename T>
std::intptr_t AddressOf(T& variable) {
    return reinterpret_cast<std::intptr_t>(&variable);
}

// Calls the routine at that address, which takes five pointer-sized ints,
// with a1 .. a5; its result is discarded.
using AddressRoutine = void (*)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);
void CallByAddress(std::intptr_t routine, std::intptr_t a1 = 0, std::intptr_t a2 = 0, std::intptr_t a3 = 0,
                   std::intptr_t a4 = 0, std::intptr_t a5 = 0);
