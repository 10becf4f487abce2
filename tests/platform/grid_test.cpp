// The grid control itself, on a real window.
#include "platform/grid.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/support/test_support.h"

namespace {

class Host : public Window {
public:
    bool create() {
        return create_window("CellhoundTestHost", "host", WS_POPUP | WS_VISIBLE, 0, 100, 100, 700, 450, nullptr);
    }
};

// How many distinct colours a rectangle of a window shows: drawn text makes
// more than a background alone. whole: the rectangle is in the window's own
// coordinates (frame and scroll bars included), else in its client area's.
size_t ColoursIn(HWND window, const RECT& r, bool whole = false) {
    HDC dc = whole ? GetWindowDC(window) : GetDC(window);
    std::set<COLORREF> seen;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) seen.insert(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return seen.size();
}

class GridView : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.create());
        ASSERT_TRUE(grid.create(host.hwnd(), 0, 0, 600, 400));
        list = grid.list_view();
        grid.on_double_click = [this] { ++double_clicks; };
    }
    int ListColumns() { return Header_GetItemCount(ListView_GetHeader(list)); }
    Text ListTitle(int column) {
        char buffer[256] = "";
        LVCOLUMNA lvc = {};
        lvc.mask = LVCF_TEXT;
        lvc.pszText = buffer;
        lvc.cchTextMax = sizeof buffer;
        SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&lvc));
        return buffer;
    }
    Text ListText(int item, int column) {
        char buffer[256] = "";
        LVITEMA lvi = {};
        lvi.iSubItem = column;
        lvi.pszText = buffer;
        lvi.cchTextMax = sizeof buffer;
        SendMessageA(list, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&lvi));
        return buffer;
    }
    POINT CellCentre(int row, int column) {
        RECT r = {};
        ListView_GetSubItemRect(list, row - 1, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Fill(int rows) {
        for (int i = 1; i <= rows; ++i) {
            int r = grid.append_row();
            for (int c = 0; c < 3; ++c) grid.set_text(r, c, "r" + to_text(i) + "c" + to_text(c));
        }
    }

    Host host;
    Grid grid{{{"文件位置", 80}, {"表名称", 60}, {"单元格", 60}}};
    HWND list = nullptr;
    int double_clicks = 0;
};

TEST_F(GridView, ShowsHeaderColumnsRowsAndTexts) {
    ASSERT_EQ(ListColumns(), 3);
    EXPECT_EQ(ListTitle(0), "文件位置");
    EXPECT_EQ(ListTitle(2), "单元格");
    EXPECT_EQ(ListView_GetColumnWidth(list, 1), 60);

    Fill(3);
    int c = grid.append_column("A");
    grid.set_column_width(c, 80);
    grid.set_text(2, c, "数据");
    process_events();

    EXPECT_EQ(ListView_GetItemCount(list), 2 + 1);
    ASSERT_EQ(ListColumns(), 4);
    EXPECT_EQ(ListTitle(3), "A");
    EXPECT_EQ(ListView_GetColumnWidth(list, 3), 80);
    EXPECT_EQ(ListText(1, 3), "数据");
    EXPECT_EQ(ListText(2, 1), "r3c1");
}

TEST_F(GridView, RowCountAndResetReachTheList) {
    Fill(5);
    process_events();
    grid.append_column("A");
    grid.set_row_count(3);
    EXPECT_EQ(ListView_GetItemCount(list), 2);
    grid.set_column_width(0, 200);
    grid.reset();
    EXPECT_EQ(ListView_GetItemCount(list), 0);
    EXPECT_EQ(ListColumns(), 3);
    EXPECT_EQ(ListView_GetColumnWidth(list, 0), 80);
}

// Tens of thousands of result rows: appending must not cost a list update
// each (a shown list redraws its scroll bar at every new count).
TEST_F(GridView, AppendingManyRowsStaysQuick) {
    DWORD start = GetTickCount();
    Fill(20000);
    EXPECT_LT(GetTickCount() - start, 3000u);
    process_events();
    EXPECT_EQ(ListView_GetItemCount(list), 20000);
    EXPECT_EQ(ListText(19999, 2), "r20000c2");
    // A cut back after appending wins over the pending count.
    Fill(3);
    grid.set_row_count(2);
    process_events();
    EXPECT_EQ(ListView_GetItemCount(list), 1);
}

// While a search finds hit after hit, each new count redraws the list:
// rows that follow a hand-over closely wait for the interval, then arrive.
TEST_F(GridView, RowsFollowingAHandOverArriveAfterTheInterval) {
    Fill(1);
    process_events();
    DWORD handed = GetTickCount();
    ASSERT_EQ(ListView_GetItemCount(list), 1);
    Fill(2);
    process_events();
    if (GetTickCount() - handed < 100) {
        EXPECT_EQ(ListView_GetItemCount(list), 1);
    }
    EXPECT_TRUE(PumpUntil([&] { return ListView_GetItemCount(list) == 3; }, 2000));
    EXPECT_GE(GetTickCount() - handed, 150u);
    EXPECT_EQ(ListText(2, 0), "r2c0");
}

// A hit row's new column waits with the row for the hand-over, and both
// reach the list at once: the list lays itself out and redraws once.
TEST_F(GridView, ColumnsWaitForTheRowsTheyCameWith) {
    Fill(1);
    process_events();
    DWORD handed = GetTickCount();
    int c = grid.append_column("A");
    grid.set_column_width(c, 80);
    int r = grid.append_row();
    grid.set_text(r, c, "数据");
    process_events();
    if (GetTickCount() - handed < 100) {
        EXPECT_EQ(ListColumns(), 3);
        EXPECT_EQ(ListView_GetItemCount(list), 1);
    }
    EXPECT_TRUE(PumpUntil([&] { return ListView_GetItemCount(list) == 2; }, 2000));
    ASSERT_EQ(ListColumns(), 4);
    EXPECT_EQ(ListView_GetColumnWidth(list, 3), 80);
    EXPECT_EQ(ListText(1, 3), "数据");
    // Columns alone go when messages are next processed.
    grid.set_text(0, 1, "新");
    EXPECT_EQ(ListTitle(1), "表名称");
    process_events();
    EXPECT_EQ(ListTitle(1), "新");
}

// A new column redraws the header from where it changed: the columns
// before it are neither redrawn nor left blank.
TEST_F(GridView, NewColumnRedrawsOnlyTheHeaderFromWhereItChanged) {
    Fill(1);
    grid.hand_over();
    HWND header = ListView_GetHeader(list);
    UpdateWindow(list);
    auto centre = [&](int item) {
        RECT r = {};
        Header_GetItemRect(header, item, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    // A header item with its title drawn.
    auto colours_in = [&](int item) {
        RECT r = {};
        Header_GetItemRect(header, item, &r);
        return ColoursIn(header, r);
    };
    ASSERT_GT(colours_in(0), 2u);
    int c = grid.append_column("A");
    grid.set_text(grid.append_row(), c, "x");
    grid.hand_over();
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(header, update, FALSE);
    POINT old_item = centre(0), new_item = centre(c);
    EXPECT_FALSE(PtInRegion(update, old_item.x, old_item.y));
    EXPECT_TRUE(PtInRegion(update, new_item.x, new_item.y));
    DeleteObject(update);
    UpdateWindow(list);
    EXPECT_GT(colours_in(0), 2u);
    EXPECT_GT(colours_in(c), 2u);
    // And the new row's cell in it.
    RECT cell = {};
    ListView_GetSubItemRect(list, 1, c, LVIR_BOUNDS, &cell);
    EXPECT_GT(ColoursIn(list, cell), 2u);
}

// Rows handed over to a shown list are drawn, and so is its scroll bar with
// the new count, though the list is given the count with drawing off.
TEST_F(GridView, HandedOverRowsAndTheScrollBarAreDrawn) {
    auto colours = [&](RECT r) { return ColoursIn(list, r, true); };
    // In window coordinates, as GetWindowDC draws.
    auto row_rect = [&](int row) {
        RECT r = {}, window = {};
        ListView_GetItemRect(list, row - 1, &r, LVIR_LABEL);
        GetWindowRect(list, &window);
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
        OffsetRect(&r, -window.left, -window.top);
        return r;
    };
    auto scroll_bar = [&] {
        SCROLLBARINFO info = {sizeof info};
        GetScrollBarInfo(list, OBJID_VSCROLL, &info);
        RECT window = {};
        GetWindowRect(list, &window);
        std::vector<COLORREF> column;
        HDC dc = GetWindowDC(list);
        int x = (info.rcScrollBar.left + info.rcScrollBar.right) / 2 - window.left;
        for (int y = info.rcScrollBar.top; y < info.rcScrollBar.bottom; ++y)
            column.push_back(GetPixel(dc, x, y - window.top));
        ReleaseDC(list, dc);
        return column;
    };
    Fill(1);
    grid.hand_over();
    UpdateWindow(list);
    Fill(1);
    grid.hand_over();
    UpdateWindow(list);
    EXPECT_GT(colours(row_rect(2)), 2u);

    Fill(40);
    grid.hand_over();
    UpdateWindow(list);
    ASSERT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
    // The header, narrower now, still shows its titles.
    HWND header = ListView_GetHeader(list);
    RECT title = {};
    Header_GetItemRect(header, 0, &title);
    MapWindowPoints(header, list, reinterpret_cast<POINT*>(&title), 2);
    RECT list_window = {}, list_client = {};
    GetWindowRect(list, &list_window);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&list_client), 1);
    OffsetRect(&title, list_client.left - list_window.left, list_client.top - list_window.top);
    EXPECT_GT(colours(title), 2u);
    std::vector<COLORREF> before = scroll_bar();
    Fill(40);
    grid.hand_over();
    UpdateWindow(list);
    // A smaller thumb.
    EXPECT_NE(scroll_bar(), before);
}

TEST_F(GridView, EnabledState) {
    grid.set_enabled(false);
    EXPECT_FALSE(grid.enabled());
    EXPECT_FALSE(IsWindowEnabled(list));
    grid.set_enabled(true);
    EXPECT_TRUE(grid.enabled());
    EXPECT_TRUE(IsWindowEnabled(list));
}

TEST_F(GridView, ClickMakesTheCellCurrentAndDoubleClickFires) {
    Fill(4);
    ASSERT_TRUE(PumpUntil([] { return true; }));
    POINT p = CellCentre(3, 1);
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    PostMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    EXPECT_TRUE(PumpUntil([&] { return grid.current_row() == 3 && grid.current_column() == 1; }, 2000));
    EXPECT_EQ(double_clicks, 0);

    p = CellCentre(2, 0);
    PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    PostMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    EXPECT_TRUE(PumpUntil([&] { return double_clicks == 1; }, 2000));
    EXPECT_EQ(grid.current_row(), 2);
    EXPECT_EQ(grid.current_column(), 0);
}

TEST_F(GridView, DoubleClickBelowTheRowsDoesNothing) {
    Fill(1);
    PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 300));
    PostMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(40, 300));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(double_clicks, 0);
    EXPECT_EQ(grid.current_row(), 0);
}

// Text colour per cell: paint the list and look for red text pixels in each
// cell of one row.
TEST_F(GridView, ColouredCellsAreDrawnInTheirColour) {
    for (int i = 0; i < 2; ++i) {
        int r = grid.append_row();
        for (int c = 0; c < 3; ++c) grid.set_text(r, c, "WWWW");
    }
    grid.set_text_color(2, 0, 2, 1, RGB(255, 0, 0));
    process_events();
    RECT client;
    GetClientRect(list, &client);
    HDC screen = GetDC(list);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    auto red_in = [&](int row, int column) {
        RECT r = {};
        ListView_GetSubItemRect(list, row - 1, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, &r);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                if (GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90) return true;
            }
        return false;
    };
    EXPECT_TRUE(red_in(2, 0));
    EXPECT_TRUE(red_in(2, 1));
    EXPECT_FALSE(red_in(2, 2));
    EXPECT_FALSE(red_in(1, 0));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(list, screen);
}

}  // namespace
