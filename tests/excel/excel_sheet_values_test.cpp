// Cell values, texts and formulas: one row per operation; value lists, the
// selection walks and the written-back values beside the table.
#include "excel/excel_sheet.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

// Rows as in the other tables. Here the second result is the empty value of each return type: the
// empty text, False, 0 or empty. Numbers from Excel come back as text without a trailing .0, so
// 7.0 gives "7" and 12.5 gives "12.5", and the counts 3.0 and 2.0 give 3 and 2.
TEST(ExcelSheetValues, Table) {
    // range_item_text and set_range_item reach the sheet through Worksheets and read Rows.Count,
    // stopping for row 4 of 3. They then read Columns.Count, stopping for column 3 of 2, and only
    // then touch _Default(row, column). A row of 0 or a column of -1 is refused before any call.
    // set_cell_value, like cell_value, refuses a cell and an address together.
    // toggle_display_formulas returns the state it read and writes the opposite. The to-values
    // calls walk the path twice and write back exactly what was read.
    run_sheet_table({
        {OP(x.worksheet_index(1, "A1:C9", 2, 3)),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:C9\") -> <Block>",
          "Application.WorksheetFunction.Index(<Block>, 2, 3) -> 7.0"},
         "\"7\"",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get Item.Range(\"A1:C9\")",
          "get App.Application", "get Application.WorksheetFunction", "call WorksheetFunction.Index(<Block>, 2, 3)"},
         "\"\""},

        // Chosen as cell_text chooses.
        {OP(x.cell_value(2, 3, 1)),
         {"ActiveWorkbook.Sheets.Item(2).cells.item(3, 1).Value -> 12.5"},
         "\"12.5\"",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)", "get Item.cells", "get cells.item(3, 1)",
          "get item.Value"},
         "\"\""},
        {OP(x.cell_value({}, {}, {}, Text("B2"))),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"B2\").Value -> \"甲\""},
         "\"甲\"",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"B2\")", "get Range.Value"},
         "\"\""},
        {OP(x.cell_value(1, 3, 1, Text("A3"))), {}, "\"\"", {}, "\"\""},
        {OP(x.cell_value({}, 3)), {}, "\"\"", {"get App.ActiveSheet", "get Active.Index"}, "\"\""},
        {OP(x.set_cell_value(2, 3, 1, {}, "5")),
         {"ActiveWorkbook.Sheets.Item(2).cells.item(3, 1)"},
         "True",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)", "get Item.cells", "get cells.item(3, 1)",
          "put item.Value = \"5\""},
         "False"},
        {OP(x.set_cell_value(2, {}, {}, Text("B2"), "甲")),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"B2\")"},
         "True",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)", "get Item.Range(\"B2\")",
          "put Range.Value = \"甲\""},
         "False"},
        {OP(x.set_cell_value(2, 3, 1, Text("A3"), "5")), {}, "False", {}, "False"},

        // Within the range only; indexes from 1.
        {OP(x.range_item_text(1, "A1:B3", 3, 2)),
         {"Worksheets.Item(1).Range(\"A1:B3\").Rows.Count -> 3.0",
          "Worksheets.Item(1).Range(\"A1:B3\").Columns.Count -> 2.0",
          "Worksheets.Item(1).Range(\"A1:B3\")._Default(3, 2) -> \"乙\""},
         "\"乙\"",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:B3\")", "get Range.Rows",
          "get Rows.Count", "get Range.Columns", "get Columns.Count", "get Range._Default(3, 2)"},
         "\"\""},
        {OP(x.range_item_text({}, "A1:B3", 4, 2)),
         {"ActiveSheet.Range(\"A1:B3\").Rows.Count -> 3.0"},
         "\"\"",
         {"get App.ActiveSheet", "get Active.Range(\"A1:B3\")", "get Range.Rows", "get Rows.Count"},
         "\"\""},
        {OP(x.range_item_text({}, "A1:B3", 1, 3)),
         {"ActiveSheet.Range(\"A1:B3\").Rows.Count -> 3.0", "ActiveSheet.Range(\"A1:B3\").Columns.Count -> 2.0"},
         "\"\"",
         {"get App.ActiveSheet", "get Active.Range(\"A1:B3\")", "get Range.Rows", "get Rows.Count", "get Range.Columns",
          "get Columns.Count"},
         "\"\""},
        {OP(x.range_item_text(1, "B2:C4", 0, 1)), {}, "\"\"", {}, "\"\""},
        {OP(x.range_item_text(1, "B2:C4", 1, -1)), {}, "\"\"", {}, "\"\""},
        {OP(x.set_range_item(1, "A1:B3", 3, 2, "丁")),
         {"Worksheets.Item(1).Range(\"A1:B3\").Rows.Count -> 3.0",
          "Worksheets.Item(1).Range(\"A1:B3\").Columns.Count -> 2.0"},
         "True",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:B3\")", "get Range.Rows",
          "get Rows.Count", "get Range.Columns", "get Columns.Count", "put Range._Default(3, 2) = \"丁\""},
         "False"},
        {OP(x.set_range_item(1, "A1:B3", 4, 1, "丁")),
         {"Worksheets.Item(1).Range(\"A1:B3\").Rows.Count -> 3.0"},
         "False",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:B3\")", "get Range.Rows",
          "get Rows.Count"},
         "False"},
        {OP(x.set_range_item(1, "B2:C4", 0, 0, "丁")), {}, "False", {}, "False"},

        {OP(x.range_row_count("A1:B3")),
         {"Range(\"A1:B3\").Rows.Count -> 3.0"},
         "3",
         {"get App.Range(\"A1:B3\")", "get Range.Rows", "get Rows.Count"},
         "0"},
        {OP(x.range_column_count("A1:B3")),
         {"Range(\"A1:B3\").Columns.Count -> 2.0"},
         "2",
         {"get App.Range(\"A1:B3\")", "get Range.Columns", "get Columns.Count"},
         "0"},
        {OP(x.set_active_cell_value("甲")),
         {"ActiveWindow.ActiveCell"},
         "empty",
         {"get App.ActiveWindow", "get ActiveWindow.ActiveCell", "put ActiveCell.Value = \"甲\""},
         "empty"},
        {OP(x.active_cell_value()),
         {"ActiveWindow.ActiveCell.Value -> 3.0"},
         "\"3\"",
         {"get App.ActiveWindow", "get ActiveWindow.ActiveCell", "get ActiveCell.Value"},
         "\"\""},
        // The state before the switch.
        {OP(x.toggle_display_formulas()),
         {"ActiveWindow.DisplayFormulas -> False"},
         "False",
         {"get App.ActiveWindow", "get ActiveWindow.DisplayFormulas", "put ActiveWindow.DisplayFormulas = True"},
         "False"},
        {OP(x.toggle_display_formulas()),
         {"ActiveWindow.DisplayFormulas -> True"},
         "True",
         {"get App.ActiveWindow", "get ActiveWindow.DisplayFormulas", "put ActiveWindow.DisplayFormulas = False"},
         "False"},
        {OP(x.set_formula("C1", "=A1+B1")),
         {"Range(\"C1\")"},
         "True",
         {"get App.Range(\"C1\")", "put Range.Formula = \"=A1+B1\""},
         "False"},
        {OP(x.set_formula_array("C1:C3", "=A1:A3*2")),
         {"Range(\"C1:C3\")"},
         "empty",
         {"get App.Range(\"C1:C3\")", "put Range.FormulaArray = \"=A1:A3*2\""},
         "empty"},
        {OP(x.cell_formula(2, 3)),
         {"cells.item(2, 3).Formula -> \"=B2*2\""},
         "\"=B2*2\"",
         {"get App.cells", "get cells.item(2, 3)", "get item.Formula"},
         "\"\""},

        // Read, then written back as read.
        {OP(x.used_range_to_values()),
         {"ActiveSheet.UsedRange.Value -> 5.0"},
         "empty",
         {"get App.ActiveSheet", "get Active.UsedRange", "get UsedRange.Value", "get App.ActiveSheet",
          "get Active.UsedRange", "put UsedRange.Value = 5.0"},
         "empty"},
        {OP(x.range_to_values(1, "A1:B2")),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"A1:B2\").Value -> \"00123\""},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get Item.Range(\"A1:B2\")",
          "get Range.Value", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)",
          "get Item.Range(\"A1:B2\")", "put Range.Value = \"00123\""},
         "empty"},

        {OP(x.cell_has_array(1, 1)),
         {"cells.item(1, 1).HasArray -> True"},
         "True",
         {"get App.cells", "get cells.item(1, 1)", "get item.HasArray"},
         "False"},
        {OP(x.cell_has_formula(1, 1)),
         {"cells.item(1, 1).HasFormula -> True"},
         "True",
         {"get App.cells", "get cells.item(1, 1)", "get item.HasFormula"},
         "False"},
    });
}

