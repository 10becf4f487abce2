#include "platform/grid.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Asks the grid to hand what waits for it to its list.
const UINT kHandOver = WM_APP + 1;
// Hands appended rows over once the interval since the last hand-over is up.
const UINT_PTR kRowCountTimer = 1;
// Each hand-over to a shown list lays it out again and redraws its new rows
// and a scroll bar at least: milliseconds and, under Wine, some 40-130
// calls to the server (each themed scroll bar part asks for the monitor
// set-up). While a search finds hit after hit, rows reach the list at most
// this often, and columns added for them go with them.
const DWORD kRowHandOverMs = 500;

}  // namespace

Grid::Grid(std::vector<GridModel::Column> design_columns) : model_(std::move(design_columns)) {}

bool Grid::create(HWND parent, int x, int y, int width, int height) {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    if (!create_window("CellhoundGrid", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, x, y, width, height, parent))
        return false;
    RECT client;
    GetClientRect(hwnd(), &client);
    // Clipping its header keeps the list's own painting off the header's
    // items, which then redraw only when they change.
    list_ = CreateWindowExA(
        WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL, 0, 0,
        client.right, client.bottom, hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!list_) return false;
    SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    send_columns();
    update_item_count(false);
    return true;
}

void Grid::set_row_count(int count) {
    model_.set_row_count(count);
    update_item_count(false);
}

int Grid::append_row() {
    int row = model_.append_row();
    update_item_count(true);
    return row;
}

int Grid::append_column(const Text& title) {
    int column = model_.append_column(title);
    update_columns();
    return column;
}

void Grid::set_column_width(int column, int width) {
    if (model_.set_column_width(column, width)) update_columns();
}

void Grid::set_text(int row, int column, const Text& text) {
    if (!model_.set_text(row, column, text) || !list_) return;
    if (row == 0) update_columns();
    // A row the list does not have yet is drawn when it is handed over.
    else if (row - 1 < listed_rows_) ListView_RedrawItems(list_, row - 1, row - 1);
}

void Grid::set_text_color(int row1, int column1, int row2, int column2, std::uint32_t color) {
    model_.set_text_color(row1, column1, row2, column2, color);
    int first = std::max(std::min(row1, row2) - 1, 0), last = std::min(std::max(row1, row2) - 1, listed_rows_ - 1);
    if (list_ && first <= last) ListView_RedrawItems(list_, first, last);
}

bool Grid::enabled() const { return hwnd() && window_enabled(hwnd()); }

void Grid::set_enabled(bool enabled) {
    set_window_enabled(hwnd(), enabled);
    set_window_enabled(list_, enabled);
}

void Grid::reset() {
    model_.reset();
    sync_columns();
    update_item_count(false);
}

void Grid::hand_over() { hand_over_pending(); }

void Grid::update_item_count(bool appended) {
    if (!list_) return;
    // Appended rows reach the list together, once messages are processed
    // again (and before any painting), and not sooner than the interval
    // after the last hand-over.
    if (appended) {
        if (row_count_pending_) return;
        DWORD since = GetTickCount() - last_hand_over_;
        if (since >= kRowHandOverMs) {
            post_hand_over();
            row_count_pending_ = hand_over_posted_;
        } else {
            row_timer_ = row_count_pending_ = SetTimer(hwnd(), kRowCountTimer, kRowHandOverMs - since, nullptr) != 0;
        }
        if (row_count_pending_) return;
    }
    if (columns_pending_) sync_columns();
    hand_over_row_count(appended);
}

