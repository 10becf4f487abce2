// Whether a search is running inside its button handler on the UI thread.
//
// A search pumps messages while it runs (the folder walker drains the queue,
// the per-workbook searches process waiting input), so the main window can be
// asked to close in the middle of one. The window must not go while the
// handler still uses its controls. So the search driver (RunSearch) does,
// on the UI thread:
//
//     if (!BeginSearch()) return;      // the main window is closing
//     StopFlag = 0; StartThread(RunStopWindow, ...); ...
//     ... the walk ...
//     StopFlag = 1; ...
//     EndSearch();                      // last: may close the main window
//
// A close request during a search (WM_CLOSE on the main window) sets StopFlag
// to 1, so the running workbook search returns and the walk runs to its end
// without opening another workbook; EndSearch of the outermost search then
// asks the main window to close again, and the message loop closes it.
// Searches started inside a running one (the search button stays enabled)
// nest: only the outermost EndSearch closes. The message pumps never swallow
// WM_QUIT (see process_events).
#pragma once

// False when the main window is closing: the handler then returns at once.
bool BeginSearch();
void EndSearch();
bool SearchInProgress();
// The main window's answer to a close request during a search.
void DeferMainWindowClose();
bool MainWindowClosing();
