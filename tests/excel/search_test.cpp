// cellhound_com's search, end to end: the search button on the main window,
// the folder walk, GlobalExcel driving the stand-in Excel over real .xls
// workbooks, and the rows it leaves in the results grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "app/walker.h"
#include "excel/column_letters.h"
#include "tests/support/test_support.h"
#include "tests/excel/edition_fixture.h"

namespace excel {

namespace {

using Table = std::vector<std::vector<Text>>;

const Text kHit = "目标";

// Rows of one file keep their order; files are listed in whatever order the
// file system gives them.
Table ByPath(Table rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const std::vector<Text>& a, const std::vector<Text>& b) { return a[0] < b[0]; });
    return rows;
}

std::vector<Text> WideRow() {
    std::vector<Text> row = {"wide.xls", "1 Sheet1", "B1"};
    for (int c = 1; c <= 50; ++c) row.push_back(c == 2 ? kHit : "列" + to_text(c));
    return row;
}

class SearchTest : public EditionTest {
protected:
    // What every search that runs to its end leaves behind.
    void ExpectFinished(const char* status_text = "搜索完成！") {
        EXPECT_EQ(status(), status_text);
        EXPECT_TRUE(grid().enabled());
        EXPECT_EQ(StopFlag, 1);
        EXPECT_TRUE(StopWindowGoes()) << "stop window still there";
        // Design-time columns, then the data columns "A", "B", ... of width 80.
        ASSERT_GE(grid().column_count(), 3);
        EXPECT_EQ(grid().text(0, 0), "文件位置");
        EXPECT_EQ(grid().column_width(0), 80);
        EXPECT_EQ(grid().text(0, 1), "表名称");
        EXPECT_EQ(grid().column_width(1), 60);
        EXPECT_EQ(grid().text(0, 2), "单元格");
        EXPECT_EQ(grid().column_width(2), 60);
        for (int c = 3; c < grid().column_count(); ++c) {
            EXPECT_EQ(grid().text(0, c), ColumnLetters(c - 2));
            EXPECT_EQ(grid().column_width(c), 80);
        }
        // Excel was asked to end.
        EXPECT_EQ(JournalLines("quit").size(), 1u);
    }
};