void Grid::hand_over_row_count(bool appended) {
    if (row_timer_) KillTimer(hwnd(), kRowCountTimer);
    row_count_pending_ = row_timer_ = false;
    if (appended) last_hand_over_ = GetTickCount();
    int before = listed_rows_;
    listed_rows_ = model_.row_count() - 1;
    DWORD flags = LVSICF_NOSCROLL | (appended ? LVSICF_NOINVALIDATEALL : 0);
    if (!appended || drawing_off_) {
        ListView_SetItemCountEx(list_, listed_rows_, flags);
        return;
    }
    // A shown list lays its scroll bars out twice for a new count, and
    // redraws each bar each time (under Wine some sixty server calls a bar):
    // the new rows and the vertical bar are drawn once instead.
    DWORD style = GetWindowLongA(list_, GWL_STYLE);
    without_drawing([&] { ListView_SetItemCountEx(list_, listed_rows_, flags); });
    RECT rows = {}, last = {};
    GetClientRect(list_, &rows);
    if (before > 0 && ListView_GetItemRect(list_, before - 1, &last, LVIR_BOUNDS))
        rows.top = std::max(rows.top, last.bottom);
    if (rows.top < rows.bottom) InvalidateRect(list_, &rows, TRUE);
    if ((GetWindowLongA(list_, GWL_STYLE) ^ style) & (WS_HSCROLL | WS_VSCROLL)) {
        // A scroll bar came or went: the list has a new size, and so has the
        // header, whose items stay as they were.
        RedrawWindow(list_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
        draw_header_from(static_cast<int>(listed_columns_.size()), false);
    } else if (style & WS_VSCROLL) {
        SCROLLINFO si = {sizeof si, SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(list_, SB_VERT, &si);
        SetScrollInfo(list_, SB_VERT, &si, TRUE);
    }
}

// Runs change with the list drawing nothing, though it lays itself out and
// sets its scroll bars as ever (the list's own WM_SETREDRAW would redraw it
// whole when turned on again); the caller draws what changed. Turning
// drawing off forgets what waited to be drawn in the list and its header,
// which is kept.
void Grid::without_drawing(const std::function<void()>& change) {
    if (drawing_off_ || !IsWindowVisible(list_)) {
        change();
        return;
    }
    drawing_off_ = true;
    HWND header = ListView_GetHeader(list_);
    HRGN list_waiting = CreateRectRgn(0, 0, 0, 0), header_waiting = CreateRectRgn(0, 0, 0, 0);
    bool list_was = GetUpdateRgn(list_, list_waiting, FALSE) > NULLREGION;
    bool header_was = GetUpdateRgn(header, header_waiting, FALSE) > NULLREGION;
    DefWindowProcA(list_, WM_SETREDRAW, FALSE, 0);
    change();
    DefWindowProcA(list_, WM_SETREDRAW, TRUE, 0);
    if (list_was) InvalidateRgn(list_, list_waiting, TRUE);
    if (header_was) InvalidateRgn(header, header_waiting, TRUE);
    DeleteObject(list_waiting);
    DeleteObject(header_waiting);
    drawing_off_ = false;
}

void Grid::update_columns() {
    if (!list_) return;
    // A shown list lays itself out and redraws its header and scroll bars at
    // every column it gets or resizes, which costs tens of milliseconds under
    // Wine: the columns reach it together, with the rows waiting for their
    // hand-over (a hit row's new columns are no use before the row), else
    // once messages are processed again (and before any painting).
    columns_pending_ = true;
    if (row_count_pending_ || hand_over_posted_) return;
    post_hand_over();
    if (!hand_over_posted_) sync_columns();
}

void Grid::post_hand_over() {
    if (!hand_over_posted_) hand_over_posted_ = PostMessageA(hwnd(), kHandOver, 0, 0) != FALSE;
}

// What waits for the list, now: columns and rows in one go, so that it lays
// itself out and redraws once.
void Grid::hand_over_pending() {
    if (!list_) return;
    if (columns_pending_) sync_columns();
    else if (row_count_pending_) hand_over_row_count(true);
}

void Grid::send_column(int column, bool insert) {
    Text title = model_.text(0, column);
    LVCOLUMNA lvc = {};
    lvc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    lvc.pszText = const_cast<char*>(title.c_str());
    lvc.cx = model_.column_width(column);
    lvc.iSubItem = column;
    SendMessageA(list_, insert ? LVM_INSERTCOLUMNA : LVM_SETCOLUMNA, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&lvc));
}

// Whether the list has the model's columns, as far as it was given them.
bool Grid::columns_listed() const {
    if (listed_columns_.size() != static_cast<size_t>(model_.column_count())) return false;
    for (int c = 0; c < model_.column_count(); ++c) {
        const GridModel::Column& had = listed_columns_[static_cast<size_t>(c)];
        if (had.title != model_.text(0, c) || had.width != model_.column_width(c)) return false;
    }
    return true;
}

// Makes the list's columns the model's: titles, widths, count, sending
// only what differs. How many of the list's first columns stay as they were.
int Grid::send_columns() {
    if (!list_) return 0;
    int shown = std::max(Header_GetItemCount(ListView_GetHeader(list_)), 0);
    listed_columns_.resize(static_cast<size_t>(shown));
    int kept = std::min(shown, model_.column_count());
    while (shown > model_.column_count()) {
        ListView_DeleteColumn(list_, --shown);
        listed_columns_.pop_back();
    }
    for (int c = 0; c < model_.column_count(); ++c) {
        GridModel::Column want{model_.text(0, c), model_.column_width(c)};
        if (c < shown) {
            GridModel::Column& had = listed_columns_[static_cast<size_t>(c)];
            if (had.title == want.title && had.width == want.width) continue;
            kept = std::min(kept, c);
            send_column(c, false);
            had = want;
        } else {
            send_column(c, true);
            listed_columns_.push_back(want);
        }
    }
    return kept;
}

// Hands the columns over, and with them the rows waiting for their
// hand-over: the list lays itself out once, when it may redraw again.
void Grid::sync_columns() {
    columns_pending_ = false;
    if (!list_) return;
    if (columns_listed()) {
        // Only rows after all: the list redraws just the new ones.
        if (row_count_pending_) hand_over_row_count(true);
        return;
    }
    HWND header = ListView_GetHeader(list_);
    RECT header_before = {}, header_after = {};
    GetWindowRect(header, &header_before);
    bool header_drawn = !GetUpdateRect(header, nullptr, FALSE);
    int kept = 0;
    without_drawing([&] {
        // The list's own drawing off too: else each column it gets lays it
        // out again.
        SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
        kept = send_columns();
        if (row_count_pending_) hand_over_row_count(true);
        SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
    });
    // Drawn then: the rows, the scroll bars, and the header from the first
    // column that changed on. The header asks to redraw all its items at any
    // change, each a themed part (some twenty server calls under Wine):
    // those before look as they did.
    InvalidateRect(list_, nullptr, TRUE);
    RedrawWindow(list_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    GetWindowRect(header, &header_after);
    // Its items lie where they did while it keeps its place (a scroll bar
    // that comes or goes changes only its width).
    if (header_before.left != header_after.left || header_before.top != header_after.top) kept = 0;
    RECT first = {}, last = {};
    if (kept > 0 && header_drawn && Header_GetItemRect(header, 0, &first) &&
        Header_GetItemRect(header, kept - 1, &last)) {
        RECT unchanged = {first.left, first.top, last.right, last.bottom};
        ValidateRect(header, &unchanged);
    }
    draw_header_from(kept, true);
}

// Has the header draw its items from item on, and the empty rest to their
// right; all of it when item is 0.
void Grid::draw_header_from(int item, bool erase) {
    HWND header = ListView_GetHeader(list_);
    RECT from = {}, before = {};
    GetClientRect(header, &from);
    if (item > 0 && Header_GetItemRect(header, item - 1, &before)) from.left = before.right;
    if (from.left < from.right) InvalidateRect(header, &from, erase);
}

bool Grid::take_clicked_cell(POINT point) {
    LVHITTESTINFO hit = {};
    hit.pt = point;
    if (ListView_SubItemHitTest(list_, &hit) < 0 || hit.iItem < 0 || hit.iSubItem < 0) return false;
    return model_.set_current(hit.iItem + 1, hit.iSubItem);
}

LRESULT Grid::on_notify(NMHDR* header) {
    if (header->hwndFrom != list_) return 0;
    switch (header->code) {
    case LVN_GETDISPINFOA: {
        LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
            Text text = model_.text(item.iItem + 1, item.iSubItem);
            lstrcpynA(item.pszText, text.c_str(), item.cchTextMax);
        }
        return 0;
    }
    case LVN_ODFINDITEMA: return -1;
    case NM_CUSTOMDRAW: {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            std::uint32_t color = model_.text_color(static_cast<int>(draw->nmcd.dwItemSpec) + 1, draw->iSubItem);
            draw->clrText = color == GridModel::kDefaultColor ? GetSysColor(COLOR_WINDOWTEXT) : color;
            return CDRF_NEWFONT;
        }
        default: return CDRF_DODEFAULT;
        }
    }
    case NM_CLICK:
    case NM_RCLICK: take_clicked_cell(reinterpret_cast<NMITEMACTIVATE*>(header)->ptAction); return 0;
    case NM_DBLCLK:
        if (take_clicked_cell(reinterpret_cast<NMITEMACTIVATE*>(header)->ptAction) && on_double_click)
            on_double_click();
        return 0;
    default: return 0;
    }
}

LRESULT Grid::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case kHandOver:
        hand_over_posted_ = false;
        // Rows waiting for the interval take the columns along then.
        if (!row_timer_) hand_over_pending();
        return 0;
    case WM_TIMER:
        if (wparam != kRowCountTimer) return Window::handle_message(message, wparam, lparam);
        if (row_count_pending_ && list_) hand_over_pending();
        else KillTimer(hwnd(), kRowCountTimer);
        return 0;
    case WM_NOTIFYFORMAT: return NFR_ANSI;
    case WM_NOTIFY: return on_notify(reinterpret_cast<NMHDR*>(lparam));
    case WM_SIZE:
        if (list_) MoveWindow(list_, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
        return 0;
    default: return Window::handle_message(message, wparam, lparam);
    }
}
