#include "excel/used_range.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/main_window.h"
#include "excel/edition.h"
#include "tests/excel/excel_fixture.h"

namespace excel {

TEST(UsedRangeCorner, EveryAddressFormExcelGives) {
    struct Case {
        const char* address;
        bool ok;
        const char* first_cell;
        int last_column;
    } cases[] = {
        {"A1", true, "A1", 1},
        {"C3:E10", true, "C3", 5},
        {"$C$3:$E$10", true, "C3", 5},
        {"$B$2", true, "B2", 2},
        {"c3:ae10", true, "C3", 31},
        {"A1:XFD1048576", true, "A1", 16384},
        // Whole rows: every column.
        {"1:3", true, "A1", kEveryColumn},
        {"$2:$5", true, "A2", kEveryColumn},
        {"1:65536", true, "A1", kEveryColumn},
        // Whole columns: every row.
        {"A:A", true, "A1", 1},
        {"$C:$E", true, "C1", 5},
        {"IV:IV", true, "IV1", 256},
        {"", false, "", 0},
        {"3", false, "", 0},
        {"C", false, "", 0},
        {"A1:3", false, "", 0},
        {"A:3", false, "", 0},
        {"A1,B2", false, "", 0},
        {"#REF!", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Text first = "";
        int last = 0;
        EXPECT_EQ(UsedRangeCorner(c.address, first, last), c.ok);
        EXPECT_EQ(first, c.first_cell);
        EXPECT_EQ(last, c.last_column);
    }
}

// Find starts after the used range's first cell, whichever form Excel gives
// its address in.
TEST(SearchWorkbookStart, FindStartsAfterTheUsedRangesFirstCell) {
    auto window = std::make_unique<MainWindow>(ExcelEditionHooks());
    ASSERT_TRUE(window->load());
    set_window_text(window->编辑框2, "x");
    const struct {
        const char* used;
        const char* start;
    } cases[] = {
        {"B2:D4", "B2"}, {"$B$2:$D$4", "B2"}, {"C3", "C3"},    {"2:4", "A2"},
        {"$2:$4", "A2"}, {"C:E", "C1"},       {"$C:$E", "C1"},
    };
    ExcelApp* global = GlobalExcel;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.used);
        FakeExcel fake;
        GlobalExcel = fake.excel.get();
        fake.chain("Workbooks");
        fake.sheets.set("Count", 1);
        fake.chain(Text("ActiveWorkbook.Sheets.Item(2).UsedRange.Address(False, False) -> \"") + c.used + "\"");
        fake.chain("ActiveWorkbook.Sheets.Item(1)");
        SearchWorkbook(*window, "C:\\d\\", "a.xls");
        GlobalExcel = global;
        Text log = fake.world.script();
        size_t start = log.find(Text("get App.Range(\"") + c.start + "\")");
        // Over the used range itself, on the sheet searched.
        size_t find = log.find(Text(".Range(\"") + c.used + "\")");
        EXPECT_NE(find, Text::npos) << log;
        EXPECT_NE(start, Text::npos) << log;
    }
    // A destroyed main window asks the loop to quit; the tests have no loop.
    window.reset();
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

}  // namespace excel
