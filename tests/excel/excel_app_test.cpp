#include "excel/excel_app.h"

#include <objbase.h>

#include <functional>
#include <thread>

#include "excel/excel_sheet.h"
#include "tests/excel/excel_fixture.h"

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

TEST_F(ExcelAppTest, EmptyObjectFailsQuietlyWithoutCalls) {
    excel->release_application();
    world.snapshot_refs();
    struct Step {
        const char* name;
        std::function<bool()> empty_result;
    } steps[] = {
        {"open_workbook", [&] { return !excel->open_workbook("a.xls"); }},
        {"set_visible", [&] { return !excel->set_visible(); }},
        {"sheet_name", [&] { return excel->sheet_name(1) == ""; }},
        {"sheet_count", [&] { return excel->sheet_count() == 0; }},
        {"last_used_cell_address", [&] { return excel->last_used_cell_address() == ""; }},
        {"used_range_address", [&] { return excel->used_range_address() == ""; }},
        {"range_row", [&] { return excel->range_row("A1") == 0; }},
        {"find", [&] { return excel->find("x") == ""; }},
        {"find_next", [&] { return excel->find_next("A1", "A1:B2") == ""; }},
        {"activate_sheet", [&] { excel->activate_sheet("1"); return true; }},
        {"quit", [&] { excel->quit(); return true; }},
    };
    for (const Step& step : steps) {
        set_com_last_error_text("");
        EXPECT_TRUE(step.empty_result()) << step.name;
        EXPECT_NE(com_last_error_text(), "") << step.name;
    }
    EXPECT_EQ(world.script(), "");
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

// ---- workbooks ----

TEST_F(ExcelAppTest, OpenWorkbook) {
    struct Case {
        const char* name;
        std::function<bool()> open;
        const char* call;
    } cases[] = {
        {"plain", [&] { return excel->open_workbook("D:\\表\\a.xls"); }, "call Books.open(\"D:\\表\\a.xls\", 0, False)"},
        {"read only, links", [&] { return excel->open_workbook("a.xls", {}, true, 3); },
         "call Books.open(\"a.xls\", 3, True)"},
        {"password", [&] { return excel->open_workbook("a.xls", Text("密码")); },
         "call Books.Open(\"a.xls\", 0, False, missing, \"密码\", \"密码\")"},
    };
    app.set("Workbooks", world.object("Books"));
    world.object("Books").set("Open", world.object("Opened"));
    for (const Case& c : cases) {
        world.clear_log();
        EXPECT_TRUE(c.open()) << c.name;
        EXPECT_EQ(world.take_script(), Text("get App.Workbooks\n") + c.call + "\n") << c.name;
        EXPECT_EQ(world.ref_changes(), "") << c.name;
    }
}

TEST_F(ExcelAppTest, OpenWorkbookFailure) {
    app.set("Workbooks", world.object("Books"));
    world.object("Books").fail("open", "找不到 a.xls");
    EXPECT_FALSE(excel->open_workbook("a.xls"));
    EXPECT_NE(com_last_error_text(), "");
}

TEST_F(ExcelAppTest, WorkbookByNameOrIndex) {
    FakeObject& books = world.object("Books");
    app.set("Workbooks", books);
    books.set("Item", world.object("Wb"));
    excel->activate_workbook("2");
    excel->close_workbook("2019年.xls");
    EXPECT_EQ(world.take_script(), script({
        "get App.Workbooks",
        "get Books.Item(2)",
        "call Wb.Activate()",
        "get App.Workbooks",
        "get Books.Item(\"2019年.xls\")",
        "call Wb.Close()",
    }));
}

TEST_F(ExcelAppTest, SheetByNameOrIndex) {
    sheets.set("Item", world.object("Sh"));
    excel->activate_sheet("３");
    excel->activate_sheet("3月");
    EXPECT_EQ(world.take_script(), script({
        "get App.ActiveWorkbook",
        "get Book.Sheets",
        "get Sheets.Item(3)",
        "call Sh.Activate()",
        "get App.ActiveWorkbook",
        "get Book.Sheets",
        "get Sheets.Item(\"3月\")",
        "call Sh.Activate()",
    }));
}

TEST_F(ExcelAppTest, WritesAndActions) {
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* script;
    } cases[] = {
        {"visible", [&] { EXPECT_TRUE(excel->set_visible()); }, "put App.Visible = True\n"},
        {"invisible", [&] { EXPECT_TRUE(excel->set_visible(false)); }, "put App.Visible = False\n"},
        {"saved", [&] { excel->set_saved(); }, "get App.ActiveWorkbook\nput Book.Saved = True\n"},
        {"not saved", [&] { excel->set_saved(false); }, "get App.ActiveWorkbook\nput Book.Saved = False\n"},
        {"quit", [&] { excel->quit(); }, "call App.Quit()\n"},
        {"alerts", [&] { excel->disable_alerts(); }, "put App.DisplayAlerts = False\n"},
        {"compatibility", [&] { excel->disable_compatibility_check(); },
         "get App.ActiveWorkbook\nput Book.CheckCompatibility = False\n"},
    };
    for (const Case& c : cases) {
        c.run();
        EXPECT_EQ(world.take_script(), c.script) << c.name;
    }
}

TEST_F(ExcelAppTest, SetVisibleReportsARefusedWrite) {
    app.refuse("Visible", FakeKind::put).refuse("Visible", FakeKind::putref).refuse("Visible", FakeKind::call);
    EXPECT_FALSE(excel->set_visible());
}

// ---- sheets and used ranges ----

