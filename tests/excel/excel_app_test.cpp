#include "excel/excel_app.h"

#include <objbase.h>

#include <functional>
#include <thread>

#include "excel/excel_sheet.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

using ExcelAppTest = ExcelFixture;

// sheet.UsedRange as Excel gives it: Rows.Count and Columns.Count as doubles.
void script_used_range(FakeWorld& world, FakeObject& sheet, double rows, double columns) {
    sheet.set("UsedRange", world.object("Used"));
    world.object("Used").set("Rows", world.object("UsedRows")).set("Columns", world.object("UsedColumns"));
    world.object("UsedRows").set("Count", rows);
    world.object("UsedColumns").set("Count", columns);
}

bool com_initialised() {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier));
}

// ---- life cycle ----

TEST(GlobalExcel, MadeWithoutStartingExcelAndDestroyed) {
    FakeWorld world;
    world.serve("Excel.Application", &world.object("App"));
    CreateGlobalExcel();
    ASSERT_NE(GlobalExcel, nullptr);
    EXPECT_TRUE(GlobalExcel->application_object().empty());
    DestroyGlobalExcel();
    EXPECT_EQ(GlobalExcel, nullptr);
    EXPECT_EQ(world.script(), "");
}

TEST_F(ExcelAppTest, CreateApplicationReplacesTheHeldObject) {
    FakeObject& second = world.object("App2");
    world.serve("Excel.Application", &second);
    EXPECT_TRUE(excel->create_application());
    EXPECT_EQ(excel->application_object().pointer(), static_cast<IDispatch*>(&second));
    EXPECT_EQ(world.ref_changes(), "App 1 -> 0\nApp2 0 -> 1\n");
    EXPECT_EQ(world.take_script(), script({"create Excel.Application"}));
    EXPECT_TRUE(messages.empty());
    world.snapshot_refs();
}

TEST_F(ExcelAppTest, CreateApplicationFailureTellsOnceAndKeepsTheHolder) {
    world.serve("Excel.Application", nullptr);
    EXPECT_FALSE(excel->create_application());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "你的计算机上没有 EXCEL 程序");
    EXPECT_EQ(messages[0].flags, unsigned(MB_OK));
    EXPECT_EQ(messages[0].caption, "信息：");
    EXPECT_EQ(excel->application_object().pointer(), static_cast<IDispatch*>(&app));
    EXPECT_EQ(world.take_script(), script({"create Excel.Application"}));
}

TEST_F(ExcelAppTest, CreateApplicationFailureOnAnEmptyObject) {
    world.serve("Excel.Application", nullptr);
    ExcelApp fresh;
    EXPECT_FALSE(fresh.create_application());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(fresh.application_object().empty());
}

TEST_F(ExcelAppTest, ApplicationObjectIsTheCallersOwnCopy) {
    ComObject copy = excel->application_object();
    EXPECT_EQ(copy.pointer(), static_cast<IDispatch*>(&app));
    EXPECT_EQ(world.ref_changes(), "App 1 -> 2\n");
    copy.release();
    excel->release_application();
    EXPECT_EQ(world.ref_changes(), "App 1 -> 0\n");
    EXPECT_TRUE(excel->application_object().empty());
    world.snapshot_refs();
}

// Every CoInitialize has its CoUninitialize, a copy included, and each
// reference goes while COM is still initialised. Runs on a thread of its own
// so that nothing else holds COM there.
TEST(ComBalance, CopiesAndDestroysKeepCoInitializeBalanced) {
    FakeWorld world;
    FakeObject& app = world.object("App");
    world.serve("Excel.Application", &app);
    bool after_first = false, after_second = false, after_sheet = true;
    std::thread([&] {
        auto excel = std::make_unique<ExcelApp>();
        excel->create_application();
        auto copy = excel->clone();
        auto sheet = std::make_unique<ExcelSheet>();
        sheet->bind_app(*excel);
        auto sheet_copy = sheet->clone();
        excel->destroy();
        excel.reset();
        sheet_copy.reset();
        after_first = com_initialised();
        copy.reset();
        after_second = com_initialised();
        sheet.reset();  // the thread's last COM user
        after_sheet = com_initialised();
    }).join();
    EXPECT_TRUE(after_first);
    EXPECT_TRUE(after_second);
    EXPECT_FALSE(after_sheet);
    EXPECT_EQ(app.releases_outside_com(), 0);
    EXPECT_EQ(world.outside_refs(&app), 0);
}

// ---- the operations, bound, unbound and failing ----