// Fixture for value reads whose results need more than a single chain.
class ExcelSheetValueTest : public BoundSheetFixture {};

// Two rows of two: 1 and 2 above, 3 and a text below. Read down each column this gives 1, 3, 2 and
// then the text.
Variant two_by_two() { return Variant::table({{1, 2}, {3, "四"}}); }

// Down each column, replacing what the list held; a single cell is one
// value; an incomplete set of corners reads nothing.
TEST_F(ExcelSheetValueTest, RangeValues) {
    // The chain builds the path with a placeholder value, and the next line puts the table on the
    // Range object in its place.
    chain("ActiveWorkbook.Sheets.Item(1).Range(\"A1:B2\").Value -> 0");
    world.object("Range").set("Value", two_by_two());
    chain("ActiveWorkbook.Sheets.Item(1).Range(\"C1\").Value -> 2.5");
    world.clear_log();
    std::vector<Text> values = {"earlier"};
    // With a sheet number and only an address, the earlier entry is replaced rather than kept, and
    // the values come column by column.
    sheet.range_values(1, {}, {}, {}, {}, Text("A1:B2"), values);
    EXPECT_EQ(values, (std::vector<Text>{"1", "3", "2", "四"}));
    // A single cell gives a list of exactly one value, again replacing what was there.
    sheet.range_values(1, {}, {}, {}, {}, Text("C1"), values);
    EXPECT_EQ(values, (std::vector<Text>{"2.5"}));

    world.clear_log();
    // One corner alone is refused: the list is emptied and Excel is not asked.
    sheet.range_values(1, 1, 1, {}, {}, {}, values);
    EXPECT_TRUE(values.empty());
    // Both corners together with an address are refused in the same way.
    sheet.range_values(1, 1, 1, 2, 2, Text("A1:B2"), values);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(world.script(), "");

    // A failed read is one empty value.
    chain("ActiveWorkbook.Sheets.Item(1).Range(\"Z1\").Value -> fail");
    // A failed read still yields one entry, the empty text, in place of the earlier list.
    sheet.range_values(1, {}, {}, {}, {}, Text("Z1"), values);
    EXPECT_EQ(values, (std::vector<Text>{""}));
}

