// Case tables for ExcelApp and ExcelSheet operations. One row is one call:
//
//   {OP(x.used_range_address(3)),
//    {"ActiveWorkbook.Sheets.Item(3).UsedRange.Address(False, False) -> \"C3:E10\""},
//    "\"C3:E10\"",
//    {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get UsedRange.Address(False, False)"},
//    "\"\""},
//
// - OP(call): the call as the test makes it, on x (the ExcelApp, or the bound
//   ExcelSheet); its result is shown as the log shows values.
// - chains: the fake Excel's answers, one chain from App a line
//   (FakeWorld::chain); unscripted members succeed with an empty value.
// - shown: the result against those answers: "\"C3\"" text, 3 int, 3.0
//   double, True/False bool, <Name> object, empty for nothing returned.
// - script: every call the operation makes, in order, as the fake logs it
//   (get/put/call, members as spelled, arguments by position and type:
//   missing, 0 and "" all differ).
// - empty: the result when the call fails ("\"\"" text, 0, False, empty).
//
// run_app_table / run_sheet_table run each row three times, each on a new
// fake Excel:
// - bound: the result is shown, the log is script, every reference is back;
// - unbound (no application object): the result is empty, no call reaches
//   Excel, and the last-error text is set (when the row makes any call);
// - failing (every member of App fails, so every chain's first step does):
//   the result is empty, no call goes past App, every reference is back.
//
// Rows stay one call each; the fake's own faults (refused writes, a step that
// fails midway) belong in a plain test beside the table.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "excel/excel_app.h"
#include "excel/excel_sheet.h"
#include "tests/excel/excel_fixture.h"

namespace excel {

// A call's result as one value; operations that return nothing give empty.
template <class F>
Variant op_result(F&& call) {
    using R = decltype(call());
    if constexpr (std::is_void_v<R>) {
        call();
        return Variant();
    } else {
        return Variant(call());
    }
}

// The call as written, and the call itself on x.
#define OP(...) #__VA_ARGS__, [](auto& x) { return op_result([&] { return __VA_ARGS__; }); }

template <class Subject>
struct OpCase {
    const char* call;
    std::function<Variant(Subject&)> run;
    std::vector<const char*> chains;
    Text shown;
    std::vector<const char*> script;
    Text empty;
};

using AppCase = OpCase<ExcelApp>;
using SheetCase = OpCase<ExcelSheet>;

void run_app_table(const std::vector<AppCase>& rows);
void run_sheet_table(const std::vector<SheetCase>& rows);

}  // namespace excel
