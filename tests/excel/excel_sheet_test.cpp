/*
 * Checks how a sheet object binds to an Excel application and reads cells, against a fake that
 * records every call. Binding and cloning are judged by counting the outside references to the
 * application. The table gives, for each call, the object chains the fake answers, the expected
 * result and the exact gets, puts and calls in order. The cell_text rows show which combinations
 * of sheet, row, column and address reach a cell.
 */
#include "excel/excel_sheet.h"

#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

class ExcelSheetTest : public BoundSheetFixture {};

TEST_F(ExcelSheetTest, BindTakesACopyAndTellsWhetherItHoldsOne) {
    // The fixture starts with two outside references to the application. A failed bind drops one,
    // so the sheet lets go of what it held even when the new app turns out to have no Excel.
    EXPECT_EQ(world.outside_refs(&app), 2);
    ExcelApp without_excel;
    EXPECT_FALSE(sheet.bind_app(without_excel));
    EXPECT_EQ(world.outside_refs(&app), 1);
    // While unbound, a read gives the empty text and leaves a COM error text behind.
    EXPECT_EQ(sheet.cell_text(1, 1, 1), "");
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_TRUE(sheet.bind_app(*excel));
    // Binding the same app twice leaves the count at two, not three, so a rebind releases the
    // reference it replaces.
    EXPECT_TRUE(sheet.bind_app(*excel));
    EXPECT_EQ(world.outside_refs(&app), 2);
    // Binding makes no call on the fake Excel.
    EXPECT_EQ(world.script(), "");
}

TEST_F(ExcelSheetTest, KeepsExcelAfterTheAppLetsGo) {
    // The app gives up its own reference. The sheet keeps working on the one it took, and that is
    // the single reference counted afterwards.
    excel->release_application();
    active.set("Range(\"B2\")", world.object("B2"));
    sheet.select_range("B2");
    EXPECT_EQ(world.take_script(), script({
                                       "get App.ActiveWorkbook",
                                       "get Book.ActiveSheet",
                                       "get Active.Range(\"B2\")",
                                       "call B2.Select()",
                                   }));
    EXPECT_EQ(world.outside_refs(&app), 1);
    // An app that has released Excel can no longer be bound.
    EXPECT_FALSE(sheet.bind_app(*excel));
    world.snapshot_refs();
}

TEST_F(ExcelSheetTest, CloneHoldsTheSameExcel) {
    // A clone takes a reference of its own and returns it when destroyed.
    auto copy = sheet.clone();
    EXPECT_EQ(world.outside_refs(&app), 3);
    copy.reset();
    EXPECT_EQ(world.outside_refs(&app), 2);
}

TEST_F(ExcelSheetTest, CellTextOfARangeShowingDifferentTexts) {
    Variant mixed;
    // A range whose cells show different texts reports Null for Text, and that must come out as
    // the empty text.
    mixed.raw().vt = VT_NULL;
    sheets.set("Item(1)", active);
    active.set("Range", world.object("Block"));
    world.object("Block").set("Text", mixed);
    EXPECT_EQ(sheet.cell_text(1, {}, {}, Text("B2:C3")), "");
}

TEST(ExcelSheetOperations, Table) {
    // Each row gives the operation, the chains the fake answers, the expected result, the calls in
    // order and a second result that is the empty value of the return type. With a sheet number,
    // cell_text goes through Sheets.Item(n), then cells.item(row, column) or Range(address).
    // Without one it first reads the active sheet's Index. A refused Item(9) ends the walk there.
    // Any other mix reads no cell, though a missing sheet still costs the Index read.
    run_sheet_table({
        {OP(x.select_range("B2")),
         {"ActiveWorkbook.ActiveSheet.Range(\"B2\")"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.Range(\"B2\")", "call Range.Select()"},
         "empty"},
        // Any sheet by number, whichever is active.
        {OP(x.cell_text(2, 3, 1)),
         {"ActiveWorkbook.Sheets.Item(2).cells.item(3, 1).Text -> \"12.50%\""},
         "\"12.50%\"",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)", "get Item.cells", "get cells.item(3, 1)",
          "get item.Text"},
         "\"\""},
        {OP(x.cell_text({}, {}, {}, Text("B2:C3"))),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"B2:C3\").Text -> \"合计\""},
         "\"合计\"",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"B2:C3\")", "get Range.Text"},
         "\"\""},
        {OP(x.cell_text(9, 1, 1)),
         {"ActiveWorkbook.Sheets.Item(9) -> fail"},
         "\"\"",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(9)"},
         "\"\""},
        // Any other combination of row, column and address reads no cell.
        {OP(x.cell_text(1, 3, 1, Text("A3"))), {}, "\"\"", {}, "\"\""},
        {OP(x.cell_text(1, 3)), {}, "\"\"", {}, "\"\""},
        {OP(x.cell_text(1, {}, 1, Text("A3"))), {}, "\"\"", {}, "\"\""},
        {OP(x.cell_text(1)), {}, "\"\"", {}, "\"\""},
        {OP(x.cell_text({}, 3)), {}, "\"\"", {"get App.ActiveSheet", "get Active.Index"}, "\"\""},
    });
}

}  // namespace

}  // namespace excel