// The corners' addresses, then the block between them.
TEST_F(ExcelSheetValueTest, RangeValuesBetweenCorners) {
    // Without a sheet number, the active sheet's Index is read once. Each corner's relative
    // address is read through the full path, and the block is then read as Range of the two
    // addresses.
    chain("ActiveWorkbook.Sheets.Item(2).cells.item(1, 1).Address(False, False) -> \"A1\"");
    chain("ActiveWorkbook.Sheets.Item(2).cells.item(2, 2).Address(False, False) -> \"B2\"");
    chain("ActiveWorkbook.Sheets.Item(2).Range(\"A1\", \"B2\").Value -> 0");
    world.object("Range").set("Value", two_by_two());
    world.clear_log();
    std::vector<Text> values;
    sheet.range_values({}, 1, 1, 2, 2, {}, values);
    EXPECT_EQ(values, (std::vector<Text>{"1", "3", "2", "四"}));
    EXPECT_EQ(world.script(), script({
                                  "get App.ActiveSheet",    "get Active.Index",
                                  "get App.ActiveWorkbook", "get Book.Sheets",
                                  "get Sheets.Item(2)",     "get Item.cells",
                                  "get cells.item(1, 1)",   "get item.Address(False, False)",
                                  "get App.ActiveWorkbook", "get Book.Sheets",
                                  "get Sheets.Item(2)",     "get Item.cells",
                                  "get cells.item(2, 2)",   "get item2.Address(False, False)",
                                  "get App.ActiveWorkbook", "get Book.Sheets",
                                  "get Sheets.Item(2)",     "get Item.Range(\"A1\", \"B2\")",
                                  "get Range.Value",
                              }));
}

