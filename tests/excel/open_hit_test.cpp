// cellhound_com's double-click on a result row: a real double-click on the
// grid after a real search, the question answered through the message box
// seam, and what the new Excel did, read from the stand-in's journal.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "app/mouse.h"
#include "tests/excel/edition_fixture.h"

namespace excel {

namespace {

class OpenHitTest : public EditionTest {
protected:
    void SetUp() override {
        EditionTest::SetUp();
        // Rows: 坏.xls failing, top.xls 2 Sheet2 B2, sub\一月.xls 2 Sheet2 C7.
        Search(Tree("open"), "目标");
        ASSERT_EQ(status(), "搜索完成！");
        ASSERT_EQ(grid().row_count(), 4);
        ASSERT_TRUE(StopWindowGoes());
        ClearJournal();
        asked.clear();
    }

    int RowOf(const Text& path) {
        for (int r = 1; r < grid().row_count(); ++r)
            if (grid().text(r, 0) == path) return r;
        ADD_FAILURE() << "no row for " << path;
        return 1;
    }

    // Double-clicks the cell with the mouse, as the user does.
    void DoubleClick(int row, int column) {
        process_events();  // the list learns of the appended rows
        RECT r = {};
        ASSERT_TRUE(ListView_GetSubItemRect(grid().list_view(), row - 1, column, LVIR_BOUNDS, &r));
        // Subitem 0's bounds span the whole item.
        int x = column == 0 ? r.left + 5 : (r.left + r.right) / 2;
        PostMouseAction(grid().list_view(), x, (r.top + r.bottom) / 2, 1, 2);
        ASSERT_TRUE(PumpUntil([&] { return grid().current_row() == row && grid().current_column() == column; }));
        process_events();
    }
};

TEST_F(OpenHitTest, WhatADoubleClickOpens) {
    const Text tree = Tree("open");
    struct Case {
        const char* name;
        Text path;  // of the row
        int column;
        MessageAnswer answer;
        bool asked;
        std::vector<Text> journal;
    } cases[] = {
        {"address column", "sub\\一月.xls", 2, kAnswerYes, false, {}},
        {"data column", "sub\\一月.xls", 3, kAnswerYes, false, {}},
        {"answer No", "sub\\一月.xls", 0, kAnswerNo, true, {}},
        {"failure row", "坏.xls", 0, kAnswerYes, true, {}},
        // A new Excel whose macros follow the user's settings from before the
        // open, left visible with the hit selected; nothing closed, nothing
        // quit, no reference kept.
        {"in a subfolder",
         "sub\\一月.xls",
         0,
         kAnswerYes,
         true,
         {"start", "security 2", "open " + tree + "sub\\一月.xls", "select 一月.xls Sheet2 C7", "visible 1",
          "release visible=1", "left-open 一月.xls"}},
        {"in the folder, sheet column",
         "top.xls",
         1,
         kAnswerYes,
         true,
         {"start", "security 2", "open " + tree + "top.xls", "select top.xls Sheet2 B2", "visible 1",
          "release visible=1", "left-open top.xls"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearJournal();
        asked.clear();
        answer = c.answer;
        DoubleClick(RowOf(c.path), c.column);
        if (c.asked) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].text, "是否打开文件？");
            EXPECT_EQ(asked[0].flags & 0xF, static_cast<unsigned>(MB_YESNO));
            EXPECT_EQ(asked[0].caption, "打开");
        } else {
            EXPECT_TRUE(asked.empty());
        }
        EXPECT_EQ(Journal(), c.journal);
    }
}

TEST_F(OpenHitTest, TwoDoubleClicksOpenTwoExcels) {
    int row = RowOf("sub\\一月.xls");
    DoubleClick(row, 0);
    DoubleClick(row, 1);
    EXPECT_EQ(JournalLines("start").size(), 2u);
    EXPECT_EQ(JournalLines("select 一月.xls Sheet2 C7").size(), 2u);
}

}  // namespace

}  // namespace excel
