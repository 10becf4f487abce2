// Validation, names, conditional formats and reshaping: one row per
// operation, and beside the table what a row cannot show (restoring a
// refused rule, which formats a highlight replaces, the name lists).
#include "excel/excel_sheet.h"

#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

// Each row gives the operation, the chains the fake answers, the expected result, the calls
// expected in order and a second result, here always empty. With no sheet number a call starts
// from App.ActiveSheet, and with one from Worksheets.Item(n). transpose instead reads the active
// sheet's Index, goes through ActiveWorkbook.Sheets.Item(2) and hands the range to
// WorksheetFunction.Transpose. delete_name sends " 2 " as the number 2 with its spaces dropped,
// but sends "0" and "-1" as texts, so those look up a name.
TEST(ExcelSheetValidation, Table) {
    // add_validation maps onto Add by position: its third argument is the type, its seventh the
    // alert style and its fourth the operator, the last two defaulting to 1. Types 3 and 7 pass
    // only the first formula. Types 1 and 4 pass a second one, the empty text when none is given.
    // Type 0 deletes the rule without reading it, and types 8 and -1 make no call. text_to_columns
    // takes both ranges from one sheet, passes the destination first, and defaults to 1, 1, six
    // False flags and an empty other character.
    run_sheet_table({
        // Messages switched on unless asked otherwise; title and message
        // are written either way.
        {OP(x.set_validation_input({}, "A1:A9", {}, "标题", "提示")),
         {"ActiveSheet.Range(\"A1:A9\").Validation"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get Range.Validation",
          "put Validation.ShowInput = True", "put Validation.InputTitle = \"标题\"",
          "put Validation.InputMessage = \"提示\""},
         "empty"},
        {OP(x.set_validation_input(2, "A1", false, "标题", "提示")),
         {"Worksheets.Item(2).Range(\"A1\").Validation"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A1\")", "get Range.Validation",
          "put Validation.ShowInput = False", "put Validation.InputTitle = \"标题\"",
          "put Validation.InputMessage = \"提示\""},
         "empty"},
        {OP(x.set_validation_error({}, "A1", {}, "错误", "只能填数字")),
         {"ActiveSheet.Range(\"A1\").Validation"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1\")", "get Range.Validation", "put Validation.ShowError = True",
          "put Validation.ErrorTitle = \"错误\"", "put Validation.ErrorMessage = \"只能填数字\""},
         "empty"},
        {OP(x.set_validation_error({}, "A1", false, "", "")),
         {"ActiveSheet.Range(\"A1\").Validation"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1\")", "get Range.Validation", "put Validation.ShowError = False",
          "put Validation.ErrorTitle = \"\"", "put Validation.ErrorMessage = \"\""},
         "empty"},

        // Circles only when asked to.
        {OP(x.circle_invalid()), {}, "empty", {"get App.ActiveSheet", "call Active.ClearCircles()"}, "empty"},
        {OP(x.circle_invalid(false)), {}, "empty", {"get App.ActiveSheet", "call Active.ClearCircles()"}, "empty"},
        {OP(x.circle_invalid(true)), {}, "empty", {"get App.ActiveSheet", "call Active.CircleInvalid()"}, "empty"},

        // A list or custom rule takes no second formula; the old rule is
        // read first (none here: Excel refuses its Type).
        {OP(x.add_validation({}, "A1:A9", 3, {}, "甲,乙", Text("丙"))),
         {"ActiveSheet.Range(\"A1:A9\").Validation.Type -> fail"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get Range.Validation", "get Validation.Type",
          "call Validation.Delete()", "call Validation.Add(3, 1, 1, \"甲,乙\")"},
         "empty"},
        {OP(x.add_validation(2, "B1", 7, 3, "=B1>0", {}, 2)),
         {"Worksheets.Item(2).Range(\"B1\").Validation.Type -> fail"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"B1\")", "get Range.Validation",
          "get Validation.Type", "call Validation.Delete()", "call Validation.Add(7, 2, 3, \"=B1>0\")"},
         "empty"},
        {OP(x.add_validation({}, "A1", 1, {}, "1")),
         {"ActiveSheet.Range(\"A1\").Validation.Type -> fail"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1\")", "get Range.Validation", "get Validation.Type",
          "call Validation.Delete()", "call Validation.Add(1, 1, 1, \"1\", \"\")"},
         "empty"},
        {OP(x.add_validation({}, "A1", 4, 7, "2020-1-1", Text("2020-12-31"), 3)),
         {"ActiveSheet.Range(\"A1\").Validation.Type -> fail"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1\")", "get Range.Validation", "get Validation.Type",
          "call Validation.Delete()", "call Validation.Add(4, 3, 7, \"2020-1-1\", \"2020-12-31\")"},
         "empty"},
        // Input only: the rule goes; any other type changes nothing.
        {OP(x.add_validation({}, "A1", 0, {}, "1")),
         {"ActiveSheet.Range(\"A1\").Validation"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1\")", "get Range.Validation", "call Validation.Delete()"},
         "empty"},
        {OP(x.add_validation({}, "A1", 8, {}, "1")), {}, "empty", {}, "empty"},
        {OP(x.add_validation({}, "A1", -1, {}, "1")), {}, "empty", {}, "empty"},
        {OP(x.delete_validation({}, "A1:B2")),
         {"ActiveSheet.Range(\"A1:B2\").Validation"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:B2\")", "get Range.Validation", "call Validation.Delete()"},
         "empty"},

        {OP(x.name_range(2, "A1:B2", "区域")),
         {"Worksheets.Item(2).Range(\"A1:B2\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A1:B2\")", "put Range.Name = \"区域\""},
         "empty"},
        // A whole number other than 0 is an index; everything else a name.
        {OP(x.delete_name(" 2 ")),
         {"ActiveWorkbook.Names.Item(2)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Names", "get Names.Item(2)", "call Item.Delete()"},
         "empty"},
        {OP(x.delete_name("3月")),
         {"ActiveWorkbook.Names.Item(\"3月\")"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Names", "get Names.Item(\"3月\")", "call Item.Delete()"},
         "empty"},
        {OP(x.delete_name("0")),
         {"ActiveWorkbook.Names.Item(\"0\")"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Names", "get Names.Item(\"0\")", "call Item.Delete()"},
         "empty"},
        {OP(x.delete_name("-1")),
         {"ActiveWorkbook.Names.Item(\"-1\")"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Names", "get Names.Item(\"-1\")", "call Item.Delete()"},
         "empty"},

        // Highlights on a range without formats: the new rule first in
        // priority, coloured.
        {OP(x.highlight_top({}, "A1:A9", 3, 255, 1)),
         {"ActiveSheet.Range(\"A1:A9\").FormatConditions.Count -> 0",
          "ActiveSheet.Range(\"A1:A9\").FormatConditions.AddTop10.Interior"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get Range.FormatConditions",
          "get FormatConditions.Count", "call FormatConditions.AddTop10()", "put AddTop10.Percent = False",
          "put AddTop10.Rank = 3", "put AddTop10.TopBottom = 1", "call AddTop10.SetFirstPriority()",
          "get AddTop10.Interior", "put Interior.Color = 255"},
         "empty"},
        {OP(x.highlight_top(2, "A1:A9", 10, 65280, 0, true)),
         {"Worksheets.Item(2).Range(\"A1:A9\").FormatConditions.AddTop10.Interior"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A1:A9\")", "get Range.FormatConditions",
          "get FormatConditions.Count", "call FormatConditions.AddTop10()", "put AddTop10.Percent = True",
          "put AddTop10.Rank = 10", "put AddTop10.TopBottom = 0", "call AddTop10.SetFirstPriority()",
          "get AddTop10.Interior", "put Interior.Color = 65280"},
         "empty"},
        {OP(x.highlight_unique({}, "A1:A9", 255, 1)),
         {"ActiveSheet.Range(\"A1:A9\").FormatConditions.AddUniqueValues.Interior"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get Range.FormatConditions",
          "get FormatConditions.Count", "call FormatConditions.AddUniqueValues()", "put AddUniqueValues.DupeUnique = 1",
          "call AddUniqueValues.SetFirstPriority()", "get AddUniqueValues.Interior", "put Interior.Color = 255"},
         "empty"},
        {OP(x.highlight_cell_values({}, "A1:A9", Text("5"), {}, 255, 5)),
         {"ActiveSheet.Range(\"A1:A9\").FormatConditions.Add.Interior"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get Range.FormatConditions",
          "get FormatConditions.Count", "call FormatConditions.Add(1, 5, \"5\", \"\")", "call Add.SetFirstPriority()",
          "get Add.Interior", "put Interior.Color = 255"},
         "empty"},
        {OP(x.highlight_cell_values({}, "A1:A9", Text("1"), Text("9"), 16711680, 1, 2)),
         {"ActiveSheet.Range(\"A1:A9\").FormatConditions.Add.Interior"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get Range.FormatConditions",
          "get FormatConditions.Count", "call FormatConditions.Add(2, 1, \"1\", \"9\")", "call Add.SetFirstPriority()",
          "get Add.Interior", "put Interior.Color = 16711680"},
         "empty"},
        {OP(x.highlight_text({}, "A1:A9", "甲", 255, 2)),
         {"ActiveSheet.Range(\"A1:A9\").FormatConditions.Add.Interior"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get Range.FormatConditions",
          "get FormatConditions.Count", "call FormatConditions.Add(9, missing, missing, missing, \"甲\", 2)",
          "call Add.SetFirstPriority()", "get Add.Interior", "put Interior.Color = 255"},
         "empty"},
        {OP(x.delete_format_conditions({}, "A1:A9")),
         {"ActiveSheet.Range(\"A1:A9\").FormatConditions"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get Range.FormatConditions",
          "call FormatConditions.Delete()"},
         "empty"},

        // Delimited, double-quote qualifier, no delimiter switched on.
        {OP(x.text_to_columns({}, "A1:A9", "B1")),
         {"ActiveSheet.Range(\"A1:A9\")", "ActiveSheet.Range(\"B1\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:A9\")", "get Active.Range(\"B1\")",
          "call Range.TextToColumns(<Range2>, 1, 1, False, False, False, False, False, False, \"\")"},
         "empty"},
        {OP(x.text_to_columns(2, "A1:A9", "C1", 2, -4142, true, true, true, true, true, true, Text("|"))),
         {"Worksheets.Item(2).Range(\"A1:A9\")", "Worksheets.Item(2).Range(\"C1\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A1:A9\")", "get Item.Range(\"C1\")",
          "call Range.TextToColumns(<Range2>, 2, -4142, True, True, True, True, True, True, \"|\")"},
         "empty"},

        {OP(x.transpose({}, "A1:B2")),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"A1:B2\")", "Application.WorksheetFunction.Transpose -> <Values>"},
         "<Values>",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"A1:B2\")", "get App.Application", "get Application.WorksheetFunction",
          "call WorksheetFunction.Transpose(<Range>)"},
         "empty"},
    });
}

// Fixture for checks the table cannot express, where the fake objects need several properties or
// items before the call.
class ExcelSheetRules : public BoundSheetFixture {};

// A range holds one rule: the old one goes before the new is added, and
// comes back with its messages when Excel refuses the new one.
TEST_F(ExcelSheetRules, ARefusedValidationPutsTheOldRuleBack) {
    // The old rule on A1 is a list, type 3, with messages of its own. Its Formula2 cannot be read.
    FakeObject& v = world.object("Validation");
    active.set("Range(\"A1\")", world.object("A1"));
    world.object("A1").set("Validation", v);
    // Because Formula2 fails, the restoring Add below passes four arguments instead of five.
    v.set("Type", 3).set("AlertStyle", 1).set("Operator", 1).set("Formula1", "甲,乙").fail("Formula2");
    v.set("IgnoreBlank", true).set("InCellDropdown", true).set("ShowInput", true).set("InputTitle", "选");
    v.set("InputMessage", "从列表选").set("ShowError", false).set("ErrorTitle", "").set("ErrorMessage", "");
    // Excel refuses the new rule, and that refusal is what triggers the restore.
    v.fail("Add(1, 1, 1, \"=坏\", \"\")");
    // The setup calls above are kept out of the script compared next.
    world.clear_log();
    // The new rule is type 1 with one formula, so its Add carries an empty second formula. Before
    // deleting, all twelve properties are read in a fixed order. After the refusal, the old type,
    // alert style, operator and first formula go back through Add. The flags and texts are then
    // put back in the order they were read.
    sheet.add_validation({}, "A1", 1, {}, "=坏");
    EXPECT_EQ(world.take_script(), script({
                                       "get App.ActiveSheet",
                                       "get Active.Range(\"A1\")",
                                       "get A1.Validation",
                                       "get Validation.Type",
                                       "get Validation.AlertStyle",
                                       "get Validation.Operator",
                                       "get Validation.Formula1",
                                       "get Validation.Formula2",
                                       "get Validation.IgnoreBlank",
                                       "get Validation.InCellDropdown",
                                       "get Validation.ShowInput",
                                       "get Validation.InputTitle",
                                       "get Validation.InputMessage",
                                       "get Validation.ShowError",
                                       "get Validation.ErrorTitle",
                                       "get Validation.ErrorMessage",
                                       "call Validation.Delete()",
                                       "call Validation.Add(1, 1, 1, \"=坏\", \"\")",
                                       "call Validation.Add(3, 1, 1, \"甲,乙\")",
                                       "put Validation.IgnoreBlank = True",
                                       "put Validation.InCellDropdown = True",
                                       "put Validation.ShowInput = True",
                                       "put Validation.InputTitle = \"选\"",
                                       "put Validation.InputMessage = \"从列表选\"",
                                       "put Validation.ShowError = False",
                                       "put Validation.ErrorTitle = \"\"",
                                       "put Validation.ErrorMessage = \"\"",
                                   }));
    // Taken: nothing is put back.
    sheet.add_validation({}, "A1", 3, {}, "丙");
    // A list rule with one formula is accepted on the first Add, so nothing read earlier is
    // written back.
    Text taken = world.take_script();
    EXPECT_NE(taken.find("call Validation.Add(3, 1, 1, \"丙\")\n"), Text::npos) << taken;
    // Any put in the script would mean a restore ran after a successful add.
    EXPECT_EQ(taken.find("put "), Text::npos) << taken;
}

// A highlight replaces the range's formats of its own type once the new one
// is there; formats of other types stay, and a refused rule removes nothing.
TEST_F(ExcelSheetRules, AHighlightReplacesOnlyItsOwnKind) {
    FakeObject& fc = world.object("FormatConditions");
    active.set("Range(\"A1:A9\")", world.object("A1:A9"));
    world.object("A1:A9").set("FormatConditions", fc);
    // A Count of 3 makes the method fetch Item(1) to Item(3) and read each one's Type.
    fc.set("Count", 3);
    fc.set("Item(1)", world.object("Top1").set("Type", 5));
    fc.set("Item(2)", world.object("Values").set("Type", 1));
    // Type 5 stored as the double 5.0 still counts as the same kind as the integer 5, so Top2 goes
    // along with Top1.
    fc.set("Item(3)", world.object("Top2").set("Type", 5.0));
    // AddTop10 hands back New, and New's Interior takes the colour.
    fc.set("AddTop10", world.object("New"));
    world.object("New").set("Interior", world.object("Interior"));
    world.clear_log();
    // The existing items are fetched and typed before AddTop10. Only after the new rule has its
    // rank, top or bottom, first priority and colour are the matching ones deleted, through the
    // objects fetched earlier. The type 1 format stays. In the table, Count 0 means no item is
    // read at all.
    sheet.highlight_top({}, "A1:A9", 3, 255, 1);
    EXPECT_EQ(world.take_script(), script({
                                       "get App.ActiveSheet",
                                       "get Active.Range(\"A1:A9\")",
                                       "get A1:A9.FormatConditions",
                                       "get FormatConditions.Count",
                                       "get FormatConditions.Item(1)",
                                       "get Top1.Type",
                                       "get FormatConditions.Item(2)",
                                       "get Values.Type",
                                       "get FormatConditions.Item(3)",
                                       "get Top2.Type",
                                       "call FormatConditions.AddTop10()",
                                       "put New.Percent = False",
                                       "put New.Rank = 3",
                                       "put New.TopBottom = 1",
                                       "call New.SetFirstPriority()",
                                       "get New.Interior",
                                       "put Interior.Color = 255",
                                       "call Top1.Delete()",
                                       "call Top2.Delete()",
                                   }));
    // When AddTop10 fails, nothing is deleted, so the old highlights survive a refused rule.
    fc.fail("AddTop10");
    sheet.highlight_top({}, "A1:A9", 3, 255, 1);
    EXPECT_EQ(world.take_script().find("Delete"), Text::npos);
}

TEST_F(ExcelSheetRules, ListNamesAppendsToTheArraysGiven) {
    // Names.Count arrives as the double 2.0 and still drives a loop over Item(1) and Item(2).
    chain("ActiveWorkbook.Names.Count -> 2.0");
    chain("ActiveWorkbook.Names.Item(1).Name -> \"甲\"");
    chain("ActiveWorkbook.Names.Item(1).Value -> \"=Sheet1!$A$1\"");
    chain("ActiveWorkbook.Names.Item(1).Visible -> True");
    chain("ActiveWorkbook.Names.Item(2).Name -> \"乙\"");
    chain("ActiveWorkbook.Names.Item(2).Value -> \"=Sheet1!$B$2:$C$3\"");
    chain("ActiveWorkbook.Names.Item(2).Visible -> False");
    // The lists are appended to. names already holds one entry, and it stays first.
    std::vector<Text> names = {"已有"}, refers_to, visible;
    world.clear_log();
    sheet.list_names(&names, &refers_to, &visible);
    // Each name's Name, Value and Visible are read in that order before moving on to the next
    // name.
    EXPECT_EQ(world.take_script(), script({
                                       "get App.ActiveWorkbook",
                                       "get Book.Names",
                                       "get Names.Count",
                                       "get Names.Item(1)",
                                       "get Item.Name",
                                       "get Item.Value",
                                       "get Item.Visible",
                                       "get Names.Item(2)",
                                       "get Item2.Name",
                                       "get Item2.Value",
                                       "get Item2.Visible",
                                   }));
    EXPECT_EQ(names, (std::vector<Text>{"已有", "甲", "乙"}));
    EXPECT_EQ(refers_to, (std::vector<Text>{"=Sheet1!$A$1", "=Sheet1!$B$2:$C$3"}));
    // Visibility is appended as a text per name, one word for True and another for False, rather
    // than as a boolean.
    EXPECT_EQ(visible, (std::vector<Text>{"真", "假"}));
    // Only visibility asked for, twice: every name listed twice.
    std::vector<Text> only;
    // A null pointer leaves that list out. With only visibility asked for, no Name is read, and
    // the second call appends the same two entries again.
    sheet.list_names(nullptr, nullptr, &only);
    sheet.list_names(nullptr, nullptr, &only);
    EXPECT_EQ(only, (std::vector<Text>{"真", "假", "真", "假"}));
    EXPECT_EQ(world.take_script().find("Name\n"), Text::npos);
    // No names, or no workbook: nothing appended.
    book.fail("Names");
    // When the workbook refuses Names, the call adds nothing and the lists keep their earlier
    // sizes.
    sheet.list_names(&names, &refers_to, &visible);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(refers_to.size(), 2u);
}

}  // namespace

}  // namespace excel
