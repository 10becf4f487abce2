#include "app/search_state.h"

#include "app/stop.h"

bool SearchState::begin() {
    if (close_deferred_) return false;
    ++depth_;
    return true;
}

void SearchState::end(HWND window) {
    if (depth_ > 0) --depth_;
    if (depth_ == 0 && close_deferred_) {
        close_deferred_ = false;
        if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

void SearchState::defer_close() {
    StopFlag = 1;
    close_deferred_ = true;
}
