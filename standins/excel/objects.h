// The stand-in's object model: Application, Workbooks, Workbook, Sheets,
// Worksheets, Worksheet, Chart and Range, each a table of members.
#pragma once
#include <windows.h>
#include <ole2.h>

namespace excel_standin {

// A new Application: one "Excel" of its own, invisible, no workbook open.
// The caller owns the returned reference.
IDispatch* create_application();

}  // namespace excel_standin
