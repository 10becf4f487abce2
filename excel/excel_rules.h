// Rules that every ExcelApp and ExcelSheet operation shares.
#pragma once
#include "platform/automation.h"

namespace excel {

// The Item argument for a name_or_index text: a whole number other than 0
// (blanks around it allowed, full-width digits count) addresses the item by
// number, every other text by name, so "2019年.xls" and "3月" stay names.
Arg name_or_index(const Text& text);

// The sheet an operation works on: the given number, else the active sheet's
// ActiveSheet.Index.
int sheet_or_active(const ComObject& app, const Opt<int>& sheet);

}  // namespace excel
