// The Excel edition (cellhound_com): its main-window handlers, its search,
// its per-workbook search and the opening of a hit, and the hooks that plug
// them into the shared program start.
#pragma once
#include "app/program.h"
#include "platform/text.h"

namespace excel {

// Reads the remembered folder into the folder box.
void OnMainWindowCreated(MainWindow& main);

// Button "开始搜索": searches every "*.xls" under the folder box for the text
// of the search box and lists the hits in the results grid.
void OnSearchClicked(MainWindow& main);

// Searches one workbook (folder ends in "\") in GlobalExcel's Excel for the
// text of main's search box and appends its hit rows, or one failure row, to
// main's results grid.
void SearchWorkbook(MainWindow& main, const Text& folder, const Text& name);

// Double-click in the results grid: on Yes opens the row's workbook in a new,
// visible Excel with the hit cell selected.
void OnGridDoubleClicked(MainWindow& main);

// Everything cellhound_com hands to ProgramStart.
EditionHooks ExcelEditionHooks();

}  // namespace excel