TEST(ExcelAppOperations, Table) {
    run_app_table({
        // Workbooks: with a password it opens by Open and drops the workbook.
        {OP(x.open_workbook("D:\\表\\a.xls")),
         {"Workbooks.Open -> <Opened>"},
         "True",
         {"get App.Workbooks", "call Workbooks.open(\"D:\\表\\a.xls\", 0, False)"},
         "False"},
        {OP(x.open_workbook("a.xls", {}, true, 3)),
         {"Workbooks.Open -> <Opened>"},
         "True",
         {"get App.Workbooks", "call Workbooks.open(\"a.xls\", 3, True)"},
         "False"},
        {OP(x.open_workbook("a.xls", Text("密码"))),
         {"Workbooks.Open -> <Opened>"},
         "True",
         {"get App.Workbooks", "call Workbooks.Open(\"a.xls\", 0, False, missing, \"密码\", \"密码\")"},
         "False"},
        {OP(x.activate_workbook("2")),
         {"Workbooks.Item(2)"},
         "empty",
         {"get App.Workbooks", "get Workbooks.Item(2)", "call Item.Activate()"},
         "empty"},
        {OP(x.close_workbook("2019年.xls")),
         {"Workbooks.Item(\"2019年.xls\")"},
         "empty",
         {"get App.Workbooks", "get Workbooks.Item(\"2019年.xls\")", "call Item.Close()"},
         "empty"},

        // Writes and actions.
        {OP(x.set_visible()), {}, "True", {"put App.Visible = True"}, "False"},
        {OP(x.set_visible(false)), {}, "True", {"put App.Visible = False"}, "False"},
        {OP(x.set_saved()), {}, "empty", {"get App.ActiveWorkbook", "put Book.Saved = True"}, "empty"},
        {OP(x.set_saved(false)), {}, "empty", {"get App.ActiveWorkbook", "put Book.Saved = False"}, "empty"},
        {OP(x.quit()), {}, "empty", {"call App.Quit()"}, "empty"},
        {OP(x.disable_alerts()), {}, "empty", {"put App.DisplayAlerts = False"}, "empty"},
        {OP(x.disable_compatibility_check()),
         {},
         "empty",
         {"get App.ActiveWorkbook", "put Book.CheckCompatibility = False"},
         "empty"},
        {OP(x.set_automation_security(3)), {}, "True", {"put App.AutomationSecurity = 3"}, "False"},

        // Sheets: by number or by name, counted, named.
        {OP(x.activate_sheet("３")),
         {"ActiveWorkbook.Sheets.Item(3)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "call Item.Activate()"},
         "empty"},
        {OP(x.activate_sheet("3月")),
         {"ActiveWorkbook.Sheets.Item(\"3月\")"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(\"3月\")", "call Item.Activate()"},
         "empty"},
        {OP(x.sheet_count()),
         {"ActiveWorkbook.Sheets.Count -> 3.0"},
         "3",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Count"},
         "0"},
        {OP(x.sheet_name(2)),
         {"Sheets.Item(2).name -> \"二月\""},
         "\"二月\"",
         {"get App.Sheets", "get Sheets2.Item(2)", "get Item.name"},
         "\"\""},
        {OP(x.sheet_name()),
         {"ActiveSheet.Name -> \"一月\""},
         "\"一月\"",
         {"get App.ActiveSheet", "get Active.Name"},
         "\"\""},
        {OP(x.sheet_name(5)), {"Sheets.Item(5) -> fail"}, "\"\"", {"get App.Sheets", "get Sheets2.Item(5)"}, "\"\""},

        // Used ranges: counts of a given sheet or of the active one.
        {OP(x.used_row_count(3)),
         {"ActiveWorkbook.Sheets.Item(3).UsedRange.Rows.Count -> 40.0"},
         "40",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get Item.UsedRange", "get UsedRange.Rows",
          "get Rows.Count"},
         "0"},
        {OP(x.used_column_count(3)),
         {"ActiveWorkbook.Sheets.Item(3).UsedRange.Columns.Count -> 7.9"},
         "7",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get Item.UsedRange",
          "get UsedRange.Columns", "get Columns.Count"},
         "0"},
        {OP(x.used_row_count()),
         {"ActiveWorkbook.ActiveSheet.UsedRange.Rows.Count -> 8.0"},
         "8",
         {"get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.UsedRange", "get UsedRange.Rows",
          "get Rows.Count"},
         "0"},
        {OP(x.last_used_cell_address()),
         {"ActiveWorkbook.ActiveSheet.UsedRange.Rows.Count -> 12.0",
          "ActiveWorkbook.ActiveSheet.UsedRange.Columns.Count -> 30.0"},
         "\"AD12\"",
         {"get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.UsedRange", "get UsedRange.Rows",
          "get Rows.Count", "get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.UsedRange",
          "get UsedRange.Columns", "get Columns.Count"},
         "\"\""},
        // The active sheet's number is read before the chain starts.
        {OP(x.used_range_address()),
         {"ActiveWorkbook.Sheets.Item(2).UsedRange.Address(False, False) -> \"C3:E10\""},
         "\"C3:E10\"",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.UsedRange", "get UsedRange.Address(False, False)"},
         "\"\""},
        {OP(x.range_row("B3:C9")),
         {"Range(\"B3:C9\").row -> 3.0"},
         "3",
         {"get App.Range(\"B3:C9\")", "get Range.row"},
         "0"},

        // Find: by default A1 up to the used counts (used range C3:E10 here),
        // after A1, eight arguments; given ones are passed on.
        {OP(x.find("甲")),
         {"ActiveWorkbook.ActiveSheet.UsedRange.Rows.Count -> 8.0",
          "ActiveWorkbook.ActiveSheet.UsedRange.Columns.Count -> 3.0",
          "ActiveWorkbook.Sheets.Item(2).Range(\"A1:C8\").FIND.Address(False, False) -> \"B5\"", "Range(\"A1\")"},
         "\"B5\"",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.ActiveSheet",
          "get Active.UsedRange", "get UsedRange.Rows", "get Rows.Count", "get App.ActiveWorkbook",
          "get Book.ActiveSheet", "get Active.UsedRange", "get UsedRange.Columns", "get Columns.Count",
          "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)", "get Item.Range(\"A1:C8\")",
          "get App.Range(\"A1\")", "call Range.FIND(\"甲\", <Range2>, -4163, 2, 1, 1, False, False)",
          "get FIND.Address(False, False)"},
         "\"\""},
        {OP(x.find("x", Text("C3"), Text("A1:Z99"), 4, -4123, 1, 2, 2, true, true, true)),
         {"ActiveWorkbook.Sheets.Item(4).Range(\"A1:Z99\").FIND.Address(True, True) -> \"$B$5\"", "Range(\"C3\")"},
         "\"$B$5\"",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(4)", "get Item.Range(\"A1:Z99\")",
          "get App.Range(\"C3\")", "call Range.FIND(\"x\", <Range2>, -4123, 1, 2, 2, True, False)",
          "get FIND.Address(True, True)"},
         "\"\""},
        {OP(x.find_next("B5", "A1:C8")),
         {"Range(\"A1:C8\").FindNext.Address(False, False) -> \"C7\"", "Range(\"B5\")"},
         "\"C7\"",
         {"get App.Range(\"A1:C8\")", "get App.Range(\"B5\")", "call Range.FindNext(<Range2>)",
          "get FindNext.Address(False, False)"},
         "\"\""},
    });
}

