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

// The clock is read every so many cells: a read costs a few nanoseconds,
// more than testing a number cell, and 64 cells take microseconds.
const unsigned kCellsPerClockRead = 64;

// Keeps the windows answering (see PumpWhileBusy); whether messages were
// processed (only then can the search box have changed).
bool PumpInTime(LibXlSearch& search) {
    if (++search.cells_since_clock_read < kCellsPerClockRead) return false;
    search.cells_since_clock_read = 0;
    return PumpWhileBusy();
}

// A load runs on the loader thread while the UI thread waits for it,
// processing input, so that a stop takes effect at once also in a load of
// many seconds. A load given up at a stop runs to its end on its own; its
// book is never read, and the next load waits for it, as the library's
// books are not to be loaded twice at once. One thread serves every load:
// under Wine a new thread per workbook costs more server calls than
// reading a small workbook.
struct LoadJob {
    XlHandle book = nullptr;
    Text path;
    const Text* bytes = nullptr;  // the whole file, when it was read: size bytes of it
    size_t size = 0;
    bool ok = false;
};
LoadJob g_job;  // one load at a time
HANDLE g_loader = nullptr;
HANDLE g_job_ready = nullptr;
HANDLE g_job_done = nullptr;
bool g_given_up = false;

bool Load(const LoadJob& job) {
    LibXlWrapper& xl = *GlobalLibXl;
    return job.size > 0 ? xl.book_load_raw(job.book, *job.bytes, static_cast<int>(job.size))
                        : xl.book_load(job.book, job.path);
}

DWORD WINAPI LoaderMain(void*) {
    for (;;) {
        WaitForSingleObject(g_job_ready, INFINITE);
        g_job.ok = Load(g_job);
        SetEvent(g_job_done);
    }
}

bool LoaderRunning() {
    if (g_loader) return true;
    if (!g_job_ready) g_job_ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!g_job_done) g_job_done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!g_job_ready || !g_job_done) return false;
    g_loader = CreateThread(nullptr, 0, LoaderMain, nullptr, 0, nullptr);
    return g_loader != nullptr;
}

void WaitForGivenUpLoad() {
    if (!g_given_up) return;
    WaitForSingleObject(g_job_done, INFINITE);
    g_given_up = false;
}

const DWORD kStopCheckMs = 50;

enum class Loaded { Yes, No, Stopped };

// bytes: the whole file, size bytes of it, or none (size 0): loaded by name.
Loaded LoadBook(XlHandle book, const Text& path, const Text& bytes, size_t size) {
    WaitForGivenUpLoad();
    g_job.book = book;
    g_job.path = path;
    g_job.bytes = &bytes;
    g_job.size = size;
    g_job.ok = false;
    if (!LoaderRunning()) {  // no thread to spare: the load runs here
        return Load(g_job) ? Loaded::Yes : Loaded::No;
    }
    SetEvent(g_job_ready);
    while (MsgWaitForMultipleObjects(1, &g_job_done, FALSE, kStopCheckMs, QS_INPUT) != WAIT_OBJECT_0) {
        if (StopFlag != 0) {
            g_given_up = true;
            return Loaded::Stopped;
        }
        PumpWhileBusy();
    }
    return g_job.ok ? Loaded::Yes : Loaded::No;
}

void WriteHitRow(MainWindow& main, XlHandle book, int sheet_index, XlHandle sheet, const Text& path, int row,
                 int column, int last_col) {
    LibXlWrapper& xl = *GlobalLibXl;
    AppendHitRow(main, path, xl.book_get_sheet_name(book, sheet_index), ColumnLetters(column + 1) + to_text(row + 1),
                 last_col <= kMaxDataColumns ? last_col : kMaxDataColumns, ColumnLetters,
                 [&](int d) { return xl.sheet_read_str(sheet, row, d - 1); });
}

// Files up to this size are read by the search and handed to the library
// as bytes; larger ones the library reads itself, so that the search keeps
// no buffer of hundreds of megabytes after one large file.
const size_t kMaxBytesLoaded = size_t(64) << 20;

}  // namespace

Text LibXlSearch::sought() const { return window_text(main.编辑框2); }

void SearchWorkbook(LibXlSearch& search, const Text& folder, const Text& name) {
    if (StopFlag != 0) return;
    LibXlWrapper& xl = *GlobalLibXl;
    Text path = folder + name;
    // One open says whether the name is a device, which the library would
    // open and wait on for good, gives the bytes that choose the book and,
    // for all but very large files, the whole file for the library to load:
    // under Wine every open is several calls to the server, which cost more
    // than reading a small workbook. A file that cannot be read whole here
    // is loaded by its name, and the library says what is wrong with it.
    static Text whole;  // kept from file to file: no new pages per file
    // A load given up at a stop may still be reading the last file's bytes.
    WaitForGivenUpLoad();
    // A 64-bit process has address space to spare: room for the largest file
    // taken at once, its pages mapped only as files fill them, instead of
    // fresh pages at every growth.
    if (sizeof(void*) >= 8 && whole.capacity() < kMaxBytesLoaded) whole.reserve(kMaxBytesLoaded);
    size_t size = 0;
    FileStart start = file_start_whole(path, kFormatBytes, kMaxBytesLoaded, whole, size);
    if (start.device) {
        AppendFailureRow(search.main, path, kDeviceReason);
        return;
    }
    XlHandle book = BookFor(start);
    Loaded loaded = LoadBook(book, path, whole, size);
    if (loaded == Loaded::Stopped) return;
    if (loaded == Loaded::No) {
        AppendFailureRow(search.main, path, xl.book_error_message(book));
        return;
    }
    // LibXL says "ok" after a load; the stand-in library says what it left
    // out of a workbook it could read only in part, which is searched all the same.
    Text note = xl.book_error_message(book);
    if (note != "ok") AppendDamagedRow(search.main, path, note);
    // The box can change only while messages are processed: it is read again
    // after each look for input.
    Text sought = search.sought();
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
                    WriteHitRow(search.main, book, s, sheet, path, y, x, last_col);
                    if (PumpInTime(search)) sought = search.sought();
                    break;
                }
                if (StopFlag != 0) return;
                if (PumpInTime(search)) sought = search.sought();
            }
        }
    }
}

void OnSearchClicked(MainWindow& main) {
    // A search inside the running one would reload the books while the
    // running one still reads their sheets: the driver ignores such a click.
    LibXlSearch search(main);
    SearchSteps steps;
    steps.search_workbook = [&search](const Text& folder, const Text& name) { SearchWorkbook(search, folder, name); };
    RunSearch(main, steps);
}

}  // namespace xl
