// Whether a search is running inside its button handler on the UI thread;
// each main window has one.
//
// A search pumps messages while it runs (the folder walker drains the queue,
// the per-workbook searches process waiting input), so the main window can be
// asked to close in the middle of one. The window must not go while the
// handler still uses its controls. So the search driver (RunSearch) does,
// on the UI thread:
//
//     if (!state.begin()) return;      // the main window is closing
//     StopFlag = 0; StartStopWindowThread(main_window); ...
//     ... the walk ...
//     StopFlag = 1; ...
//     state.end(main_window);          // last: may close the main window
//
// A close request during a search (WM_CLOSE on the main window) sets StopFlag
// to 1, so the running workbook search returns and the walk runs to its end
// without opening another workbook; end() then asks the main window to close
// again, and the message loop closes it. The message pumps never swallow
// WM_QUIT (see process_events).
#pragma once
#include <windows.h>

class SearchState {
public:
    // False when a search runs already (the search button stays enabled, and
    // the running search processes messages, so a click on it comes through
    // again) or the main window is closing: the handler then returns at once.
    bool begin();
    // Posts WM_CLOSE to window when a close request came during the search.
    void end(HWND window);
    bool in_progress() const { return running_; }
    // The main window's answer to a close request during a search.
    void defer_close();
    bool closing() const { return close_deferred_; }

private:
    // UI thread only.
    bool running_ = false;
    bool close_deferred_ = false;
};