TEST_F(ExcelAppTest, OpenWorkbookFailure) {
    app.set("Workbooks", world.object("Books"));
    world.object("Books").fail("open", "找不到 a.xls");
    EXPECT_FALSE(excel->open_workbook("a.xls"));
    EXPECT_NE(com_last_error_text(), "");
}

TEST_F(ExcelAppTest, SetVisibleReportsARefusedWrite) {
    app.refuse("Visible", FakeKind::put).refuse("Visible", FakeKind::putref).refuse("Visible", FakeKind::call);
    EXPECT_FALSE(excel->set_visible());
}

TEST_F(ExcelAppTest, SheetCountWithoutAWorkbook) {
    app.set("ActiveWorkbook", nothing());
    EXPECT_EQ(excel->sheet_count(), 0);
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_EQ(world.take_script(), script({"get App.ActiveWorkbook"}));
}

TEST_F(ExcelAppTest, LastUsedCellAddress) {
    struct Case {
        double rows, columns;
        const char* address;
    } cases[] = {{12, 30, "AD12"}, {20, 6, "F20"}, {1, 1, "A1"}, {0, 5, ""}, {5, 0, ""}};
    for (const Case& c : cases) {
        script_used_range(world, active, c.rows, c.columns);
        EXPECT_EQ(excel->last_used_cell_address(), c.address) << c.rows << "x" << c.columns;
    }
}

// ---- find ----

class FindTest : public ExcelFixture {
protected:
    void SetUp() override {
        ExcelFixture::SetUp();
        sheets.set("Item(2)", active);
        app.set("Range", world.object("Start"));
        world.object("Target").set("FIND", world.object("Hit"));
        world.object("Hit").set("Address", "B5");
    }
};

TEST_F(FindTest, EmptySheetFindsNothingWithoutAFindCall) {
    script_used_range(world, active, 0, 0);
    active.fail("Range(\"A1:\")", "无效的区域");
    EXPECT_EQ(excel->find("甲"), "");
    Text log = world.take_script();
    EXPECT_NE(log.find("get Active.Range(\"A1:\")"), Text::npos) << log;
    EXPECT_EQ(log.find("FIND"), Text::npos) << log;
    EXPECT_EQ(log.find("Address"), Text::npos) << log;
}

TEST_F(FindTest, NothingFoundGivesTheEmptyText) {
    active.set("Range(\"A1:B2\")", world.object("Target"));
    world.object("Target").set("FIND", nothing());
    EXPECT_EQ(excel->find("甲", {}, Text("A1:B2"), 2), "");
    EXPECT_EQ(world.take_script().find("Address"), Text::npos);
}

}  // namespace

}  // namespace excel
