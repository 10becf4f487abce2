#include "excel/excel_sheet.h"

#include "tests/excel/excel_fixture.h"

namespace excel {

namespace {

class ExcelSheetTest : public ExcelFixture {
protected:
    void SetUp() override {
        ExcelFixture::SetUp();
        ASSERT_TRUE(sheet.bind_app(*excel));
        world.snapshot_refs();
    }
    ExcelSheet sheet;
};

TEST_F(ExcelSheetTest, BindTakesACopyAndTellsWhetherItHoldsOne) {
    EXPECT_EQ(world.outside_refs(&app), 2);
    ExcelApp without_excel;
    EXPECT_FALSE(sheet.bind_app(without_excel));
    EXPECT_EQ(world.outside_refs(&app), 1);
    EXPECT_EQ(sheet.cell_text(1, 1, 1), "");
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_TRUE(sheet.bind_app(*excel));
    EXPECT_TRUE(sheet.bind_app(*excel));
    EXPECT_EQ(world.outside_refs(&app), 2);
    EXPECT_EQ(world.script(), "");
}

TEST_F(ExcelSheetTest, KeepsExcelAfterTheAppLetsGo) {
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
    EXPECT_FALSE(sheet.bind_app(*excel));
    world.snapshot_refs();
}

TEST_F(ExcelSheetTest, CloneHoldsTheSameExcel) {
    auto copy = sheet.clone();
    EXPECT_EQ(world.outside_refs(&app), 3);
    copy.reset();
    EXPECT_EQ(world.outside_refs(&app), 2);
}

TEST_F(ExcelSheetTest, CellTextByRowAndColumnOfAnySheet) {
    FakeObject& second = world.object("Second");
    sheets.set("Item(2)", second);
    second.set("cells", world.object("Cells"));
    world.object("Cells").set("item(3, 1)", world.object("A3"));
    world.object("A3").set("Text", "12.50%");
    EXPECT_EQ(sheet.cell_text(2, 3, 1), "12.50%");
    EXPECT_EQ(world.take_script(), script({
        "get App.ActiveWorkbook",
        "get Book.Sheets",
        "get Sheets.Item(2)",
        "get Second.cells",
        "get Cells.item(3, 1)",
        "get A3.Text",
    }));
}

TEST_F(ExcelSheetTest, CellTextOfARangeOnTheActiveSheet) {
    sheets.set("Item(2)", active);
    active.set("Range(\"B2:C3\")", world.object("Block"));
    world.object("Block").set("Text", "合计");
    EXPECT_EQ(sheet.cell_text({}, {}, {}, Text("B2:C3")), "合计");
    EXPECT_EQ(world.take_script(), script({
        "get App.ActiveSheet",
        "get Active.Index",
        "get App.ActiveWorkbook",
        "get Book.Sheets",
        "get Sheets.Item(2)",
        "get Active.Range(\"B2:C3\")",
        "get Block.Text",
    }));
}

TEST_F(ExcelSheetTest, CellTextOfARangeShowingDifferentTexts) {
    Variant mixed;
    mixed.raw().vt = VT_NULL;
    sheets.set("Item(1)", active);
    active.set("Range", world.object("Block"));
    world.object("Block").set("Text", mixed);
    EXPECT_EQ(sheet.cell_text(1, {}, {}, Text("B2:C3")), "");
}

TEST_F(ExcelSheetTest, CellTextWithAnyOtherCombinationReadsNoCell) {
    struct Case {
        const char* name;
        Opt<int> sheet, row, column;
        Opt<Text> address;
        const char* script;
    } cases[] = {
        {"all given", 1, 3, 1, Text("A3"), ""},
        {"row only", 1, 3, {}, {}, ""},
        {"column and address", 1, {}, 1, Text("A3"), ""},
        {"nothing", 1, {}, {}, {}, ""},
        {"sheet omitted", {}, 3, {}, {}, "get App.ActiveSheet\nget Active.Index\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sheet.cell_text(c.sheet, c.row, c.column, c.address), "") << c.name;
        EXPECT_EQ(world.take_script(), c.script) << c.name;
    }
}

TEST_F(ExcelSheetTest, CellTextBeyondTheSheetsIsEmpty) {
    sheets.fail("Item(9)", "下标越界");
    EXPECT_EQ(sheet.cell_text(9, 1, 1), "");
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_EQ(world.take_script(), script({"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(9)"}));
}

}  // namespace

}  // namespace excel
