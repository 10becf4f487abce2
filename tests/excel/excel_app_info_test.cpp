#include <windows.h>

#include <cstdint>
#include <thread>

#include "excel/excel_app.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

using ExcelAppInfoTest = ExcelFixture;

TEST(ExcelAppInfoOperations, Table) {
    run_app_table({
        // The input box: positions Prompt, Title, Default, Left, Top, ..., Type.
        {OP(x.input_box("标题", "请输入")),
         {"InputBox -> \"甲\""},
         "\"甲\"",
         {"call App.InputBox(\"请输入\", \"标题\", \"\", missing, missing, missing, missing, 2)"},
         "\"\""},
        {OP(x.input_box("t", "p", Text("B2"), 10, 20, 8)),
         {"InputBox.Address(False, False) -> \"B2:C4\""},
         "\"B2:C4\"",
         {"call App.InputBox(\"p\", \"t\", \"B2\", 20, 10, missing, missing, 8)", "get InputBox.Address(False, False)"},
         "\"\""},
        {OP(x.input_box("t", "p", {}, {}, {}, 1)),
         {"InputBox -> 3.5"},
         "\"3.5\"",
         {"call App.InputBox(\"p\", \"t\", \"\", missing, missing, missing, missing, 1)"},
         "\"\""},
        // Cancelled: False is no answer.
        {OP(x.input_box("t", "p")),
         {"InputBox -> False"},
         "\"\"",
         {"call App.InputBox(\"p\", \"t\", \"\", missing, missing, missing, missing, 2)"},
         "\"\""},
        // Top without left: no box.
        {OP(x.input_box("t", "p", {}, 10)), {}, "\"\"", {}, "\"\""},
        {OP(x.input_box("t", "p", {}, {}, 20)), {}, "\"\"", {}, "\"\""},

        {OP(x.save_workbook()), {}, "empty", {"get App.ActiveWorkbook", "call Book.save()"}, "empty"},
        {OP(x.save_workbook_as("D:\\表\\b.xls")),
         {},
         "empty",
         {"get App.ActiveWorkbook", "call Book.SaveAs(\"D:\\表\\b.xls\")"},
         "empty"},
        {OP(x.window_handle()), {"hWnd -> 4242.0"}, "4242", {"get App.hWnd"}, "0"},

        // Protection: by default objects, scenarios and contents are
        // protected and no action allowed; every flag keeps its place.
        {OP(x.protect_sheet(3, "密")),
         {"worksheets.item(3)"},
         "True",
         {"get App.worksheets", "get worksheets.item(3)",
          "put item.Protect(\"密\", True, True, True, missing, False, False, False, False, False, False, False, False, "
          "False, False) = False"},
         "False"},
        {OP(x.protect_sheet(1, "", false, true, false, true, false, true, false, true, false, true, false, true, true,
                            false)),
         {"worksheets.item(1)"},
         "True",
         {"get App.worksheets", "get worksheets.item(1)",
          "put item.Protect(\"\", False, False, True, missing, True, False, True, False, True, False, True, False, "
          "True, False) = True"},
         "False"},
        {OP(x.protect_workbook("密")), {}, "empty", {"get App.ActiveWorkbook", "put Book.Protect = \"密\""}, "empty"},
        {OP(x.protect_workbook("密", true)),
         {},
         "empty",
         {"get App.ActiveWorkbook", "put Book.Protect = \"密\""},
         "empty"},
        {OP(x.protect_workbook("密", false)),
         {},
         "empty",
         {"get App.ActiveWorkbook", "put Book.Protect = \"密\"", "call Book.Unprotect(\"密\")"},
         "empty"},
        {OP(x.block_user_input()), {}, "True", {"put App.Interactive = False"}, "False"},
        {OP(x.block_user_input(false)), {}, "True", {"put App.Interactive = True"}, "False"},
        // The range comes from the protected sheet, not the active one.
        {OP(x.allow_edit_range(2, "B2:C4", "可编辑")),
         {"worksheets.item(2).Range(\"B2:C4\")", "worksheets.item(2).Protection.AllowEditRanges"},
         "True",
         {"get App.worksheets", "get worksheets.item(2)", "get item.Range(\"B2:C4\")", "get item.Protection",
          "get Protection.AllowEditRanges", "put AllowEditRanges.Add(\"可编辑\", <Range>) = \"\""},
         "False"},
        {OP(x.allow_edit_range(2, "B2", "t", Text("口令"))),
         {"worksheets.item(2).Range(\"B2\")", "worksheets.item(2).Protection.AllowEditRanges"},
         "True",
         {"get App.worksheets", "get worksheets.item(2)", "get item.Range(\"B2\")", "get item.Protection",
          "get Protection.AllowEditRanges", "put AllowEditRanges.Add(\"t\", <Range>) = \"口令\""},
         "False"},

        // Workbook and sheet information.
        {OP(x.is_saved()),
         {"ActiveWorkbook.Saved -> True"},
         "True",
         {"get App.ActiveWorkbook", "get Book.Saved"},
         "False"},
        {OP(x.workbook_name(2)),
         {"Workbooks.Item(2).Name -> \"b.xls\""},
         "\"b.xls\"",
         {"get App.Workbooks", "get Workbooks.Item(2)", "get Item.Name"},
         "\"\""},
        {OP(x.workbook_name()),
         {"ActiveWorkbook.Name -> \"a.xls\""},
         "\"a.xls\"",
         {"get App.ActiveWorkbook", "get Book.Name"},
         "\"\""},
        {OP(x.workbook_count()), {"Workbooks.Count -> 3.0"}, "3", {"get App.Workbooks", "get Workbooks.Count"}, "0"},
        {OP(x.active_workbook_index()),
         {"Workbooks.Count -> 3.0", "ActiveWorkbook.Name -> \"b.xls\"", "Workbooks.Item(1).Name -> \"a.xls\"",
          "Workbooks.Item(2).Name -> \"b.xls\""},
         "2",
         {"get App.Workbooks", "get Workbooks.Count", "get App.ActiveWorkbook", "get Book.Name", "get App.Workbooks",
          "get Workbooks.Item(1)", "get Item.Name", "get App.Workbooks", "get Workbooks.Item(2)", "get Item2.Name"},
         "0"},
        {OP(x.rename_active_sheet("汇总")), {}, "True", {"get App.ActiveSheet", "put Active.Name = \"汇总\""}, "False"},
        // A name is a name, even "3".
        {OP(x.sheet_index(Text("3"))),
         {"ActiveWorkbook.Sheets.Item(\"3\").Index -> 5.0"},
         "5",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(\"3\")", "get Item.Index"},
         "0"},
        {OP(x.sheet_index()), {}, "2", {"get App.ActiveSheet", "get Active.Index"}, "0"},
        {OP(x.is_sheet_protected(3)),
         {"Worksheets.Item(3).ProtectContents -> True"},
         "True",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.ProtectContents"},
         "False"},
        // The active sheet itself: its Index counts chart sheets, Worksheets does not.
        {OP(x.is_sheet_protected()),
         {"ActiveSheet.ProtectContents -> True"},
         "True",
         {"get App.ActiveSheet", "get Active.ProtectContents"},
         "False"},
        {OP(x.is_workbook_structure_protected()),
         {"ActiveWorkbook.ProtectStructure -> True"},
         "True",
         {"get App.ActiveWorkbook", "get Book.ProtectStructure"},
         "False"},
    });
}