TEST_F(SearchTest, EveryHitBecomesARow) {
    struct Case {
        const char* name;
        Text folder;
        Text what;
        Table rows;   // sorted by path, each file's rows in their order
        int columns;  // of the grid, data columns included
    } cases[] = {
        {"only A1", Tree("a1"), kHit, {{"one.xls", "1 Sheet1", "A1", kHit}}, 4},
        {"two in one row",
         Tree("two_in_a_row"),
         kHit,
         {{"two.xls", "1 Sheet1", "B2", "", "目标一", "", "二目标"},
          {"two.xls", "1 Sheet1", "D2", "", "目标一", "", "二目标"}},
         7},
        {"70 used columns", Tree("wide"), kHit, {WideRow()}, 53},
        // Case ignored, found inside longer texts; starting after A1, A1 comes last.
        {"case and part",
         Tree("case"),
         "apple",
         {{"case.xls", "1 Sheet1", "A2", "APPLE", "pineapple"},
          {"case.xls", "1 Sheet1", "B2", "APPLE", "pineapple"},
          {"case.xls", "1 Sheet1", "A1", "Apple pie"}},
         5},
        {"second sheet narrower",
         Tree("two_sheets"),
         kHit,
         {{"s.xls", "1 宽", "A1", kHit, "", "", "", "e"}, {"s.xls", "2 窄", "B1", "a", kHit}},
         8},
        {"used range away from A1",
         Tree("offset"),
         kHit,
         {{"off.xls", "1 Sheet1", "D5", "", "", "", kHit}, {"off.xls", "1 Sheet1", "E10", "", "", "", "", "又是目标"}},
         8},
        // Used ranges Excel writes as whole rows or columns; starting after
        // the range's first cell, that cell comes last.
        {"whole rows and columns",
         Tree("whole"),
         kHit,
         {{"blank.xls", "1 Sheet1", "A1", kHit},
          {"cols.xls", "1 Sheet1", "A1", kHit},
          {"cols_right.xls", "1 Sheet1", "D5", "", "", "", kHit},
          {"rows.xls", "1 Sheet1", "C1", kHit, "", "又是目标"},
          {"rows.xls", "1 Sheet1", "A1", kHit, "", "又是目标"},
          {"rows_below.xls", "1 Sheet1", "B2", "", kHit},
          {"sheet.xls", "1 Sheet1", "C3", "", "", kHit}},
         53},
        {"whole rows and columns of .xlsx",
         Tree("whole_xlsx"),
         kHit,
         {{"cols.xls", "1 Sheet1", "B7", "", kHit}, {"rows.xls", "1 Sheet1", "A1", kHit}},
         53},
        // Opened after a repair: a red row first, then its hits.
        {"workbook read in part",
         Tree("partial"),
         kHit,
         {{"old.xls", "1 Sheet1", "A1", kHit},
          {"part.xls", "部分损坏", "Excel 修复后打开：无法读取的部分已跳过，其余照常搜索"},
          {"part.xls", "1 S", "A1", kHit}},
         4},
        {"failing workbook",
         Tree("failing"),
         kHit,
         {{"a.xls", "1 Sheet1", "A1", kHit}, {"b.xls", "打开失败"}, {"c.xls", "1 Sheet1", "B1", "", kHit}},
         5},
        {"nested folders",
         Tree("nested"),
         kHit,
         {{"sub\\deeper\\x.xls", "1 Sheet1", "B1", "", kHit},
          {"sub\\一月.xls", "2 Sheet2", "C7", "", "", kHit},
          {"top.xls", "1 Sheet1", "A2", kHit}},
         6},
        {"folder without its last backslash",
         text_left(Tree("nested"), text_length(Tree("nested")) - 1),
         kHit,
         {{"\\sub\\deeper\\x.xls", "1 Sheet1", "B1", "", kHit},
          {"\\sub\\一月.xls", "2 Sheet2", "C7", "", "", kHit},
          {"\\top.xls", "1 Sheet1", "A2", kHit}},
         6},
        // Two workbooks of that name: each is closed before the other opens.
        {"name beginning with digits",
         Tree("digits"),
         kHit,
         {{"2019年.xls", "1 Sheet1", "A1", kHit}, {"sub\\2019年.xls", "1 Sheet1", "B2", "", kHit}},
         5},
        {"no match", Tree("a1"), "没有的", {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearJournal();
        Search(c.folder, c.what);
        ExpectFinished();
        EXPECT_EQ(ByPath(GridRows()), c.rows);
        EXPECT_EQ(grid().column_count(), c.columns);

        // Hit rows in the grid's own colour, failure rows red over their first three cells.
        for (int r = 1; r < grid().row_count(); ++r) {
            bool failed = grid().text(r, 1) == "打开失败" || grid().text(r, 1) == "部分损坏";
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(grid().model().text_color(r, col), failed ? 255u : GridModel::kDefaultColor) << r;
        }
        // Macros are off before the first workbook opens; every workbook
        // opened is closed again before Excel quits.
        std::vector<Text> journal = Journal();
        auto security = std::find(journal.begin(), journal.end(), "security 3");
        auto first_open =
            std::find_if(journal.begin(), journal.end(), [](const Text& l) { return l.compare(0, 5, "open ") == 0; });
        EXPECT_TRUE(security < first_open);
        EXPECT_EQ(JournalLines("open ").size(), JournalLines("close ").size());
    }
}

// Other people's folders: device names (whose read would wait for good),
// names outside the code page, a link back to the top, a branch past the
// path limit. Every file gets a row, the unreachable ones a reason, each once.
TEST_F(SearchTest, HostileTreeGivesEveryFileOneRow) {
    Text base = HOSTILE_TREE "\\";
    std::replace(base.begin(), base.end(), '/', '\\');
    Text korean = ShortNameOf(base, L"\uD55C\uAD6D\uC5B4.xls");
    Text folder = ShortNameOf(base, L"\uD3F4\uB354");
    Search(base, "abc");
    ExpectFinished();
    Table rows = GridRows();
    auto is_deep = [](const std::vector<Text>& row) { return row[0].substr(0, 5) == "deep\\"; };
    ASSERT_EQ(std::count_if(rows.begin(), rows.end(), is_deep), 1);
    auto deep = std::find_if(rows.begin(), rows.end(), is_deep);
    EXPECT_EQ(*deep, (std::vector<Text>{(*deep)[0], "打开失败", kPathTooLong}));
    rows.erase(deep);
    std::sort(rows.begin(), rows.end());
    Table expected = {
        {"a.xls", "1 S", "A1", "abc"},
        {"aux.xls", "打开失败"},
        {"com1.xls", "打开失败"},
        {korean, "1 S", "A1", "abc"},
        {folder + "\\in.xls", "1 S", "A1", "abc"},
        {"sub\\s.xls", "1 S", "A1", "abc"},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
}

// A folder that may not be listed gets a red row with the reason; the
// rest of the tree is searched.
TEST_F(SearchTest, AFolderThatCannotBeListedGetsARow) {
    {
        DenyListings deny(Tree("nested") + "sub\\");
        Search(Tree("nested"), kHit);
    }
    ExpectFinished();
    EXPECT_EQ(ByPath(GridRows()),
              Table({{"sub\\", "打开失败", kFolderNotReadable}, {"top.xls", "1 Sheet1", "A2", kHit}}));
    int r = grid().text(1, 0) == "sub\\" ? 1 : 2;
    EXPECT_EQ(grid().model().text_color(r, 2), 255u);
}

TEST_F(SearchTest, EmptySearchTextChangesNothing) {
    Search(Tree("a1"), kHit);
    ASSERT_TRUE(StopWindowGoes());
    set_window_text(main().标签1, "之前");
    ClearJournal();
    Search(Tree("nested"), "");
    EXPECT_EQ(status(), "之前");
    EXPECT_EQ(GridRows(), Table({{"one.xls", "1 Sheet1", "A1", kHit}}));
    EXPECT_EQ(grid().column_count(), 4);
    EXPECT_TRUE(grid().enabled());
    EXPECT_EQ(StopWindowHandle(), nullptr);
    EXPECT_TRUE(Journal().empty()) << "Excel was started";
}

TEST_F(SearchTest, ANewSearchRemovesTheOldRowsAndDataColumns) {
    Search(Tree("wide"), kHit);
    ASSERT_EQ(grid().column_count(), 53);
    ClearJournal();
    Search(Tree("a1"), kHit);
    ExpectFinished();
    EXPECT_EQ(GridRows(), Table({{"one.xls", "1 Sheet1", "A1", kHit}}));
    EXPECT_EQ(grid().column_count(), 4);
}

TEST_F(SearchTest, WithoutExcelEveryWorkbookFails) {
    set_object_source_seam([](const Text&, ObjectSource, IDispatch**) { return REGDB_E_CLASSNOTREG; });
    Search(Tree("failing"), kHit);
    EXPECT_EQ(status(), "搜索完成！");
    EXPECT_TRUE(grid().enabled());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "你的计算机上没有 EXCEL 程序");
    EXPECT_EQ(asked[0].flags & 0xF, static_cast<unsigned>(MB_OK));
    EXPECT_EQ(ByPath(GridRows()), Table({{"a.xls", "打开失败"}, {"b.xls", "打开失败"}, {"c.xls", "打开失败"}}));
    EXPECT_TRUE(Journal().empty());
}

// A thread presses "点击停止搜索" once big.xls (3000 hits) is open; the
// search writes the row it is at and nothing after it.
TEST_F(SearchTest, StopDuringAWorkbookWritesTheCurrentRowAndNoMore) {
    const Text big = Tree("many") + "big.xls";
    std::atomic<bool> pressed{false}, done{false};
    std::thread presser([&] {
        while (!pressed && !done) {
            std::vector<Text> opened = JournalLines("open ");
            HWND stop = StopWindowHandle();
            HWND button = stop ? FindWindowExA(stop, nullptr, "Button", nullptr) : nullptr;
            if (button && std::find(opened.begin(), opened.end(), "open " + big) != opened.end()) {
                PostMessageA(button, BM_CLICK, 0, 0);
                pressed = true;
            }
            Sleep(1);
        }
    });
    Search(Tree("many"), kHit);
    done = true;
    presser.join();
    ASSERT_TRUE(pressed);
    ExpectFinished("搜索停止！");

    int rows = grid().row_count() - 1;
    EXPECT_GE(rows, 1);
    EXPECT_LT(rows, 3000) << "the search ran to its end before the stop";
    // By rows after A1: A2, A3, ...; every written row is whole.
    for (int r = 1; r <= rows; ++r) {
        std::vector<Text> expected = {"big.xls", "1 Sheet1", "A" + to_text(r + 1), kHit};
        for (int c = 2; c <= 10; ++c) expected.push_back("v" + to_text(r + 1));
        ASSERT_EQ(Row(r), expected);
    }
    // Not closed, nothing opened after it; Excel's quit takes it down.
    EXPECT_EQ(JournalLines("open "), std::vector<Text>({"open " + big}));
    std::vector<Text> journal = Journal();
    auto quit = std::find(journal.begin(), journal.end(), "quit");
    EXPECT_EQ(std::vector<Text>(quit, journal.end()), std::vector<Text>({"quit", "close big.xls"}));
    EXPECT_TRUE(std::find(journal.begin(), quit, "close big.xls") == quit) << "closed before the quit";
}

// The walk processes messages, so a click on "开始搜索" arrives inside the
// running search: it is ignored.
TEST_F(SearchTest, AClickDuringASearchIsIgnored) {
    PostMessageA(main().按钮1, BM_CLICK, 0, 0);
    Search(Tree("nested"), kHit);
    ExpectFinished();
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, main().按钮1, BM_CLICK, BM_CLICK, PM_NOREMOVE)) << "the click never came";
    EXPECT_EQ(JournalLines("start").size(), 1u);
    EXPECT_EQ(ByPath(GridRows()).size(), 3u);
}

// Closing the main window during a search stops it; the window closes once
// the search has quit Excel.
TEST_F(SearchTest, ClosingDuringASearchStopsItAndQuitsExcel) {
    HWND window = main().hwnd();
    PostMessageA(window, WM_CLOSE, 0, 0);
    Search(Tree("nested"), kHit);
    // The close arrives at the search's first look at messages: before
    // top.xls, or at the first subfolder entry after it.
    bool top_searched = !GridRows().empty();
    if (top_searched) {
        EXPECT_EQ(GridRows(), Table({{"top.xls", "1 Sheet1", "A2", kHit}}));
    }
    EXPECT_EQ(status(), "搜索停止！");
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }, 3000));
    DestroyGlobalExcel();
    std::vector<Text> expected = {"start", "security 3"};
    if (top_searched) expected.insert(expected.end(), {"open " + Tree("nested") + "top.xls", "close top.xls"});
    expected.insert(expected.end(), {"quit", "release visible=0"});
    EXPECT_EQ(Journal(), expected);
}

}  // namespace

}  // namespace excel