TEST_F(ExcelSheetValueTest, SelectionValuesAppend) {
    // Unlike range_values, selection_values keeps what the list held and appends. An error value
    // is expected to appear as its Excel error text.
    chain("Selection.Value -> 0");
    world.object("Selection").set("Value", Variant::table({{"甲"}, {Variant::error(static_cast<SCODE>(0x800A07D7))}}));
    std::vector<Text> values = {"earlier"};
    sheet.selection_values(values);
    EXPECT_EQ(values, (std::vector<Text>{"earlier", "甲", "#DIV/0!"}));
}

// Each area of the special cells in turn, after what the list held.
TEST_F(ExcelSheetValueTest, SpecialCellsValues) {
    // SpecialCells(2) reports its areas as one comma-separated address. Each part is read on its
    // own through ActiveWorkbook.Activesheet, and a multi-cell area adds all its cells before the
    // next area.
    chain("Range(\"A1:C9\").SpecialCells(2).Address(False, False) -> \"A1:A2,C3\"");
    chain("ActiveWorkbook.Activesheet.Range(\"A1:A2\").Value -> 0");
    world.object("Range2").set("Value", Variant::table({{"甲"}, {"乙"}}));
    chain("ActiveWorkbook.Activesheet.Range(\"C3\").Value -> 7.0");
    world.clear_log();
    std::vector<Text> values = {"earlier"};
    // Success returns true and appends after the existing entry.
    EXPECT_TRUE(sheet.special_cells_values("A1:C9", 2, values));
    EXPECT_EQ(values, (std::vector<Text>{"earlier", "甲", "乙", "7"}));
    EXPECT_EQ(world.script(), script({
                                  "get App.Range(\"A1:C9\")",
                                  "call Range.SpecialCells(2)",
                                  "get SpecialCells.Address(False, False)",
                                  "get App.ActiveWorkbook",
                                  "get Book.Activesheet",
                                  "get Active.Range(\"A1:A2\")",
                                  "get Range2.Value",
                                  "get App.ActiveWorkbook",
                                  "get Book.Activesheet",
                                  "get Active.Range(\"C3\")",
                                  "get Range3.Value",
                              }));

    // No such cells: Excel raises, and nothing is added.
    chain("Range(\"A1:C9\").SpecialCells(4) -> fail");
    // A refused SpecialCells returns false and the list keeps its four entries.
    EXPECT_FALSE(sheet.special_cells_values("A1:C9", 4, values));
    EXPECT_EQ(values.size(), 4u);
}

// A selection of 2 by 2 cells whose shown texts, values and formulas differ.
class SelectionTest : public ExcelSheetValueTest {
protected:
    void SetUp() override {
        ExcelSheetValueTest::SetUp();
        chain("Selection.Rows.Count -> 2.0");
        chain("Selection.Columns.Count -> 2.0");
        const char* cells[2][2] = {{"A1", "B1"}, {"A2", "B2"}};
        for (int i = 1; i <= 2; ++i) {
            for (int j = 1; j <= 2; ++j) {
                Text name = cells[i - 1][j - 1];
                FakeObject& cell = world.object(name);
                // A cell's value is its position counted along the rows from 1: A1 is 1, B1 is 2,
                // A2 is 3 and B2 is 4. Its shown text prefixes a # and its formula refers to the
                // cell itself.
                int value = (i - 1) * 2 + j;
                cell.set("text", "#" + to_text(value)).set("Value", value).set("Formula", "=" + name);
                // The selection hands out each cell through _Default(row, column).
                world.object("Selection").set("_Default(" + to_text(i) + ", " + to_text(j) + ")", cell);
            }
        }
        // Only calls made after setup are logged for the tests.
        world.clear_log();
        world.snapshot_refs();
    }
};

