#include <windows.h>

#include "app/main_window.h"
#include "app/pump.h"
#include "app/search.h"
#include "app/stop.h"
#include "platform/text.h"
#include "platform/whole_file.h"
#include "platform/window.h"
#include "xl/column_letters.h"
#include "xl/edition.h"

namespace xl {

namespace {

// How often the scan looks for waiting input: asking the system for every
// cell would cost more than reading the cell (tens of microseconds under
// Wine), and a user does not notice 10 ms.
const DWORD kInputCheckMs = 10;

// The clock itself is read every so many cells: a read costs a few
// nanoseconds, more than testing a number cell, and 64 cells take microseconds.
const unsigned kCellsPerClockRead = 64;

DWORD g_last_input_check = 0;
unsigned g_cells_since_clock_read = 0;

// Processes waiting input when the last look is kInputCheckMs ago; whether
// it looked (only then can the search box have changed).
bool ProcessInputInTime() {
    if (++g_cells_since_clock_read < kCellsPerClockRead) return false;
    g_cells_since_clock_read = 0;
    DWORD now = GetTickCount();
    if (now - g_last_input_check < kInputCheckMs) return false;
    g_last_input_check = now;
    ProcessEventsIfInput();
    return true;
}

Text SearchText() { return window_text(TheMainWindow().编辑框2); }

// A load runs on a thread of its own while the UI thread waits for it,
// processing input, so that a stop takes effect at once also in a load of
// many seconds. A load given up at a stop runs to its end on its own; its
// book is never read, and the next load waits for it, as the library's
// books are not to be loaded twice at once.
struct LoadJob {
    XlHandle book;
    Text path;
    bool ok = false;
};
HANDLE g_given_up = nullptr;
LoadJob* g_given_up_job = nullptr;

DWORD WINAPI LoadThread(void* parameter) {
    LoadJob& job = *static_cast<LoadJob*>(parameter);
    job.ok = GlobalLibXl->book_load(job.book, job.path);
    return 0;
}

void WaitForGivenUpLoad() {
    if (!g_given_up) return;
    WaitForSingleObject(g_given_up, INFINITE);
    CloseHandle(g_given_up);
    delete g_given_up_job;
    g_given_up = nullptr;
    g_given_up_job = nullptr;
}

const DWORD kStopCheckMs = 50;

enum class Loaded { Yes, No, Stopped };

Loaded LoadBook(XlHandle book, const Text& path) {
    WaitForGivenUpLoad();
    auto* job = new LoadJob{book, path};
    HANDLE thread = CreateThread(nullptr, 0, LoadThread, job, 0, nullptr);
    if (!thread) {  // no thread to spare: the load runs here
        bool ok = GlobalLibXl->book_load(book, path);
        delete job;
        return ok ? Loaded::Yes : Loaded::No;
    }
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, kStopCheckMs, QS_INPUT) != WAIT_OBJECT_0) {
        if (StopFlag != 0) {
            g_given_up = thread;
            g_given_up_job = job;
            return Loaded::Stopped;
        }
        ProcessEventsIfInput();
    }
    CloseHandle(thread);
    bool ok = job->ok;
    delete job;
    return ok ? Loaded::Yes : Loaded::No;
}

void WriteHitRow(XlHandle book, int sheet_index, XlHandle sheet, const Text& path, int row, int column,
                 int last_col) {
    LibXlWrapper& xl = *GlobalLibXl;
    AppendHitRow(path, xl.book_get_sheet_name(book, sheet_index), ColumnLetters(column + 1) + to_text(row + 1),
                 last_col <= kMaxDataColumns ? last_col : kMaxDataColumns, ColumnLetters,
                 [&](int d) { return xl.sheet_read_str(sheet, row, d - 1); });
}

}  // namespace

void SearchWorkbook(const Text& folder, const Text& name) {
    if (StopFlag != 0) return;
    LibXlWrapper& xl = *GlobalLibXl;
    Text path = folder + name;
    // One open says whether the name is a device, which the library would
    // open and wait on for good, and gives the bytes that choose the book.
    FileStart start = file_start(path, kFormatBytes);
    if (start.device) {
        AppendFailureRow(path, kDeviceReason);
        return;
    }
    XlHandle book = BookFor(start);
    Loaded loaded = LoadBook(book, path);
    if (loaded == Loaded::Stopped) return;
    if (loaded == Loaded::No) {
        AppendFailureRow(path, xl.book_error_message(book));
        return;
    }
    // The box can change only while messages are processed: it is read again
    // after each look for input.
    Text sought = SearchText();
    int sheets = xl.book_sheet_count(book);
    for (int s = 0; s < sheets; ++s) {
        XlHandle sheet = xl.book_get_sheet(book, s);
        // No sheet to hand back to the library.
        if (!sheet) continue;
        int last_row = xl.sheet_last_row(sheet);
        int last_col = xl.sheet_last_col(sheet);
        for (int y = 0; y < last_row; ++y) {
            for (int x = 0; x < last_col; ++x) {
                // Tested in place: a copy of every cell would cost more than the test.
                if (find_text(xl.sheet_read_str_in_place(sheet, y, x), sought, 1, true) != -1) {
                    // One row per sheet row, at its leftmost matching cell.
                    WriteHitRow(book, s, sheet, path, y, x, last_col);
                    break;
                }
                if (StopFlag != 0) return;
                if (ProcessInputInTime()) sought = SearchText();
            }
        }
    }
}

void OnSearchClicked() {
    // A search inside the running one would reload the books while the
    // running one still reads their sheets: the driver ignores such a click.
    SearchSteps steps;
    steps.search_workbook = SearchWorkbook;
    RunSearch(steps);
}

}  // namespace xl
