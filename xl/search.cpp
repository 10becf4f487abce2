#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "app/main_window.h"
#include "app/pump.h"
#include "app/search.h"
#include "app/stop.h"
#include "platform/text.h"
#include "platform/whole_file.h"
#include "platform/window.h"
#include "reader/zip_directory.h"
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
// book is never read, and the next load waits for it in the same way, as
// the library's books are not to be loaded twice at once. One thread serves every load:
// under Wine a new thread per workbook costs more server calls than
// reading a small workbook. The hand-off is a lock and two condition
// variables, not events: under Wine they wait in the kernel, while every
// event signalled or waited on is a call to the server (five per workbook).
struct LoadJob {
    XlHandle book = nullptr;
    Text path;
    const Text* bytes = nullptr;  // the whole file, when it was read: size bytes of it
    size_t size = 0;
    bool ok = false;
};
LoadJob g_job;  // one load at a time
SRWLOCK g_lock = SRWLOCK_INIT;
CONDITION_VARIABLE g_job_posted = CONDITION_VARIABLE_INIT;
CONDITION_VARIABLE g_job_finished = CONDITION_VARIABLE_INIT;
// Under g_lock.
bool g_posted = false;
bool g_finished = true;
HANDLE g_loader = nullptr;
bool g_given_up = false;

bool Load(const LoadJob& job) {
    LibXlWrapper& xl = *GlobalLibXl;
    return job.size > 0 ? xl.book_load_raw(job.book, *job.bytes, static_cast<int>(job.size))
                        : xl.book_load(job.book, job.path);
}

DWORD WINAPI LoaderMain(void*) {
    AcquireSRWLockExclusive(&g_lock);
    for (;;) {
        while (!g_posted) SleepConditionVariableSRW(&g_job_posted, &g_lock, INFINITE, 0);
        g_posted = false;
        ReleaseSRWLockExclusive(&g_lock);
        bool ok = Load(g_job);
        AcquireSRWLockExclusive(&g_lock);
        g_job.ok = ok;
        g_finished = true;
        WakeAllConditionVariable(&g_job_finished);
    }
}

bool LoaderRunning() {
    if (!g_loader) g_loader = CreateThread(nullptr, 0, LoaderMain, nullptr, 0, nullptr);
    return g_loader != nullptr;
}

void PostJob() {
    AcquireSRWLockExclusive(&g_lock);
    g_finished = false;
    g_posted = true;
    ReleaseSRWLockExclusive(&g_lock);
    WakeConditionVariable(&g_job_posted);
}

// Whether the posted load has finished, waiting up to ms for it.
bool JobFinished(DWORD ms) {
    AcquireSRWLockExclusive(&g_lock);
    if (!g_finished) SleepConditionVariableSRW(&g_job_finished, &g_lock, ms, 0);
    bool finished = g_finished;
    ReleaseSRWLockExclusive(&g_lock);
    return finished;
}

// Whether the loader is free: a load given up at a stop may run for many
// seconds more, so the wait for it processes input and ends at a stop
// (false), the load still given up.
bool GivenUpLoadEnded() {
    if (!g_given_up) return true;
    while (!JobFinished(kInputCheckMs)) {
        if (StopFlag != 0) return false;
        PumpWhileBusy();
    }
    g_given_up = false;
    return true;
}

enum class Loaded { Yes, No, Stopped };

// A load of this little work runs on the UI thread: it ends within a few
// milliseconds, and the hand-off to the loader thread and back (two thread
// switches) costs more than that. File bytes, and for a zip package what its
// parts unpack to, as a few kilobytes may unpack to many megabytes.
const size_t kQuickFileBytes = size_t(256) << 10;
const std::uint64_t kQuickUnpackedBytes = std::uint64_t(2) << 20;

}  // namespace

std::uint64_t ZipUnpackedSize(const char* bytes, size_t size) {
    using reader::detail::le16;
    using reader::detail::le32;
    using reader::detail::ZipDirectory;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes);
    const std::uint64_t unknown = UINT64_MAX;
    const size_t kEntry = 46;
    ZipDirectory dir = reader::detail::find_zip_directory(data, size);
    if (dir.status != ZipDirectory::Found) return unknown;
    std::uint64_t total = 0;
    size_t p = dir.offset, end = size_t(dir.offset) + dir.size;
    for (std::uint32_t i = 0; i < dir.entries; ++i) {
        if (end - p < kEntry || le32(data + p) != 0x02014B50) return unknown;
        std::uint32_t unpacked = le32(data + p + 24);
        if (unpacked == 0xFFFFFFFF) return unknown;
        total += unpacked;
        size_t next = p + kEntry + le16(data + p + 28) + le16(data + p + 30) + le16(data + p + 32);
        if (next > end) return unknown;
        p = next;
    }
    return total;
}

bool QuickToLoad(const char* data, size_t size, bool binary) {
    if (size == 0 || size > kQuickFileBytes) return false;
    return binary || ZipUnpackedSize(data, size) <= kQuickUnpackedBytes;
}

namespace {

// bytes: the whole file, size bytes of it, or none (size 0): loaded by name.
// The loader is free (GivenUpLoadEnded).
Loaded LoadBook(XlHandle book, const Text& path, const Text& bytes, size_t size) {
    g_job.book = book;
    g_job.path = path;
    g_job.bytes = &bytes;
    g_job.size = size;
    g_job.ok = false;
    // Else no thread to spare: the load runs here too.
    if (QuickToLoad(bytes.data(), size, book == BinaryBookHandle) || !LoaderRunning()) {
        return Load(g_job) ? Loaded::Yes : Loaded::No;
    }
    PostJob();
    // Between looks the wait wakes for nothing, input included: it looks at
    // the stop flag and (by the clock) at waiting input every kInputCheckMs.
    while (!JobFinished(kInputCheckMs)) {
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
    // A load given up at a stop may still be reading the last file's bytes,
    // and the library loads one book at a time.
    if (!GivenUpLoadEnded()) return;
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
        // Rows above the first used one and columns left of the first used
        // one hold nothing: a sheet whose cells lie far out starts there.
        int first_row = std::max(0, xl.sheet_first_row(sheet));
        int first_col = std::max(0, xl.sheet_first_col(sheet));
        int last_row = xl.sheet_last_row(sheet);
        int last_col = xl.sheet_last_col(sheet);
        for (int y = first_row; y < last_row; ++y) {
            for (int x = first_col; x < last_col; ++x) {
                // Tested in place: a copy of every cell would cost more than the test.
                if (text_holds(xl.sheet_read_str_in_place(sheet, y, x), sought)) {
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