TEST_F(ExcelAppInfoTest, AttachTakesTheRunningExcelInPlaceOfTheHeldOne) {
    FakeObject& running = world.object("Running");
    world.serve("Excel.Application", &running);
    EXPECT_TRUE(excel->attach_application());
    EXPECT_EQ(excel->application_object().pointer(), static_cast<IDispatch*>(&running));
    EXPECT_EQ(world.take_script(), script({"running Excel.Application"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(world.ref_changes(), "App 1 -> 0\nRunning 0 -> 1\n");
    world.snapshot_refs();
}

TEST_F(ExcelAppInfoTest, AttachWithoutARunningExcelTellsAndKeepsTheHolder) {
    world.serve("Excel.Application", nullptr);
    EXPECT_FALSE(excel->attach_application());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "你的计算机上没有 EXCEL 程序");
    EXPECT_EQ(messages[0].flags, unsigned(MB_OK));
    EXPECT_EQ(excel->application_object().pointer(), static_cast<IDispatch*>(&app));
}

// Equal handles are in front. No Excel window (0) never is, not even where
// no window is in front either: a thread on a desktop of its own, since other
// programs' windows may be in front on the shared one.
TEST_F(ExcelAppInfoTest, IsForegroundComparesWithTheForegroundWindow) {
    auto in_front = [&](int handle) {
        app.set("hWnd", Variant(handle));
        return excel->is_foreground();
    };
    HWND window = CreateWindowExA(0, "STATIC", "前台", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    SetForegroundWindow(window);
    int foreground = static_cast<int>(reinterpret_cast<intptr_t>(GetForegroundWindow()));
    ASSERT_NE(foreground, 0);
    EXPECT_TRUE(in_front(foreground));
    EXPECT_FALSE(in_front(foreground + 4));
    EXPECT_FALSE(in_front(0));

    HDESK desktop = CreateDesktopA("cellhound-empty", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ASSERT_NE(desktop, nullptr);
    bool nothing_in_front = false, zero_in_front = true;
    std::thread([&] {
        if (!SetThreadDesktop(desktop)) return;
        nothing_in_front = GetForegroundWindow() == nullptr;
        zero_in_front = in_front(0);
    }).join();
    CloseDesktop(desktop);
    DestroyWindow(window);
    ASSERT_TRUE(nothing_in_front);
    EXPECT_FALSE(zero_in_front);
}

// Visible as Excel answers it: -1 (or True) visible, 0 hidden, 2 very hidden.
class HiddenSheetsTest : public ExcelFixture {
protected:
    void SetUp() override {
        ExcelFixture::SetUp();
        sheets.set("Count", 5.0);
        const Variant visible[] = {Variant(-1), Variant(0), Variant(true), Variant(2), Variant(-1)};
        const char* names[] = {"一月", "二月", "三月", "四月", "五月"};
        for (int i = 0; i < 5; ++i) {
            FakeObject& sheet = world.object("S" + to_text(i + 1));
            sheet.set("Visible", visible[i]).set("Name", Variant(names[i]));
            sheets.set("Item(" + to_text(i + 1) + ")", sheet);
        }
    }
};

TEST_F(HiddenSheetsTest, ListsHiddenAndVeryHiddenSheetsAfterWhatTheArraysHold) {
    std::vector<Text> names = {"旧"};
    std::vector<int> indexes = {9};
    EXPECT_EQ(excel->list_hidden_sheets(names, indexes), 5);
    EXPECT_EQ(names, (std::vector<Text>{"旧", "二月", "四月"}));
    EXPECT_EQ(indexes, (std::vector<int>{9, 2, 4}));
    EXPECT_EQ(world.script().find("put"), Text::npos);
}

TEST_F(HiddenSheetsTest, UnhidesHiddenAndVeryHiddenSheetsOnly) {
    EXPECT_EQ(excel->unhide_all_sheets(), 5);
    Text writes;
    for (const FakeCall& call : world.calls())
        if (call.kind == FakeKind::put) writes += world.describe(call) + "\n";
    EXPECT_EQ(writes, script({"put S2.Visible = True", "put S4.Visible = True"}));
}

TEST_F(ExcelAppInfoTest, HiddenSheetsWithoutAWorkbook) {
    app.set("ActiveWorkbook", nothing());
    std::vector<Text> names;
    std::vector<int> indexes;
    EXPECT_EQ(excel->list_hidden_sheets(names, indexes), 0);
    EXPECT_EQ(excel->unhide_all_sheets(), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(indexes.empty());
    EXPECT_EQ(world.take_script(), script({"get App.ActiveWorkbook", "get App.ActiveWorkbook"}));
}

// Names compare byte for byte; no match (or no workbook) is 0.
TEST_F(ExcelAppInfoTest, ActiveWorkbookIndex) {
    struct Case {
        const char* active;
        int expected;
    } cases[] = {{"c.xls", 3}, {"a.xls", 1}, {"B.xls", 0}, {"", 0}};
    world.object("Books").set("Count", 3.0);
    app.set("Workbooks", world.object("Books"));
    const char* names[] = {"a.xls", "b.xls", "c.xls"};
    for (int i = 0; i < 3; ++i) {
        FakeObject& workbook = world.object("W" + to_text(i + 1));
        workbook.set("Name", Variant(names[i]));
        world.object("Books").set("Item(" + to_text(i + 1) + ")", workbook);
    }
    for (const Case& c : cases) {
        if (*c.active) book.set("Name", Variant(c.active));
        else app.set("ActiveWorkbook", nothing());
        EXPECT_EQ(excel->active_workbook_index(), c.expected) << c.active;
    }
}

}  // namespace

}  // namespace excel
