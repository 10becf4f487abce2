#include "app/search_state.h"

#include "app/main_window.h"
#include "app/stop.h"

namespace {

// UI thread only.
int g_depth = 0;
bool g_close_deferred = false;

}  // namespace

bool BeginSearch() {
    if (g_close_deferred) return false;
    ++g_depth;
    return true;
}

void EndSearch() {
    if (g_depth > 0) --g_depth;
    if (g_depth == 0 && g_close_deferred) {
        g_close_deferred = false;
        if (MainWindowExists()) PostMessageA(TheMainWindow().hwnd(), WM_CLOSE, 0, 0);
    }
}

bool SearchInProgress() { return g_depth > 0; }

void DeferMainWindowClose() {
    StopFlag = 1;
    g_close_deferred = true;
}

bool MainWindowClosing() { return g_close_deferred; }
