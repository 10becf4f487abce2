// The main window on the test display: layout, resize, folder button,
// settings and closing during a search.
#include "app/main_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/mouse.h"
#include "app/pump.h"
#include "app/settings.h"
#include "app/stop.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "tests/support/test_support.h"

namespace {

// A destroyed main window asks the loop to quit; the tests have no loop.
void DropQuit() {
    // Removes every WM_QUIT waiting on this thread's queue, so a later check for one (as in the
    // close tests) sees only the quit posted by the window that test closed.
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// One message as the post seam received it. The equality over all four fields lets whole vectors
// of them be compared with EXPECT_EQ.
struct Posted {
    HWND window;
    unsigned message;
    int wparam, lparam;
    bool operator==(const Posted& o) const {
        return window == o.window && message == o.message && wparam == o.wparam && lparam == o.lparam;
    }
};

class MainWindowTest : public testing::Test {
protected:
    // Each test starts without a settings file. Messages the window code posts through the seam
    // are recorded in posted instead of being delivered.
    void SetUp() override {
        DeleteFileA(SettingsFile().c_str());
        SetPostWindowMessageSeam([this](HWND w, unsigned m, int wp, int lp) { posted.push_back({w, m, wp, lp}); });
    }
    // The seams are cleared before the window goes, and DropQuit runs after reset because
    // destroying the window posts a quit. Deleting the file last leaves nothing for the next test.
    void TearDown() override {
        SetPostWindowMessageSeam(nullptr);
        set_browse_for_folder_seam(nullptr);
        window.reset();
        DropQuit();
        DeleteFileA(SettingsFile().c_str());
    }
    // Builds and loads a window with the given edition hooks. process_events runs the messages of
    // its creation, and clearing posted afterwards leaves only what the test's own actions post.
    MainWindow& Load(EditionHooks hooks = EditionHooks()) {
        window.reset(new MainWindow(hooks));
        // reset built the new window before destroying any earlier one, whose destruction may have
        // posted a quit.
        DropQuit();
        EXPECT_TRUE(window->load());
        process_events();
        posted.clear();
        return *window;
    }

    std::unique_ptr<MainWindow> window;
    std::vector<Posted> posted;
};

TEST_F(MainWindowTest, EveryControlAtItsPlace) {
    MainWindow& w = Load();
    EXPECT_EQ(window_text(w.hwnd()), "Cellhound");
    EXPECT_EQ(window_position(w.hwnd()).x, 50);
    EXPECT_EQ(window_position(w.hwnd()).y, 50);
    EXPECT_EQ(window_width(w.hwnd()), 800);
    EXPECT_EQ(window_height(w.hwnd()), 500);

    struct Case {
        const char* name;
        HWND control;
        const char* klass;
        int x, y, width, height;
        const char* text;
    } cases[] = {
        {"编辑框1", w.编辑框1, "Edit", 8, 8, 640, 40, ""},
        {"目录按钮", w.目录按钮, "Button", 656, 11, 80, 32, "目录"},
        {"编辑框2", w.编辑框2, "Edit", 16, 64, 384, 40, ""},
        {"按钮1", w.按钮1, "Button", 416, 64, 80, 32, "开始搜索"},
        {"标签1", w.标签1, "Static", 616, 64, 160, 24, ""},
        {"高级表格1", w.高级表格1.hwnd(), "CellhoundGrid", 0, 115, 790, 350, ""},
    };
    // For each control: its class (compared without case), its parent, its position, its size and
    // its text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(IsWindow(c.control));
        char klass[64] = "";
        GetClassNameA(c.control, klass, sizeof klass);
        EXPECT_STRCASEEQ(klass, c.klass);
        EXPECT_EQ(GetParent(c.control), w.hwnd());
        EXPECT_EQ(window_position(c.control).x, c.x);
        EXPECT_EQ(window_position(c.control).y, c.y);
        EXPECT_EQ(window_width(c.control), c.width);
        EXPECT_EQ(window_height(c.control), c.height);
        EXPECT_EQ(window_text(c.control), c.text);
    }
    // The grid's row 0 is its header row, so a grid without results has one row.
    const Grid& grid = w.高级表格1;
    EXPECT_EQ(grid.row_count(), 1);
    ASSERT_EQ(grid.column_count(), 3);
    EXPECT_EQ(grid.text(0, 0), "文件位置");
    EXPECT_EQ(grid.text(0, 1), "表名称");
    EXPECT_EQ(grid.text(0, 2), "单元格");
    EXPECT_EQ(ListView_GetColumnWidth(grid.list_view(), 0), 80);
    EXPECT_EQ(ListView_GetColumnWidth(grid.list_view(), 1), 60);
    EXPECT_EQ(ListView_GetColumnWidth(grid.list_view(), 2), 60);
}

// The window never ends smaller than 800 x 500, and the grid keeps y 115 with 10 less width and
// 150 less height. pairs counts the dimensions raised to that minimum. For example, 700 x 600 has
// only its width raised (to 800), so one pair; 700 x 400 has both raised, so two.
TEST_F(MainWindowTest, ResizeKeepsTheMinimumAndFitsTheGrid) {
    struct Case {
        int width, height, final_width, final_height, pairs;
    } cases[] = {
        {700, 400, 800, 500, 2}, {1000, 700, 1000, 700, 0}, {700, 600, 800, 600, 1},
        {900, 450, 900, 500, 1}, {800, 500, 800, 500, 0},
    };
    MainWindow& w = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        posted.clear();
        SetWindowPos(w.hwnd(), nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(window_width(w.hwnd()), c.final_width);
        EXPECT_EQ(window_height(w.hwnd()), c.final_height);
        EXPECT_EQ(window_width(w.高级表格1.hwnd()), c.final_width - 10);
        EXPECT_EQ(window_height(w.高级表格1.hwnd()), c.final_height - 150);
        EXPECT_EQ(window_position(w.高级表格1.hwnd()).y, 115);
        std::vector<Posted> expected;
        for (int i = 0; i < c.pairs; ++i) {
            // The lparam packs x = 2 into its low word and y = 2 into its high word.
            expected.push_back({w.hwnd(), WM_MOUSEMOVE, 2, 2 + 2 * 65536});
            expected.push_back({w.hwnd(), WM_LBUTTONUP, 0, 2 + 2 * 65536});
        }
        EXPECT_EQ(posted, expected);
    }
}

// Minimising posts nothing through the seam, and restoring brings back the loaded size.
TEST_F(MainWindowTest, MinimisingIsNoResize) {
    MainWindow& w = Load();
    ShowWindow(w.hwnd(), SW_MINIMIZE);
    EXPECT_TRUE(posted.empty());
    ShowWindow(w.hwnd(), SW_RESTORE);
    EXPECT_EQ(window_width(w.hwnd()), 800);
    EXPECT_EQ(window_height(w.hwnd()), 500);
}

// The settings file as both editions' window-created handlers read it.
TEST_F(MainWindowTest, FolderBoxShowsTheRememberedFolder) {
    // Settings file contents, followed by the folder box text they must give. A present but empty
    // value is taken as stored (an empty box), while a missing file, section or key gives
    // DefaultFolder.
    struct Case {
        const char* name;
        const char* file;
        Text expected;
    } cases[] = {
        {"no file", nullptr, DefaultFolder()},
        {"no section", "[其他]\r\n目录=D:\\x\\\r\n", DefaultFolder()},
        {"no key", "[目录]\r\n别的=D:\\x\\\r\n", DefaultFolder()},
        {"empty value", "[目录]\r\n目录=\r\n", ""},
        {"stored", "[目录]\r\n目录=D:\\不存在\\报表\r\n", "D:\\不存在\\报表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted in every case so that an earlier case's file does not carry over into a case
        // meant to have none.
        DeleteFileA(SettingsFile().c_str());
        if (c.file) {
            ASSERT_TRUE(WriteBytes(SettingsFile(), c.file));
        }
        EditionHooks hooks;
        // The hook does what the comment above the test says both editions' handlers do: it loads
        // the folder setting into the folder box.
        hooks.on_main_window_created = [](MainWindow& main) { set_window_text(main.编辑框1, LoadFolderSetting()); };
        MainWindow& w = Load(hooks);
        EXPECT_EQ(window_text(w.编辑框1), c.expected);
    }
    // The default is the run directory with a trailing backslash.
    EXPECT_EQ(DefaultFolder(), run_directory() + "\\");
}

TEST_F(MainWindowTest, FolderButtonStoresTheChoice) {
    struct Case {
        const char* name;
        Text chosen, expected;
    } cases[] = {
        {"folder", "D:\\报表\\2019", "D:\\报表\\2019"},
        {"file picked", "D:\\报表\\一月.xls", "D:\\报表\\一月.xls"},
        {"cancel", "", DefaultFolder()},
    };
    MainWindow& w = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text title, start;
        bool files = false;
        // The seam records the dialog's title, the include-files flag and the start folder, and
        // returns the case's choice. An empty choice stands for a cancel, and after it the box
        // holds DefaultFolder rather than its earlier text.
        set_browse_for_folder_seam([&](const Text& t, bool include_files, const Text& start_folder) {
            title = t;
            files = include_files;
            start = start_folder;
            return c.chosen;
        });
        // Set before each click, so the start folder the dialog receives can be checked against
        // the box.
        set_window_text(w.编辑框1, "D:\\上次\\");
        SendMessageA(w.目录按钮, BM_CLICK, 0, 0);
        EXPECT_EQ(title, "选择文件夹");
        EXPECT_TRUE(files);
        EXPECT_EQ(start, "D:\\上次\\");  // the dialog opens at the folder in the box
        EXPECT_EQ(window_text(w.编辑框1), c.expected);
        // In every case, cancel included, the box's new text is also written under section and key
        // "目录". "none" would show that nothing was written.
        EXPECT_EQ(read_ini(SettingsFile(), "目录", "目录", "none"), c.expected);
    }
}

TEST_F(MainWindowTest, ButtonsAndGridReachTheEditionHandlers) {
    // Static so that the handler lambdas, which capture nothing, can count. They are reset to zero
    // on each run.
    static int searches, double_clicks;
    searches = double_clicks = 0;
    EditionHooks hooks;
    hooks.on_search_clicked = [](MainWindow&) { ++searches; };
    hooks.on_grid_double_clicked = [](MainWindow&) { ++double_clicks; };
    MainWindow& w = Load(hooks);
    SendMessageA(w.按钮1, BM_CLICK, 0, 0);
    EXPECT_EQ(searches, 1);
    Grid& grid = w.高级表格1;
    grid.set_text(grid.append_row(), 0, "a.xls");
    process_events();
    RECT r = {};
    ListView_GetSubItemRect(grid.list_view(), 0, 0, LVIR_LABEL, &r);
    PostMouseAction(grid.list_view(), r.left + 5, r.top + 3, 1, 2);
    // The seam only recorded them: deliver them for real.
    SetPostWindowMessageSeam(nullptr);
    for (const Posted& p : posted) PostWindowMessage(p.window, p.message, p.wparam, p.lparam);
    // Pumps messages until the double-click handler has run, or gives up after 2000 ms.
    EXPECT_TRUE(PumpUntil([] { return double_clicks == 1; }, 2000));
    // The appended row follows header row 0.
    EXPECT_EQ(grid.current_row(), 1);
    EXPECT_EQ(grid.current_column(), 0);
}

TEST_F(MainWindowTest, CloseOutsideASearchClosesAtOnce) {
    MainWindow& w = Load();
    HWND h = w.hwnd();
    // With no search running, the close destroys the window. The WM_QUIT is only peeked, and
    // TearDown's DropQuit removes it.
    PostMessageA(h, WM_CLOSE, 0, 0);
    process_events();
    EXPECT_FALSE(IsWindow(h));
    MSG m;
    EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(MainWindowTest, CloseDuringASearchWaitsForTheSearchToUnwind) {
    MainWindow& w = Load();
    HWND h = w.hwnd();
    SearchState& state = w.search_state;
    ASSERT_TRUE(state.begin());
    EXPECT_FALSE(state.begin());  // a second search is refused while one runs
    // Zeroed first, so that the 1 checked below can only come from the close.
    StopFlag = 0;
    PostMessageA(h, WM_CLOSE, 0, 0);
    DrainMessages();
    // The close only raises StopFlag and marks the state as closing. The window is destroyed after
    // end, once the next messages are drained.
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(StopFlag, 1);
    EXPECT_TRUE(state.closing());
    EXPECT_FALSE(state.begin());  // no new search while closing
    state.end(h);
    EXPECT_FALSE(state.in_progress());
    DrainMessages();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(state.closing());
    MSG m;
    EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// Chinese typed into the boxes arrives as typed whatever the keyboard layout
// (an ANSI window got it through the layout's code page: "?" under a Western
// layout); the program reads it as GBK.
TEST_F(MainWindowTest, TypedChineseReachesTheBoxesUnderAnyKeyboardLayout) {
    MainWindow& w = Load();
    // Kept so that the layout in use before the test can be restored at its end.
    HKL previous = GetKeyboardLayout(0);
    struct Case {
        const char* name;
        const char* layout;
    } layouts[] = {
        {"Western layout", "00000409"},
        {"Chinese layout", "00000804"},
    };
    for (const Case& layout : layouts) {
        // If a layout cannot be loaded, that case runs under whatever layout is already active.
        HKL hkl = LoadKeyboardLayoutA(layout.layout, KLF_ACTIVATE);
        if (hkl) ActivateKeyboardLayout(hkl, 0);
        for (HWND box : {w.编辑框1, w.编辑框2}) {
            SCOPED_TRACE(testing::Message() << layout.name << (box == w.编辑框1 ? ", folder box" : ", search box"));
            set_window_text(box, "");
            // A character as the keyboard driver posts it, and one as an
            // input method sends it.
            PostMessageW(box, WM_CHAR, 0x4E2D, 1);      // 中
            PostMessageW(box, WM_IME_CHAR, 0x6587, 1);  // 文
            // Each of the two characters is two bytes in GBK, so four bytes means both have
            // arrived.
            PumpUntil([&] { return window_text(box).size() >= 4; }, 2000);
            EXPECT_EQ(window_text(box), "中文");
        }
    }
    ActivateKeyboardLayout(previous, 0);
}

// The text operations convert between GBK and the Unicode windows.
TEST_F(MainWindowTest, BoxTextsRoundTripAsGbk) {
    MainWindow& w = Load();
    for (const Text& text : {Text("D:\\报表\\二〇一九\\"), Text("ABC中文"), Text("")}) {
        set_window_text(w.编辑框2, text);
        EXPECT_EQ(window_text(w.编辑框2), text);
        wchar_t wide[64] = L"";
        GetWindowTextW(w.编辑框2, wide, 64);
        // The text is also read directly as UTF-16 and converted, to check that the box holds the
        // Unicode characters and not only bytes passed through.
        EXPECT_EQ(wide_to_ansi(wide, lstrlenW(wide)), text);
    }
}

// True only when some window has the foreground and it belongs to another process.
bool OtherProgramInFront() {
    DWORD process = 0;
    HWND front = GetForegroundWindow();
    if (front) GetWindowThreadProcessId(front, &process);
    return front && process != GetCurrentProcessId();
}

// The stop window comes up above the main window also when the main window
// was left inactive, and the main window is active again once the search
// has ended or was stopped.
TEST_F(MainWindowTest, StopWindowAboveTheMainWindowWhichIsActiveAgainAfterTheSearch) {
    MainWindow& w = Load();
    // A window of this process that the cases can bring in front of the main window.
    HWND other = CreateWindowA("STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 900, 600, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    struct Case {
        const char* name;
        HWND front;
        bool stop_button;
    } cases[] = {
        {"main window active", w.hwnd(), false},
        {"another window in front", other, false},
        {"another window in front, stopped", other, true},
        {"after a search", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.front) SetForegroundWindow(c.front);
        process_events();
        // Each case has its own search, ended at the bottom of the loop so that the next begin
        // succeeds.
        ASSERT_TRUE(w.search_state.begin());
        StopFlag = 0;
        DWORD id = StartStopWindowThread(w.hwnd());
        HWND stop = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (stop = StopWindowHandle()) && IsWindowVisible(stop); }));
        // Waited for, not looked at once: an activation of the main window
        // still on its way from the last case can lift it over the stop
        // window, which the stop window's next step (100 ms) undoes.
        EXPECT_TRUE(PumpUntil(
            [&] {
                // GW_HWNDPREV moves upward in z-order, so finding the stop window on this walk
                // means it lies above the main window.
                for (HWND h = GetWindow(w.hwnd(), GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV))
                    if (h == stop) return true;
                return false;
            },
            1000));
        // Opened so the case can wait for the stop window's thread to exit.
        HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id);
        // The click is sent with a bound, since the button belongs to the stop window's thread.
        if (c.stop_button)
            SendMessageTimeoutA(FindWindowExA(stop, nullptr, "Button", nullptr), BM_CLICK, 0, 0, SMTO_NORMAL, 2000,
                                nullptr);
        else StopFlag = 1;  // the search has ended
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(stop); }, 2000));
        // Unless a window of another program came in front meanwhile (tests
        // run side by side): that one keeps the foreground.
        EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == w.hwnd() || OtherProgramInFront(); }, 2000))
            << GetForegroundWindow();
        w.search_state.end(w.hwnd());
        // Waits for the stop window's thread to exit before the next case, so that none of its
        // windows are left over when the next case starts.
        PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 2000);
        CloseHandle(thread);
    }
    DestroyWindow(other);
}

}  // namespace
