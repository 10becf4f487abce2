#include <windows.h>

#include <algorithm>

#include "app/main_window.h"
#include "app/pump.h"
#include "app/search.h"
#include "app/stop.h"
#include "platform/text.h"
#include "platform/window.h"
#include "xl/book_loader.h"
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

void WriteHitRow(MainWindow& main, XlHandle book, int sheet_index, XlHandle sheet, const Text& path, int row,
                 int column, int last_col) {
    LibXlWrapper& xl = *GlobalLibXl;
    AppendHitRow(main, path, xl.book_get_sheet_name(book, sheet_index), ColumnLetters(column + 1) + to_text(row + 1),
                 last_col <= kMaxDataColumns ? last_col : kMaxDataColumns, ColumnLetters,
                 [&](int d) { return xl.sheet_read_str(sheet, row, d - 1); });
}

// The workbook at path loaded into the book of its format, or a red row that
// says why not; false when it did not load or a stop came.
bool LoadWorkbook(LibXlSearch& search, const Text& path, XlHandle& book) {
    LibXlWrapper& xl = *GlobalLibXl;
    BookLoader& loader = BookLoader::instance();
    // A load given up at a stop may still be reading the last file's bytes,
    // and the library loads one book at a time.
    if (!loader.given_up_load_ended()) return false;
    // One open says whether the name is a device, which the library would
    // open and wait on for good, and gives the bytes that choose the book. A
    // file that cannot be read whole here is loaded by its name, and the
    // library says what is wrong with it.
    FileStart start = loader.read(path, kFormatBytes);
    if (start.device) {
        AppendFailureRow(search.main, path, kDeviceReason);
        return false;
    }
    book = BookFor(start);
    BookLoader::Loaded loaded = loader.load(book, path);
    if (loaded == BookLoader::Loaded::Stopped) return false;
    if (loaded == BookLoader::Loaded::No) {
        AppendFailureRow(search.main, path, xl.book_error_message(book));
        return false;
    }
    // LibXL says "ok" after a load; the stand-in library says what it left
    // out of a workbook it could read only in part, which is searched all the same.
    Text note = xl.book_error_message(book);
    if (note != "ok") AppendDamagedRow(search.main, path, note);
    return true;
}

// One row per sheet row that holds sought, at its leftmost matching cell;
// false at a stop. sought is read again whenever messages were processed.
bool ScanSheet(LibXlSearch& search, XlHandle book, int index, const Text& path, Text& sought) {
    LibXlWrapper& xl = *GlobalLibXl;
    XlHandle sheet = xl.book_get_sheet(book, index);
    // No sheet to hand back to the library.
    if (!sheet) return true;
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
                WriteHitRow(search.main, book, index, sheet, path, y, x, last_col);
                if (PumpInTime(search)) sought = search.sought();
                break;
            }
            if (StopFlag != 0) return false;
            if (PumpInTime(search)) sought = search.sought();
        }
    }
    return true;
}

}  // namespace

Text LibXlSearch::sought() const { return window_text(main.编辑框2); }

void SearchWorkbook(LibXlSearch& search, const Text& folder, const Text& name) {
    if (StopFlag != 0) return;
    Text path = folder + name;
    XlHandle book = nullptr;
    if (!LoadWorkbook(search, path, book)) return;
    // The box can change only while messages are processed: it is read again
    // after each look for input.
    Text sought = search.sought();
    int sheets = GlobalLibXl->book_sheet_count(book);
    for (int s = 0; s < sheets; ++s) {
        if (!ScanSheet(search, book, s, path, sought)) return;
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
