// The library edition (cellhound_xl): its global wrapper, its books, and its
// handlers of the main window.
#pragma once
#include <cstdint>

#include "app/program.h"
#include "platform/text.h"
#include "platform/whole_file.h"
#include "xl/libxl_wrapper.h"

namespace xl {

// The program's one wrapper, from CreateLibXlWrapper to DestroyLibXlWrapper.
extern LibXlWrapper* GlobalLibXl;
// The run's two books, created once when the main window is created and
// never released: every workbook is loaded into the one that reads its
// format (BookFor), replacing what it held before.
extern XlHandle BookHandle;        // zip-based (xlsx) format
extern XlHandle BinaryBookHandle;  // binary (xls) format

// The edition hooks of ProgramStart.
void CreateLibXlWrapper();
void DestroyLibXlWrapper();
EditionHooks LibXlEditionHooks();

// A new empty book of the zip-based (binary) format.
XlHandle CreateBookHandle();
XlHandle CreateBinaryBookHandle();
// The book that reads a file, from its start (file_start with at least
// kFormatBytes): the binary one when the file begins like a compound file
// (D0 CF 11 E0) or an Excel 2.x-4.0 file, else the zip-based one, which then
// reports its own error
// for anything it cannot read.
const int kFormatBytes = 4;
XlHandle BookFor(const FileStart& start);

// Folder setting into the folder box, "libxl.dll" written beside the
// program when it is missing, then the books created (which loads it).
void OnMainWindowCreated(MainWindow& main);

// The search button: walks the folder box's folder for "*.xls" with
// SearchWorkbook. A click while a search runs is ignored.
void OnSearchClicked(MainWindow& main);

// One search, made by OnSearchClicked: the window it reads the search box of
// and lists its rows in, and how many cells it has tested since it last
// read the clock.
struct LibXlSearch {
    explicit LibXlSearch(MainWindow& window) : main(window) {}
    // The search box's text now.
    Text sought() const;

    MainWindow& main;
    unsigned cells_since_clock_read = 0;
};
// One workbook: one row per sheet row that holds the search text, at its
// leftmost matching cell, or one red row with the library's message when the
// file does not load.
void SearchWorkbook(LibXlSearch& search, const Text& folder, const Text& name);

// Double-click on a result row's path or sheet: asks, then opens the
// workbook through the file manager.
void OnGridDoubleClicked(MainWindow& main);
// Starts the Windows directory's explorer.exe with path as one argument;
// true when it started.
bool OpenWithExplorer(const Text& path);

}  // namespace xl
