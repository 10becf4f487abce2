// The search driver with a stand-in edition: the stop window of each search.
#include "app/search.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/stop.h"
#include "tests/support/test_support.h"

namespace {

void DropQuit() {
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

BOOL CALLBACK CountStopWindow(HWND window, LPARAM count_address) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (process == GetCurrentProcessId() && lstrcmpA(name, "CellhoundStop") == 0 && IsWindowVisible(window))
        ++*reinterpret_cast<int*>(count_address);
    return TRUE;
}

// This process's stop windows on the screen.
int StopWindows() {
    int count = 0;
    EnumWindows(CountStopWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The stop-window thread of the first search, once its window is up.
HANDLE g_first_thread = nullptr;
HWND g_first_window = nullptr;
// Seen inside the second search.
bool g_first_thread_ended = false;
int g_stop_windows = -1;

void FirstSearchWorkbook(const Text&, const Text&) {
    PumpUntil([] { return (g_first_window = StopWindowHandle()) != nullptr && IsWindowVisible(g_first_window); }, 3000);
    DWORD id = g_first_window ? GetWindowThreadProcessId(g_first_window, nullptr) : 0;
    g_first_thread = id ? OpenThread(SYNCHRONIZE, FALSE, id) : nullptr;
}

void SecondSearchWorkbook(const Text&, const Text&) {
    // Long enough, also on a busy machine, for the first thread to wake from
    // its last wait.
    g_first_thread_ended = PumpUntil([] { return WaitForSingleObject(g_first_thread, 0) == WAIT_OBJECT_0; }, 3000);
    PumpUntil([] { return StopWindows() == 1 && StopWindowHandle() != g_first_window; }, 3000);
    g_stop_windows = StopWindows();
}

// The status label's texts as they were set, each with the number of rows
// the results list had been given at that moment.
WNDPROC g_label_proc = nullptr;
HWND g_list = nullptr;
std::vector<std::pair<Text, int>> g_statuses;

LRESULT CALLBACK WatchStatus(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_SETTEXT && lparam)
        g_statuses.emplace_back(reinterpret_cast<const char*>(lparam), ListView_GetItemCount(g_list));
    return CallWindowProcA(g_label_proc, window, message, wparam, lparam);
}

// Three rows in quick succession: the first reaches the list at once, the
// others would wait for the next hand-over.
bool g_stop_after_rows = false;
void ThreeQuickRows(MainWindow& main, const Text& folder, const Text& name) {
    for (int i = 0; i < 3; ++i) {
        AppendFailureRow(main, folder + name, to_text(i));
        if (i == 0) process_events();
    }
    if (g_stop_after_rows) StopFlag = 1;
}

// Presses stop at the first workbook.
DWORD g_stopped_at = 0;
int g_workbooks = 0;
void StopAtTheFirstWorkbook(const Text&, const Text&) {
    if (++g_workbooks == 1) {
        StopFlag = 1;
        g_stopped_at = GetTickCount();
    }
}

class SearchDriverTest : public testing::Test {
protected:
    void SetUp() override {
        window.reset(new MainWindow(EditionHooks()));
        DropQuit();
        ASSERT_TRUE(window->load());
        process_events();
        ASSERT_TRUE(WriteBytes(dir / "a.xls", "x"));
        set_window_text(window->编辑框1, dir.path() + "\\");
        set_window_text(window->编辑框2, "x");
    }
    void TearDown() override {
        window.reset();
        DropQuit();
        PumpUntil([] { return StopWindowHandle() == nullptr; }, 2000);
    }

    TempDir dir;
    std::unique_ptr<MainWindow> window;
};

// A search that begins within one 100 ms step of the last one's end: the
// last one's thread must not sleep through that end and stay with it.
TEST_F(SearchDriverTest, ASearchRightAfterAnotherShowsOneStopWindow) {
    SearchSteps first, second;
    first.search_workbook = FirstSearchWorkbook;
    second.search_workbook = SecondSearchWorkbook;
    RunSearch(*window, first);
    ASSERT_TRUE(g_first_thread);
    RunSearch(*window, second);
    EXPECT_TRUE(g_first_thread_ended) << "the first search's stop-window thread still runs";
    EXPECT_EQ(g_stop_windows, 1);
    EXPECT_EQ(window_text(window->标签1), "搜索完成！");
    EXPECT_EQ(StopFlag, 1);
    EXPECT_TRUE(PumpUntil([] { return StopWindows() == 0; }, 1000));
    CloseHandle(g_first_thread);
}

TEST_F(SearchDriverTest, EveryRowIsInTheListWhenTheStatusChanges) {
    g_list = window->高级表格1.list_view();
    HWND label = window->标签1;
    g_label_proc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchStatus)));
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "finished");
        g_statuses.clear();
        g_stop_after_rows = stop;
        SearchSteps steps;
        steps.search_workbook = [this](const Text& folder, const Text& name) { ThreeQuickRows(*window, folder, name); };
        RunSearch(*window, steps);
        ASSERT_FALSE(g_statuses.empty());
        EXPECT_EQ(g_statuses.back(), std::make_pair(Text(stop ? "搜索停止！" : "搜索完成！"), 3));
    }
    SetWindowLongPtrA(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_label_proc));
}

// The walk ends at the stop instead of listing the rest of a big tree.
TEST_F(SearchDriverTest, AStopInABigTreeEndsTheSearchAtOnce) {
    Text tree = BIG_TREE "\\";
    std::replace(tree.begin(), tree.end(), '/', '\\');
    set_window_text(window->编辑框1, tree);
    SearchSteps steps;
    steps.search_workbook = StopAtTheFirstWorkbook;
    RunSearch(*window, steps);
    DWORD took = GetTickCount() - g_stopped_at;
    EXPECT_EQ(g_workbooks, 1);
    EXPECT_LT(took, 1000u);
    EXPECT_EQ(window_text(window->标签1), "搜索停止！");
}

}  // namespace