TEST_F(ExcelAppTest, SheetCount) {
    sheets.set("Count", 3);
    EXPECT_EQ(excel->sheet_count(), 3);
    EXPECT_EQ(world.take_script(), script({"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Count"}));

    app.set("ActiveWorkbook", nothing());
    EXPECT_EQ(excel->sheet_count(), 0);
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_EQ(world.take_script(), script({"get App.ActiveWorkbook"}));
}

TEST_F(ExcelAppTest, SheetName) {
    app.set("Sheets", sheets);
    sheets.set("Item(2)", world.object("Second").set("Name", "二月")).fail("Item(5)", "下标越界");
    active.set("Name", "一月");
    EXPECT_EQ(excel->sheet_name(2), "二月");
    EXPECT_EQ(excel->sheet_name(), "一月");
    EXPECT_EQ(world.take_script(), script({
        "get App.Sheets",
        "get Sheets.Item(2)",
        "get Second.name",
        "get App.ActiveSheet",
        "get Active.Name",
    }));
    EXPECT_EQ(excel->sheet_name(5), "");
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
    world.clear_log();
    excel->last_used_cell_address();
    EXPECT_EQ(world.take_script(), script({
        "get App.ActiveWorkbook",
        "get Book.ActiveSheet",
        "get Active.UsedRange",
        "get Used.Rows",
        "get UsedRows.Count",
        "get App.ActiveWorkbook",
        "get Book.ActiveSheet",
        "get Active.UsedRange",
        "get Used.Columns",
        "get UsedColumns.Count",
    }));
}

TEST_F(ExcelAppTest, UsedCountsOfAGivenSheet) {
    FakeObject& third = world.object("Third");
    sheets.set("Item(3)", third);
    script_used_range(world, third, 40.0, 7.0);
    EXPECT_EQ(excel->used_row_count(3), 40);
    EXPECT_EQ(excel->used_column_count(3), 7);
    EXPECT_EQ(world.take_script(), script({
        "get App.ActiveWorkbook",
        "get Book.Sheets",
        "get Sheets.Item(3)",
        "get Third.UsedRange",
        "get Used.Rows",
        "get UsedRows.Count",
        "get App.ActiveWorkbook",
        "get Book.Sheets",
        "get Sheets.Item(3)",
        "get Third.UsedRange",
        "get Used.Columns",
        "get UsedColumns.Count",
    }));
}

TEST_F(ExcelAppTest, UsedRangeAddressOfTheActiveSheet) {
    sheets.set("Item(2)", active);
    active.set("UsedRange", world.object("Used"));
    world.object("Used").set("Address(False, False)", "C3:E10");
    EXPECT_EQ(excel->used_range_address(), "C3:E10");
    EXPECT_EQ(world.take_script(), script({
        "get App.ActiveSheet",
        "get Active.Index",
        "get App.ActiveWorkbook",
        "get Book.Sheets",
        "get Sheets.Item(2)",
        "get Active.UsedRange",
        "get Used.Address(False, False)",
    }));
}

TEST_F(ExcelAppTest, RangeRow) {
    app.set("Range(\"B3:C9\")", world.object("R").set("row", 3.0));
    EXPECT_EQ(excel->range_row("B3:C9"), 3);
    EXPECT_EQ(world.take_script(), script({"get App.Range(\"B3:C9\")", "get R.row"}));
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

TEST_F(FindTest, DefaultsCoverA1ToTheUsedCountsAndPassEightArguments) {
    script_used_range(world, active, 8, 3);  // used range C3:E10
    active.set("Range(\"A1:C8\")", world.object("Target"));
    EXPECT_EQ(excel->find("甲"), "B5");
    EXPECT_EQ(world.take_script(), script({
        "get App.ActiveSheet",
        "get Active.Index",
        "get App.ActiveWorkbook",
        "get Book.ActiveSheet",
        "get Active.UsedRange",
        "get Used.Rows",
        "get UsedRows.Count",
        "get App.ActiveWorkbook",
        "get Book.ActiveSheet",
        "get Active.UsedRange",
        "get Used.Columns",
        "get UsedColumns.Count",
        "get App.ActiveWorkbook",
        "get Book.Sheets",
        "get Sheets.Item(2)",
        "get Active.Range(\"A1:C8\")",
        "get App.Range(\"A1\")",
        "call Target.FIND(\"甲\", <Start>, -4163, 2, 1, 1, False, False)",
        "get Hit.Address(False, False)",
    }));
}

TEST_F(FindTest, GivenArgumentsArePassedOn) {
    FakeObject& fourth = world.object("Fourth");
    sheets.set("Item(4)", fourth);
    fourth.set("Range(\"A1:Z99\")", world.object("Target"));
    EXPECT_EQ(excel->find("x", Text("C3"), Text("A1:Z99"), 4, -4123, 1, 2, 2, true, true, true), "B5");
    EXPECT_EQ(world.take_script(), script({
        "get App.ActiveWorkbook",
        "get Book.Sheets",
        "get Sheets.Item(4)",
        "get Fourth.Range(\"A1:Z99\")",
        "get App.Range(\"C3\")",
        "call Target.FIND(\"x\", <Start>, -4123, 1, 2, 2, True, False)",
        "get Hit.Address(True, True)",
    }));
}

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

TEST_F(FindTest, FindNextContinuesAfterACell) {
    app.set("Range(\"A1:C8\")", world.object("Target")).set("Range(\"B5\")", world.object("Start"));
    world.object("Target").set("FindNext", world.object("Hit"));
    world.object("Hit").set("Address", "C7");
    EXPECT_EQ(excel->find_next("B5", "A1:C8"), "C7");
    EXPECT_EQ(world.take_script(), script({
        "get App.Range(\"A1:C8\")",
        "get App.Range(\"B5\")",
        "call Target.FindNext(<Start>)",
        "get Hit.Address(False, False)",
    }));
}

}  // namespace

}  // namespace excel
