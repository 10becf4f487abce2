#include "app/search_state.h"

#include "app/stop.h"

bool SearchState::begin() {
    if (running_ || close_deferred_) return false;
    running_ = true;
    return true;
}

void SearchState::end(HWND window) {
    running_ = false;
    if (close_deferred_) {
        close_deferred_ = false;
        if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

void SearchState::defer_close() {
    StopFlag = 1;
    close_deferred_ = true;
}
