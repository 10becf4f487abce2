// Lookups, address builders, formula builders and counting: one row per
// operation, and the formula builders' faults beside the table.
#include "excel/excel_sheet.h"

#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

// Rows take the same shape as the other sheet tables. Results are turned into the operation's
// type: VLookup's 12.5 comes back as the text "12.5", and Match's 2.9 as 2, cut rather than
// rounded. The lookup formula reads the table's address with Address(True, False), making rows
// absolute (B1:B100 becomes B$1:B$100). It then writes the formula, reads Value and puts it back
// to freeze the results. In the datedif formula each quote inside a literal is doubled, so 2020"
// is written inside the formula as "2020""".
TEST(ExcelSheetLookups, Table) {
    // count_ifs takes a flag for using each group's own sheet, then groups of sheet, range and
    // criteria. The row without the flag reads six ranges, two real and four empty. In the first
    // row, group two is empty while group three is filled, a gap, so -1 comes back; in the second
    // row, group one has no criteria, so -1 again. With the flag set, an omitted sheet becomes
    // Worksheets.Item(0), whose range is never read, so CountIfs gets nothing in its place. Groups
    // after the last criteria still read Item(0) but are not passed.
    run_sheet_table({
        // The table of the active workbook's sheet, exact match by default.
        {OP(x.vlookup({}, Variant("甲"), "A1:C9", 3)),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"A1:C9\")", "Application.WorksheetFunction.VLookup -> 12.5"},
         "\"12.5\"",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"A1:C9\")", "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.VLookup(\"甲\", <Range>, 3, False)"},
         "\"\""},
        {OP(x.vlookup(3, Variant(7), "A1:C9", 2, true)),
         {"ActiveWorkbook.Sheets.Item(3).Range(\"A1:C9\")", "Application.WorksheetFunction.VLookup -> \"乙\""},
         "\"乙\"",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get Item.Range(\"A1:C9\")",
          "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.VLookup(7, <Range>, 2, True)"},
         "\"\""},
        // Not found: Excel raises, as for any failure.
        {OP(x.vlookup(3, Variant("无"), "A1:C9", 2)),
         {"Application.WorksheetFunction.VLookup -> fail"},
         "\"\"",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.VLookup(\"无\", nothing, 2, False)"},
         "\"\""},
        {OP(x.match({}, "B1:B9", Variant(7))),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"B1:B9\")", "Application.WorksheetFunction.Match -> 4.0"},
         "4",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"B1:B9\")", "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.Match(7, <Range>, 0)"},
         "0"},
        {OP(x.match(1, "B1:B9", Variant("甲"), -1)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"B1:B9\")", "Application.WorksheetFunction.Match -> 2.9"},
         "2",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get Item.Range(\"B1:B9\")",
          "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.Match(\"甲\", <Range>, -1)"},
         "0"},

        // Address builders on the active sheet; no count: the text itself.
        {OP(x.resize_address("不是地址")), {}, "\"不是地址\"", {}, "\"不是地址\""},
        {OP(x.resize_address("B2", 3)),
         {"Range(\"B2\").Resize(3, 1).Address(False, False) -> \"B2:B4\""},
         "\"B2:B4\"",
         {"get App.Range(\"B2\")", "get Range.Resize(3, 1)", "get Resize.Address(False, False)"},
         "\"\""},
        {OP(x.resize_address("B2", {}, 2)),
         {"Range(\"B2\").Resize(1, 2).Address(False, False) -> \"B2:C2\""},
         "\"B2:C2\"",
         {"get App.Range(\"B2\")", "get Range.Resize(1, 2)", "get Resize.Address(False, False)"},
         "\"\""},
        {OP(x.offset_resize_address("B2", 1)),
         {"Range(\"B2\").Offset(1).Resize(1, 1).Address(False, False) -> \"B3\""},
         "\"B3\"",
         {"get App.Range(\"B2\")", "get Range.Offset(1)", "get Offset.Resize(1, 1)",
          "get Resize.Address(False, False)"},
         "\"\""},
        {OP(x.offset_resize_address("B5", -2, 2, 3)),
         {"Range(\"B5\").Offset(-2).Resize(2, 3).Address(False, False) -> \"B3:D4\""},
         "\"B3:D4\"",
         {"get App.Range(\"B5\")", "get Range.Offset(-2)", "get Offset.Resize(2, 3)",
          "get Resize.Address(False, False)"},
         "\"\""},

        {OP(x.find_in_cell({}, "乙", 2, 3)),
         {"ActiveWorkbook.Sheets.Item(2).cells.item(2, 3).Value -> \"甲乙\"",
          "Application.WorksheetFunction.Find -> 2.0"},
         "2",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.cells", "get cells.item(2, 3)", "get item.Value", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.Find(\"乙\", \"甲乙\")"},
         "0"},

        // The lookup formula over the table's rows made absolute, then its
        // results as values.
        {OP(x.set_lookup_formula({}, "C2:C9", "B1:B100", "A2")),
         {"Range(\"B1:B100\").Address(True, False) -> \"B$1:B$100\"", "Range(\"A2\").Address(False, False) -> \"A2\"",
          "ActiveWorkbook.Sheets.Item(2).Range(\"C2:C9\").Value -> \"甲\""},
         "empty",
         {"get App.Range(\"B1:B100\")", "get Range.Address(True, False)", "get App.Range(\"A2\")",
          "get Range2.Address(False, False)", "get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook",
          "get Book.Sheets", "get Sheets.Item(2)", "get Item.Range(\"C2:C9\")",
          "put Range3.Formula = \"=IFERROR(VLOOKUP(A2,B$1:B$100,1,0),\"\") \"", "get Range3.Value",
          "put Range3.Value = \"甲\""},
         "empty"},
        {OP(x.set_datedif_formula({}, "D2:D9", "2020-1-1", "2021-1-1", "C2")),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"D2:D9\").Value -> 3"},
         "True",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"D2:D9\")",
          "put Range.Formula = \"=IF(DATEDIF(\"2020-1-1\",C2,\"D\")>=1,IF(DATEDIF(\"2021-1-1\",C2,\"D\")<0,"
          "\"可以删除\",\"\"),\"\")\"",
          "get Range.Value", "put Range.Value = 3"},
         "False"},
        // Texts inside the formula's literals have their quotes doubled.
        {OP(x.set_datedif_formula(1, "D2", "2020\"", "2021", "C2", Text("说\"是\""), Text("M\""))),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"D2\")"},
         "True",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get Item.Range(\"D2\")",
          "put Range.Formula = \"=IF(DATEDIF(\"2020\"\"\",C2,\"M\"\"\")>=1,IF(DATEDIF(\"2021\",C2,\"M\"\"\")<0,"
          "\"说\"\"是\"\"\",\"\"),\"\")\"",
          "get Range.Value", "put Range.Value = empty"},
         "False"},
        // A range or a list is no cell reference: nothing written.
        {OP(x.set_datedif_formula({}, "D2", "2020-1-1", "2021-1-1", "C2:C5")), {}, "False", {}, "False"},
        {OP(x.set_datedif_formula({}, "D2", "2020-1-1", "2021-1-1", "C2,C3")), {}, "False", {}, "False"},

        {OP(x.count_if({}, "A1:A9", ">5")),
         {"ActiveSheet.Range(\"A1:A9\")", "Application.WorksheetFunction.CountIf -> 3.0"},
         "3",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.CountIf(<Range>, \">5\")"},
         "0"},
        {OP(x.count_if(4, "A1:A9", "甲")),
         {"Worksheets.Item(4).Range(\"A1:A9\")", "Application.WorksheetFunction.CountIf -> 1.0"},
         "1",
         {"get App.Worksheets", "get Worksheets.Item(4)", "get Item.Range(\"A1:A9\")", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.CountIf(<Range>, \"甲\")"},
         "0"},

        // Criteria must form a leading run, else -1 without a call.
        {OP(x.count_ifs({}, {}, Text("A1:A9"), Text(">1"), {}, {}, {}, {}, Text("B1:B9"), Text("<2"))),
         {},
         "-1",
         {},
         "-1"},
        {OP(x.count_ifs(true, 1, Text("A1:A9"))), {}, "-1", {}, "-1"},
        // Sheets passed are ignored unless asked for: all six ranges are read
        // on the active sheet.
        {OP(x.count_ifs({}, 3, Text("A1:A9"), Text(">1"), 4, Text("B1:B9"), Text("<2"))),
         {"ActiveSheet.Range(\"A1:A9\")", "ActiveSheet.Range(\"B1:B9\")",
          "Application.WorksheetFunction.CountIfs -> 5.0"},
         "5",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get Active.Range(\"B1:B9\")", "get Active.Range(\"\")",
          "get Active.Range(\"\")", "get Active.Range(\"\")", "get Active.Range(\"\")", "get App.Application",
          "get Application.WorksheetFunction", "call WorksheetFunction.CountIfs(<Range>, \">1\", <Range2>, \"<2\")"},
         "0"},
        // Each group's own sheet, an omitted one as 0.
        {OP(x.count_ifs(true, 1, Text("A1:A9"), Text("甲"), 3, Text("B1:B9"), Text("乙"), {}, Text("C1"), Text("丙"))),
         {"Worksheets.Item(1).Range(\"A1:A9\")", "Worksheets.Item(3).Range(\"B1:B9\")",
          "Application.WorksheetFunction.CountIfs -> 2.0"},
         "2",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:A9\")", "get App.Worksheets",
          "get Worksheets.Item(3)", "get Item2.Range(\"B1:B9\")", "get App.Worksheets", "get Worksheets.Item(0)",
          "get App.Worksheets", "get Worksheets.Item(0)", "get App.Worksheets", "get Worksheets.Item(0)",
          "get App.Worksheets", "get Worksheets.Item(0)", "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.CountIfs(<Range>, \"甲\", <Range2>, \"乙\", nothing, \"丙\")"},
         "0"},
    });
}