TEST_F(SelectionTest, SelectionAsText) {
    struct Case {
        Opt<int> form;
        const char* text;
    } cases[] = {
        {{}, "#1,#2\r\n#3,#4\r\n"},
        {1, "#1,#2\r\n#3,#4\r\n"},
        {2, "1,2\r\n3,4\r\n"},
        {3, "=A1,=B1\r\n=A2,=B2\r\n"},
    };
    // Form 1, also the default, gives shown texts, 2 gives values and 3 gives formulas. Cells are
    // joined by commas, and every row, the last too, ends with CR LF.
    for (const Case& c : cases) {
        EXPECT_EQ(sheet.selection_as_text(c.form), c.text) << c.form.value;
    }
    // All three are read whatever the form.
    world.clear_log();
    // Even for values, each cell's text, Value and Formula are all read, in that order.
    sheet.selection_as_text(2);
    Text log = world.script();
    EXPECT_NE(log.find("get B2.text\nget B2.Value\nget B2.Formula\n"), Text::npos) << log;
    // A valid form posts no message.
    EXPECT_TRUE(messages.empty());
}

TEST_F(SelectionTest, SelectionAsTextRefusesOtherForms) {
    // Forms outside 1 to 3 give the empty text and exactly one message with flags 0, and no call
    // reaches Excel.
    for (int form : {0, 4, -1}) {
        messages.clear();
        EXPECT_EQ(sheet.selection_as_text(form), "") << form;
        ASSERT_EQ(messages.size(), 1u) << form;
        EXPECT_EQ(messages[0].text, "数据形式值不能大于3小于1！");
        EXPECT_EQ(messages[0].flags, 0u);
    }
    EXPECT_EQ(world.script(), "");
}

TEST_F(SelectionTest, NothingSelectedGivesNoLines) {
    // Zero selected rows yields no line at all, not a lone CR LF.
    chain("Selection.Rows.Count -> 0.0");
    EXPECT_EQ(sheet.selection_as_text(), "");
}

// Only the formula cells are written, each with its value as it was read
// (a number stays a number, a text a text), never retyped.
TEST_F(SelectionTest, SelectionFormulasToValues) {
    // A1 and B2 have formulas and B1 has none. A2 answers Null, which counts as no formula.
    world.object("A1").set("HasFormula", true).set("Value", 2.0);
    world.object("B1").set("HasFormula", false);
    world.object("A2").set("HasFormula", Variant::null());
    world.object("B2").set("HasFormula", true).set("Value", "00123");
    world.clear_log();
    sheet.selection_formulas_to_values();
    Text writes;
    for (const FakeCall& call : world.calls())
        if (call.kind == FakeKind::put) writes += world.describe(call) + "\n";
    // Writes go through Selection._Default(row, column) with the value's own type: the double 2.0
    // and the text "00123".
    EXPECT_EQ(writes, script({"put Selection._Default(1, 1) = 2.0", "put Selection._Default(2, 2) = \"00123\""}));
    Text log = world.script();
    // A cell without a formula does not even have its Value read.
    EXPECT_EQ(log.find("get B1.Value"), Text::npos) << log;
}

// A value that could not be read is not written back: the empty value
// would erase the cells.
TEST_F(SelectionTest, UnreadValuesAreNotWrittenBack) {
    // Each of the three paths fails on its read: a cell's Value, the used range and a named range.
    world.object("A1").set("HasFormula", true).fail("Value");
    chain("ActiveSheet.UsedRange.Value -> fail");
    chain("ActiveWorkbook.Sheets.Item(1).Range(\"A1:B2\").Value -> fail");
    world.clear_log();
    sheet.selection_formulas_to_values();
    sheet.used_range_to_values();
    sheet.range_to_values(1, "A1:B2");
    // No put at all is allowed, because writing an unread, empty value back would blank the cells.
    for (const FakeCall& call : world.calls()) EXPECT_NE(call.kind, FakeKind::put) << world.describe(call);
}

// Excel's Null for a range partly of each kind is no.
TEST_F(ExcelSheetValueTest, NullTestsAreNo) {
    chain("cells.item(1, 1)");
    // HasArray and HasFormula both answer Null, as for a range mixing both kinds, and each must
    // read as false.
    world.object("item").set("HasArray", Variant::null()).set("HasFormula", Variant::null());
    EXPECT_FALSE(sheet.cell_has_array(1, 1));
    EXPECT_FALSE(sheet.cell_has_formula(1, 1));
    // Null is not treated as a failure, so no COM error text is left behind.
    EXPECT_EQ(com_last_error_text(), "");
}

}  // namespace

}  // namespace excel
