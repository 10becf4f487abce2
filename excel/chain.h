// The chain steps that ExcelApp and ExcelSheet operations share, each from
// the application object. They make the same calls an operation would make
// itself, so a failed step leaves an empty object and the rest of the chain
// fails quietly.
#pragma once
#include "platform/automation.h"

namespace excel {

// The Item argument for a name_or_index text: a whole number other than 0
// (blanks around it allowed, full-width digits count) addresses the item by
// number, every other text by name, so "2019年.xls" and "3月" stay names.
Arg name_or_index(const Text& text);

// The Item argument for a window text: a text that is a number as a whole
// (blanks around it allowed, full-width digits and signs count) further
// from 0 than 0.0000001 addresses the window by number, passed as a real
// number; every other text by caption. A caption is a workbook's name, so
// "1月.xls" stays the caption of its own window, not window 1.
Arg window_item(const Text& text);

// The sheet an operation works on: the given number, else the active sheet's
// ActiveSheet.Index.
int sheet_or_active(const ComObject& app, const Opt<int>& sheet);

// ActiveWorkbook.Sheets.Item(sheet), an omitted sheet being the active one.
// The number is read before the chain starts: written as one expression,
// ActiveWorkbook.Sheets would be read first.
ComObject default_sheet(const ComObject& app, const Opt<int>& sheet);

// Worksheets.Item(sheet), with the collection and Item spelled as the caller
// names them; an omitted sheet is the active sheet itself. ActiveSheet.Index
// counts chart sheets and Worksheets does not, so with a chart sheet in front
// Worksheets.Item(ActiveSheet.Index) is another sheet than the one in view.
ComObject worksheet(const ComObject& app, const Opt<int>& sheet, const char* worksheets = "Worksheets",
                    const char* item = "Item");

// ActiveWorkbook.Sheets.Item(name_or_index) and Workbooks.Item(name_or_index).
ComObject sheet_by_name_or_index(const ComObject& app, const Text& name_or_index);
ComObject workbook_by_name_or_index(const ComObject& app, const Text& name_or_index);

// ActiveWorkbook.ActiveSheet.PageSetup.
ComObject active_page_setup(const ComObject& app);

// range.Address(row_absolute, column_absolute): by default the relative A1
// form (B3, A1:F20).
Text address_of(const ComObject& range, bool row_absolute = false, bool column_absolute = false);

// Application.WorksheetFunction, where Excel's worksheet functions are called.
ComObject worksheet_function(const ComObject& app);

}  // namespace excel