// A formula Excel refuses leaves the target alone: its own formulas are
// not frozen to values.
TEST_F(ExcelFixture, RefusedFormulasAreNotFrozen) {
    // Both formula builders run on one bound sheet, each against a target whose Formula put is
    // scripted to fail.
    ExcelSheet sheet;
    // Asserted, so the Value checks below run only against a sheet bound to the scripted
    // application.
    ASSERT_TRUE(sheet.bind_app(*excel));
    // Scripted on the exact chain set_lookup_formula builds for an omitted sheet, Sheets.Item(2)
    // as in the table, so Excel refuses the formula there.
    chain("ActiveWorkbook.Sheets.Item(2).Range(\"C2:C9\").Formula -> fail");
    // The same for D2, the target of set_datedif_formula below.
    chain("ActiveWorkbook.Sheets.Item(2).Range(\"D2\").Formula -> fail");
    // Drops what binding and scripting logged, so the search below sees only the lookup call.
    world.clear_log();
    // Its result is empty in the table, so only the log can show whether the target was frozen.
    sheet.set_lookup_formula({}, "C2:C9", "B1:B100", "A2");
    // No "Value" anywhere means neither get Range.Value nor put Range.Value followed the failed
    // put. Streaming the script prints what did run if the check fails.
    EXPECT_EQ(world.script().find("Value"), Text::npos) << world.script();
    // Cleared again, so the datedif check cannot see the lookup call's entries.
    world.clear_log();
    // The datedif builder reports this refusal as false, as it does for a range or a list given as
    // the cell reference.
    EXPECT_FALSE(sheet.set_datedif_formula({}, "D2", "2020-1-1", "2021-1-1", "C2"));
    // As above, the target's own formulas must not be read back and written as values.
    EXPECT_EQ(world.script().find("Value"), Text::npos) << world.script();
}

}  // namespace

}  // namespace excel
