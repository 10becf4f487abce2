#include "excel/chain.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/excel/excel_fixture.h"
#include "tests/excel/fake_dispatch.h"

namespace excel {

namespace {

TEST(NameOrIndex, WholeNumbersOtherThanZeroAreIndexes) {
    struct Case {
        const char* text;
        const char* sent;
    } cases[] = {
        {"3", "3"},
        {" 3 ", "3"},
        {"\t12\r\n", "12"},
        {"　３　", "3"},  // full-width blanks and digit
        {"２０２４", "2024"},
        {"007", "7"},
        {"2019年.xls", "\"2019年.xls\""},
        {"3月", "\"3月\""},
        {"3 Sheet3", "\"3 Sheet3\""},
        {"Sheet3", "\"Sheet3\""},
        {"0", "\"0\""},
        {"00", "\"00\""},
        {"", "\"\""},
        {"-3", "\"-3\""},
        {"+3", "\"+3\""},
        {"3.0", "\"3.0\""},
        {"99999999999", "\"99999999999\""},
    };
    FakeWorld world;
    for (const Case& c : cases) EXPECT_EQ(world.describe(name_or_index(c.text).wire()), c.sent) << c.text;
}

TEST(SheetOrActive, GivenNumberNeedsNoCall) {
    FakeWorld world;
    FakeObject& app = world.object("App");
    app.set("ActiveSheet", world.object("Active").set("Index", 4.0));
    ComObject holder = app.com();
    EXPECT_EQ(sheet_or_active(holder, 2), 2);
    EXPECT_EQ(world.script(), "");
    EXPECT_EQ(sheet_or_active(holder, {}), 4);
    EXPECT_EQ(world.script(), script({"get App.ActiveSheet", "get Active.Index"}));
}

// Each step as the operations call it; the object it ends on is named.
TEST(ChainSteps, CallsAndTheObjectReached) {
    struct Case {
        const char* name;
        std::function<ComObject(const ComObject&)> step;
        const char* chain;  // from App, ending on the object the step gives
        Text script;
    } cases[] = {
        // The active sheet's number first: written as one expression,
        // ActiveWorkbook.Sheets would be read before it.
        {"default sheet, omitted", [](const ComObject& app) { return default_sheet(app, {}); },
         "ActiveWorkbook.Sheets.Item(2)",
         script({"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets",
                 "get Sheets.Item(2)"})},
        {"default sheet, given", [](const ComObject& app) { return default_sheet(app, 5); },
         "ActiveWorkbook.Sheets.Item(5)", script({"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(5)"})},
        // The active sheet itself: its Index counts chart sheets, Worksheets does not.
        {"worksheet, omitted", [](const ComObject& app) { return worksheet(app, {}); }, "ActiveSheet",
         script({"get App.ActiveSheet"})},
        {"worksheet, given", [](const ComObject& app) { return worksheet(app, 3); }, "Worksheets.Item(3)",
         script({"get App.Worksheets", "get Worksheets.Item(3)"})},
        // The sheet in view itself: no index, which Worksheets would read
        // another way with a chart sheet in front.
        {"worksheet or active, omitted", [](const ComObject& app) { return worksheet(app, {}); }, "ActiveSheet",
         script({"get App.ActiveSheet"})},
        {"worksheet or active, given", [](const ComObject& app) { return worksheet(app, 3, "worksheets", "item"); },
         "worksheets.item(3)", script({"get App.worksheets", "get worksheets.item(3)"})},
        {"sheet by name", [](const ComObject& app) { return sheet_by_name_or_index(app, "3月"); },
         "ActiveWorkbook.Sheets.Item(\"3月\")",
         script({"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(\"3月\")"})},
        {"workbook by number", [](const ComObject& app) { return workbook_by_name_or_index(app, " 2 "); },
         "Workbooks.Item(2)", script({"get App.Workbooks", "get Workbooks.Item(2)"})},
        {"page setup", [](const ComObject& app) { return active_page_setup(app); },
         "ActiveWorkbook.ActiveSheet.PageSetup",
         script({"get App.ActiveWorkbook", "get Book.ActiveSheet", "get Active.PageSetup"})},
    };
    for (const Case& c : cases) {
        FakeExcel fake;
        fake.chain(Text(c.chain) + " -> <Reached>");
        fake.world.clear_log();
        ComObject reached = c.step(fake.excel->application_object());
        EXPECT_EQ(reached.pointer(), static_cast<IDispatch*>(&fake.world.object("Reached"))) << c.name;
        EXPECT_EQ(fake.world.script(), c.script) << c.name;
    }
}

TEST(ChainSteps, AddressesAreRelativeUnlessAsked) {
    FakeWorld world;
    FakeObject& range = world.object("Range");
    range.set("Address(False, False)", "B3").set("Address(True, True)", "$B$3");
    EXPECT_EQ(address_of(range.com()), "B3");
    EXPECT_EQ(address_of(range.com(), true, true), "$B$3");
    EXPECT_EQ(world.script(), script({"get Range.Address(False, False)", "get Range.Address(True, True)"}));
}

}  // namespace

}  // namespace excel
