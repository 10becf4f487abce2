#include "excel/chain.h"

#include <gtest/gtest.h>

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
        {"　３　", "3"},   // full-width blanks and digit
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

}  // namespace

}  // namespace excel
