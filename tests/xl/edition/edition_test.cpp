// The library edition in one process: the real main window on the test
// display, the stand-in library written from the program's image, and the
// handlers driven directly. A spy between the wrapper and the library sees
// every load and cell read and can act in the middle of a search.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/search.h"
#include "app/main_window.h"
#include "app/walker.h"
#include "app/stop.h"
#include "platform/dialogs.h"
#include "platform/dll_binding.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/whole_file.h"
#include "tests/support/test_support.h"
#include "xl/book_loader.h"
#include "xl/edition.h"
#include "xl/library_image.h"

using namespace xl;

namespace {

// What the spy saw, and what it does during a search.
struct Spy {
    using Load = int (*)(XlHandle, const char*);
    using LoadRaw = int (*)(XlHandle, const char*, int);
    using GetSheet = XlHandle (*)(XlHandle, int);
    using LastRow = int (*)(XlHandle);
    using ReadStr = const char* (*)(XlHandle, int, int, XlHandle*);
    Load load = nullptr;
    LoadRaw load_raw = nullptr;
    GetSheet get_sheet = nullptr;
    LastRow last_row = nullptr;
    ReadStr read_str = nullptr;

    std::vector<Text> loads;          // file names, without folders, whether loaded by name or as bytes
    std::vector<DWORD> load_threads;  // the thread of each load
    DWORD load_ms = 0;                // each load takes this much longer
    std::atomic<int> loads_begun{0};
    std::atomic<int> loads_done{0};
    int reads = 0;
    int null_sheet_uses = 0;
    bool hide_first_sheet = false;
    std::function<void()> on_first_read;

    void clear() {
        loads.clear();
        load_threads.clear();
        load_ms = 0;
        loads_begun = 0;
        loads_done = 0;
        reads = 0;
        null_sheet_uses = 0;
        hide_first_sheet = false;
        on_first_read = nullptr;
    }
};
Spy g_spy;

int SpyLoad(XlHandle book, const char* path) {
    Text p = path ? path : "";
    int slash = find_text_reverse(p, "\\");
    g_spy.loads.push_back(slash > 0 ? text_mid(p, slash + 1) : p);
    g_spy.load_threads.push_back(GetCurrentThreadId());
    ++g_spy.loads_begun;
    Sleep(g_spy.load_ms);
    int ok = g_spy.load(book, path);
    ++g_spy.loads_done;
    return ok;
}
// A load from memory names no file: the fixture whose bytes these are does.
Text FixtureWithBytes(const char* data, int size) {
    Text bytes(data ? data : "", data && size > 0 ? static_cast<size_t>(size) : 0), found = "(bytes)";
    Text root = XL_FIXTURES;
    std::replace(root.begin(), root.end(), '/', '\\');
    WalkFolder(root, "*.*", [&](const Text& dir, const Text& name) {
        // Never a device name's file: its read would wait for good.
        if (found == "(bytes)" && !file_start(dir + name, 0).device && ReadBytes(dir + name) == bytes) found = name;
    });
    return found;
}
int SpyLoadRaw(XlHandle book, const char* data, int size) {
    g_spy.loads.push_back(FixtureWithBytes(data, size));
    g_spy.load_threads.push_back(GetCurrentThreadId());
    ++g_spy.loads_begun;
    Sleep(g_spy.load_ms);
    int ok = g_spy.load_raw(book, data, size);
    ++g_spy.loads_done;
    return ok;
}
XlHandle SpyGetSheet(XlHandle book, int index) {
    if (g_spy.hide_first_sheet && index == 0) return nullptr;
    return g_spy.get_sheet(book, index);
}
int SpyLastRow(XlHandle sheet) {
    if (!sheet) ++g_spy.null_sheet_uses;
    return g_spy.last_row(sheet);
}
const char* SpyReadStr(XlHandle sheet, int row, int column, XlHandle* format) {
    if (!sheet) ++g_spy.null_sheet_uses;
    const char* text = g_spy.read_str(sheet, row, column, format);
    if (++g_spy.reads == 1 && g_spy.on_first_read) g_spy.on_first_read();
    return text;
}

void* LookUp(void* module, const char* name) {
    void* real = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
    struct Entry {
        const char* name;
        void** real;
        void* spy;
    } entries[] = {
        {"xlBookLoadA", reinterpret_cast<void**>(&g_spy.load), reinterpret_cast<void*>(&SpyLoad)},
        {"xlBookLoadRawA", reinterpret_cast<void**>(&g_spy.load_raw), reinterpret_cast<void*>(&SpyLoadRaw)},
        {"xlBookGetSheetA", reinterpret_cast<void**>(&g_spy.get_sheet), reinterpret_cast<void*>(&SpyGetSheet)},
        {"xlSheetLastRowA", reinterpret_cast<void**>(&g_spy.last_row), reinterpret_cast<void*>(&SpyLastRow)},
        {"xlSheetReadStrA", reinterpret_cast<void**>(&g_spy.read_str), reinterpret_cast<void*>(&SpyReadStr)},
    };
    for (const Entry& e : entries) {
        if (lstrcmpA(e.name, name) == 0 && real) {
            *e.real = real;
            return e.spy;
        }
    }
    return real;
}

Text Fixtures(const Text& name) {
    Text path = XL_FIXTURES "/" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

Text LibraryPath() { return run_directory() + "\\libxl.dll"; }

// A destroyed main window asks the loop to quit; the tests have no loop.
void DropQuit() {
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// One grid row as texts, the failure colour marked.
struct Row {
    std::vector<Text> cells;
    bool red;
    bool operator<(const Row& o) const { return cells < o.cells; }
    bool operator==(const Row& o) const { return cells == o.cells && red == o.red; }
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    out << (row.red ? "red[" : "[");
    for (const Text& c : row.cells) out << c << "|";
    return out << "]";
}

class EditionTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        set_export_lookup_seam(LookUp);
        CreateLibXlWrapper();
        // A library left by an earlier run may be another build's.
        DeleteFileA(LibraryPath().c_str());
    }
    static void TearDownTestSuite() { DestroyLibXlWrapper(); }

    void SetUp() override {
        g_spy.clear();
        StopFlag = 0;
        window.reset(new MainWindow(LibXlEditionHooks()));
        DropQuit();
        ASSERT_TRUE(window->load());
        process_events();
    }
    void TearDown() override {
        set_message_box_seam(nullptr);
        set_run_program_seam(nullptr);
        window.reset();
        DropQuit();
        // Let the stop-window thread see the flag and end.
        StopFlag = 1;
        PumpUntil([] { return StopWindowHandle() == nullptr; }, 2000);
    }

    MainWindow& main() { return *window; }
    Grid& grid() { return window->高级表格1; }

    void Search(const Text& folder, const Text& sought) {
        set_window_text(main().编辑框1, folder);
        set_window_text(main().编辑框2, sought);
        OnSearchClicked(main());
    }
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (int r = 1; r < grid().row_count(); ++r) {
            Row row{{}, grid().model().text_color(r, 0) == 255};
            for (int c = 0; c < grid().column_count(); ++c) row.cells.push_back(grid().text(r, c));
            while (!row.cells.empty() && row.cells.back().empty()) row.cells.pop_back();
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<Row> SortedRows() {
        std::vector<Row> rows = Rows();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The library's own message for a file it does not load.
    Text LibraryMessage(const Text& path) {
        XlHandle book = BookFor(file_start(path, kFormatBytes));
        EXPECT_FALSE(GlobalLibXl->book_load(book, path));
        return GlobalLibXl->book_error_message(book);
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(EditionTest, StartWritesTheImageAndCreatesBothBooks) {
    EXPECT_EQ(ReadBytes(LibraryPath()), Text(LibXlImage()));
    EXPECT_GT(LibXlImage().size(), 1000u);
    EXPECT_NE(BookHandle, nullptr);
    EXPECT_NE(BinaryBookHandle, nullptr);
    EXPECT_NE(BookHandle, BinaryBookHandle);
    EXPECT_EQ(window_text(main().编辑框1), run_directory() + "\\");
}

TEST_F(EditionTest, EachFileGoesToTheBookOfItsFormat) {
    auto book_for = [](const Text& name) { return BookFor(file_start(Fixtures(name), kFormatBytes)); };
    EXPECT_EQ(book_for("search/wide.xls"), BinaryBookHandle);
    EXPECT_EQ(book_for("search/sub/damaged.xls"), BinaryBookHandle);
    EXPECT_EQ(book_for("search/hits.xlsx"), BookHandle);
    EXPECT_EQ(book_for("search/broken.xls"), BookHandle);
    EXPECT_EQ(book_for("search/missing.xls"), BookHandle);
    EXPECT_EQ(BookFor(FileStart{false, "\xD0\xCF\x11"}), BookHandle);                     // shorter than the signature
    EXPECT_EQ(BookFor(FileStart{false, Text("\x09\x04\x06\x00", 4)}), BinaryBookHandle);  // Excel 4.0
    EXPECT_EQ(BookFor(FileStart{false, Text("\x09\x00\x04\x00", 4)}), BinaryBookHandle);  // Excel 2.x
    EXPECT_EQ(BookFor(FileStart{false, Text("\x09\x08\x10\x00", 4)}), BookHandle);        // BIFF5+ BOF, bare
}

TEST_F(EditionTest, SearchListsOneRowPerMatchingSheetRow) {
    Text folder = Fixtures("search") + "\\";
    Search(folder, "abc");
    std::vector<Text> wide = {"wide.xls", "Wide", "BH2"};
    for (int k = 1; k <= 50; ++k) wide.push_back("r2c" + to_text(k));
    std::vector<Row> expected = {
        {{"broken.xls", "打开失败", LibraryMessage(folder + "broken.xls")}, true},
        {{"hits.xlsx", "Second", "A1", "abcdef"}, false},
        {{"hits.xlsx", "数据", "B1", "x", "前xABCx后", "abc"}, false},
        {{"hits.xlsx", "数据", "C3", "", "", "Abc"}, false},
        {{"sub\\damaged.xls", "打开失败", LibraryMessage(folder + "sub\\damaged.xls")}, true},
        {{"sub\\deeper.xls", "子表", "A1", "ABC中文", "二"}, false},
        {wide, false},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedRows(), expected);
    EXPECT_NE(expected[0].cells[2], "");
    EXPECT_NE(expected[4].cells[2], "");
    EXPECT_EQ(grid().column_count(), 53);
    EXPECT_EQ(grid().text(0, 3), "A");
    EXPECT_EQ(grid().text(0, 52), "AX");
    EXPECT_EQ(grid().column_width(52), 80);
    EXPECT_EQ(window_text(main().标签1), "搜索完成！");
    EXPECT_TRUE(grid().enabled());
    EXPECT_EQ(StopFlag, 1);
    EXPECT_EQ(g_spy.null_sheet_uses, 0);
}

// A sheet is walked from its first used row and column on; a hit row's data
// cells are still the first cells of its row, from column A.
TEST_F(EditionTest, SheetsAreWalkedFromTheirFirstUsedRowAndColumn) {
    Search(Fixtures("offset") + "\\", "abc");
    std::vector<Row> expected = {
        {{"far.xls", "Far", "IV3000"}, false},
        {{"far.xls", "Low", "B60002", "", "abc"}, false},
        {{"far.xls", "Mid", "C5", "", "", "abc", "x"}, false},
        {{"far.xls", "Mid", "E7", "", "", "", "", "Abc"}, false},
        {{"far.xlsx", "Far", "XFD2000"}, false},
        {{"far.xlsx", "Low", "B1000002", "", "abc"}, false},
        {{"far.xlsx", "Mid", "C5", "", "", "abc", "x"}, false},
        {{"far.xlsx", "Mid", "E7", "", "", "", "", "Abc"}, false},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedRows(), expected);
    // As many data columns as ever for sheets as wide as their format allows.
    EXPECT_EQ(grid().column_count(), 3 + kMaxDataColumns);
    // The used area's cells (about 5,000, most of them in the Far sheets'
    // one column) and the hit rows' data cells. From column A on the Far
    // sheets would take 33 million reads, from row 1 on the Low ones two.
    EXPECT_LT(g_spy.reads, 6000);
    EXPECT_EQ(window_text(main().标签1), "搜索完成！");
}

// A folder that may not be listed gets a red row with the reason; the
// rest of the tree is searched.
TEST_F(EditionTest, AFolderThatCannotBeListedGetsARow) {
    Text folder = Fixtures("search") + "\\";
    {
        DenyListings deny(folder + "sub\\");
        Search(folder, "abc");
    }
    std::vector<Row> rows = SortedRows();
    // broken.xls, three rows of hits.xlsx, the folder, wide.xls.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4], (Row{{"sub\\", "打开失败", kFolderNotReadable}, true}));
    EXPECT_EQ(rows[5].cells[0], "wide.xls");
    EXPECT_EQ(window_text(main().标签1), "搜索完成！");
}

// A workbook the library reads only in part gets its hits and, first, one
// red row that says what was left out; an Excel 4.0 worksheet is searched.
TEST_F(EditionTest, WorkbookReadInPartGetsARedRowAndItsHits) {
    Search(Fixtures("partial") + "\\", "abc");
    std::vector<Row> old, part;  // the rows of each file, in grid order
    for (const Row& row : Rows()) (row.cells.at(0) == "old.xls" ? old : part).push_back(row);
    EXPECT_EQ(old, (std::vector<Row>{{{"old.xls", "Sheet1", "A1", "abc 四"}, false}}));
    ASSERT_EQ(part.size(), 2u);
    ASSERT_EQ(part[0].cells.size(), 3u);
    EXPECT_EQ(part[0].cells[0], "part.xlsx");
    EXPECT_EQ(part[0].cells[1], "部分损坏");
    EXPECT_NE(part[0].cells[2].find("sheet \"Gone\": its part xl/worksheets/sheet2.xml is missing"), Text::npos)
        << part[0].cells[2];
    EXPECT_TRUE(part[0].red);
    EXPECT_EQ(part[1], (Row{{"part.xlsx", "S", "A1", "abc"}, false}));
}

TEST_F(EditionTest, CellsWithoutStringsAreNeverFound) {
    HWND header = ListView_GetHeader(grid().list_view());
    Search(Fixtures("search") + "\\", "abc");
    EXPECT_EQ(Header_GetItemCount(header), 53);
    const char* sought[] = {"1904", "TRUE", "真", "LEN", "2021"};
    for (const char* s : sought) {
        SCOPED_TRACE(s);
        Search(Fixtures("search") + "\\", s);
        for (const Row& row : Rows()) EXPECT_TRUE(row.red) << row;
        // Every search starts again from the grid's own three columns.
        EXPECT_EQ(grid().column_count(), 3);
        EXPECT_EQ(Header_GetItemCount(header), 3);
    }
}

TEST_F(EditionTest, EmptySearchTextChangesNothing) {
    set_window_text(main().标签1, "before");
    Search(Fixtures("search") + "\\", "");
    EXPECT_EQ(grid().row_count(), 1);
    EXPECT_EQ(window_text(main().标签1), "before");
    EXPECT_TRUE(g_spy.loads.empty());
}

TEST_F(EditionTest, FolderWithoutTrailingBackslashKeepsItInTheRows) {
    Search(Fixtures("stop"), "abc");
    std::vector<Row> rows = SortedRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].cells[0], "\\1.xlsx");
    EXPECT_EQ(rows[5].cells[0], "\\later\\2.xlsx");
}

TEST_F(EditionTest, StopEndsTheWorkbookAtItsNextNonMatchingCellAndLoadsNothingMore) {
    // Rows 1 to 3 match at their first cell; row 4's first cell does not.
    g_spy.on_first_read = [] { StopFlag = 1; };
    Search(Fixtures("stop") + "\\", "abc");
    std::vector<Row> expected = {
        {{"1.xlsx", "S", "A1", "abc"}, false},
        {{"1.xlsx", "S", "A2", "abc"}, false},
        {{"1.xlsx", "S", "A3", "abc"}, false},
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(g_spy.loads, std::vector<Text>{"1.xlsx"});
    EXPECT_EQ(window_text(main().标签1), "搜索停止！");
}

// The stop button, pressed while a workbook loads, ends the search within a
// second; the load runs out unseen and nothing of its book is shown. (A
// workbook that unpacks to megabytes: small ones load on the search's thread.)
// The searches after it wait for that load before they load anything (the
// library loads one book at a time), with the window answering and the stop
// button working all the while.
TEST_F(EditionTest, StopDuringALongLoadEndsTheSearchAtOnce) {
    g_spy.load_ms = 4000;
    HWND hwnd = main().hwnd();
    for (int search = 1; search <= 3; ++search) {
        SCOPED_TRACE("search " + to_text(search));
        std::atomic<bool> searching{true}, asked_last{false};
        std::atomic<DWORD> pressed{0};
        DWORD worst_answer = 0;
        // Asks the window to answer every 20 ms and presses stop 300 ms into
        // the load (however long a busy machine takes to begin it), or in the
        // later searches into the wait for the load given up before.
        std::thread user([&] {
            DWORD start = GetTickCount();
            while (searching) {
                DWORD asked = GetTickCount();
                DWORD_PTR result;
                SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
                worst_answer = std::max(worst_answer, GetTickCount() - asked);
                if (g_spy.loads_begun == 0) start = GetTickCount();
                if (!pressed && GetTickCount() - start >= 300) {
                    pressed = GetTickCount();
                    StopFlag = 1;
                }
                Sleep(20);
            }
            asked_last = true;
        });
        Search(Fixtures("slow") + "\\", "abc");
        DWORD took = GetTickCount() - pressed;
        searching = false;
        // Its last question is answered here.
        PumpUntil([&] { return asked_last.load(); }, 20000);
        user.join();
        EXPECT_NE(pressed.load(), 0u) << "the search ended before stop was pressed";
        EXPECT_LT(took, 1000u) << "ms from the press to the search's end";
        // Answered within the pump's 50 ms; the bound leaves room for a loaded machine.
        EXPECT_LT(worst_answer, 500u);
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(window_text(main().标签1), "搜索停止！");
    }
    // The program's end waits for the given-up load, within a bound.
    if (g_spy.loads_done == 0) EXPECT_FALSE(BookLoader::instance().settled(0));
    EXPECT_TRUE(BookLoader::instance().settled(20000));
    EXPECT_EQ(g_spy.loads_done, 1);
    EXPECT_EQ(g_spy.loads, std::vector<Text>{"1.xlsx"});
}

// Small workbooks load on the search's own thread (a hand-off costs more
// than their load), a small package that unpacks to megabytes and a file
// that is no package on the loader thread, where the search can stop
// without waiting for them.
TEST_F(EditionTest, OnlyQuickLoadsRunOnTheSearchThread) {
    Search(Fixtures("search"), "abc");
    Search(Fixtures("slow"), "abc");
    std::vector<std::pair<Text, bool>> expected = {
        {"hits.xlsx", true},  {"wide.xls", true},    {"broken.xls", false},
        {"deeper.xls", true}, {"damaged.xls", true}, {"1.xlsx", false},
    };
    std::vector<std::pair<Text, bool>> seen;
    for (size_t i = 0; i < g_spy.loads.size(); ++i)
        seen.push_back({g_spy.loads[i], g_spy.load_threads[i] == GetCurrentThreadId()});
    std::sort(expected.begin(), expected.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, expected);
}

// A package as its central directory tells it: parts of the given unpacked
// sizes, the end record after a comment of comment_bytes.
Text Package(const std::vector<std::uint32_t>& unpacked, size_t comment_bytes = 0) {
    auto le = [](Text& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    Text zip = "PK\x03\x04" + Text(26, '\0'), dir;
    for (size_t i = 0; i < unpacked.size(); ++i) {
        Text name = "p" + std::to_string(i);
        le(dir, 0x02014B50, 4);
        dir += Text(16, '\0');
        le(dir, 0, 4);  // packed
        le(dir, unpacked[i], 4);
        le(dir, static_cast<std::uint32_t>(name.size()), 2);
        dir += Text(12, '\0');
        le(dir, 0, 4);  // local header offset
        dir += name;
    }
    Text end;
    le(end, 0x06054B50, 4);
    end += Text(6, '\0');
    le(end, static_cast<std::uint32_t>(unpacked.size()), 2);
    le(end, static_cast<std::uint32_t>(dir.size()), 4);
    le(end, static_cast<std::uint32_t>(zip.size()), 4);
    le(end, static_cast<std::uint32_t>(comment_bytes), 2);
    return zip + dir + end + Text(comment_bytes, 'c');
}

TEST(QuickToLoad, SmallFilesAndPackagesThatUnpackToLittle) {
    const std::uint32_t mib = 1u << 20;
    Text compound = "\xD0\xCF\x11\xE0" + Text(100 << 10, '\0');
    Text too_big = "\xD0\xCF\x11\xE0" + Text((256 << 10) - 3, '\0');
    Text no_end = Package({100});
    no_end.resize(no_end.size() - 5);
    Text beyond = Package({100});
    beyond[beyond.size() - 5] = '\x7F';  // the directory's offset far past its end record
    struct Case {
        const char* what;
        Text bytes;
        bool binary, quick;
    } cases[] = {
        {"compound file of 100 KB", compound, true, true},
        {"one byte over 256 KB", too_big, true, false},
        {"no bytes", Text(), true, false},
        {"text, no package", "no workbook at all", false, false},
        {"parts of 2 MB", Package({mib, mib}), false, true},
        {"parts of one byte more", Package({mib, mib + 1}), false, false},
        {"after a comment", Package({100}, 300), false, true},
        {"size only in a ZIP64 record", Package({0xFFFFFFFF}), false, false},
        {"end record cut off", no_end, false, false},
        {"directory outside the file", beyond, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QuickToLoad(c.bytes.data(), c.bytes.size(), c.binary), c.quick);
    }
    EXPECT_EQ(ZipUnpackedSize(Package({7, 9}).data(), Package({7, 9}).size()), 16u);
}

TEST_F(EditionTest, SearchClickDuringASearchIsIgnored) {
    g_spy.on_first_read = [this] {
        SendMessageA(main().hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(main().按钮1), BN_CLICKED),
                     reinterpret_cast<LPARAM>(main().按钮1));
    };
    Search(Fixtures("stop") + "\\", "abc");
    EXPECT_EQ(Rows().size(), 6u);
    EXPECT_EQ(g_spy.loads.size(), 2u);
    EXPECT_EQ(window_text(main().标签1), "搜索完成！");
}

TEST_F(EditionTest, ClosingDuringASearchStopsItThenCloses) {
    HWND hwnd = main().hwnd();
    g_spy.on_first_read = [hwnd] { SendMessageA(hwnd, WM_CLOSE, 0, 0); };
    Search(Fixtures("stop") + "\\", "abc");
    EXPECT_EQ(g_spy.loads, std::vector<Text>{"1.xlsx"});
    EXPECT_EQ(window_text(main().标签1), "搜索停止！");
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(PumpUntil([hwnd] { return !IsWindow(hwnd); }, 2000));
}

TEST_F(EditionTest, SheetWithoutHandleIsSkipped) {
    g_spy.hide_first_sheet = true;
    Search(Fixtures("sheets") + "\\", "abc");
    std::vector<Row> expected = {{{"two.xlsx", "Two", "B2", "", "abc"}, false}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(g_spy.null_sheet_uses, 0);
}

// Other people's folders: files named after a device (whose read would wait
// for good), names outside the code page, a link back to the top, a branch
// past the path limit. Every file gets a row or a reason, each once.
TEST_F(EditionTest, HostileTreeGivesEveryFileOneRowOrAReason) {
    Text base = HOSTILE_TREE "\\";
    std::replace(base.begin(), base.end(), '/', '\\');
    Text korean = ShortNameOf(base, L"\uD55C\uAD6D\uC5B4.xls");
    Text folder = ShortNameOf(base, L"\uD3F4\uB354");
    Search(base, "abc");
    std::vector<Row> rows = SortedRows();
    // The branch past the limit: one row for the first folder that does not fit.
    auto is_deep = [](const Row& row) { return row.cells[0].substr(0, 5) == "deep\\"; };
    ASSERT_EQ(std::count_if(rows.begin(), rows.end(), is_deep), 1);
    Row deep = *std::find_if(rows.begin(), rows.end(), is_deep);
    rows.erase(std::find_if(rows.begin(), rows.end(), is_deep));
    EXPECT_TRUE(deep.red);
    ASSERT_EQ(deep.cells.size(), 3u);
    EXPECT_EQ(deep.cells[1], "打开失败");
    EXPECT_EQ(deep.cells[2], kPathTooLong);
    std::vector<Row> expected = {
        {{"a.xls", "S", "A1", "abc"}, false},
        {{"aux.xls", "打开失败", kDeviceReason}, true},
        {{"com1.xls", "打开失败", kDeviceReason}, true},
        {{korean, "S", "A1", "abc"}, false},
        {{folder + "\\in.xls", "S", "A1", "abc"}, false},
        {{"sub\\s.xls", "S", "A1", "abc"}, false},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(std::count(g_spy.loads.begin(), g_spy.loads.end(), "com1.xls"), 0);
    EXPECT_EQ(window_text(main().标签1), "搜索完成！");
}

// Double-clicks on a real grid row.
class DoubleClickTest : public EditionTest {
protected:
    void SetUp() override {
        EditionTest::SetUp();
        set_window_text(main().编辑框1, "C:\\报表, 2024 年\\");
        int r = grid().append_row();
        grid().set_text(r, 0, "sub\\a b.xls");
        grid().set_text(r, 1, "Sheet1");
        grid().set_text(r, 2, "A1");
        grid().set_text(r, 3, "abc");
        r = grid().append_row();
        grid().set_text(r, 0, "broken.xls");
        grid().set_text(r, 1, "打开失败");
        grid().set_text(r, 2, "message");
        grid().set_column_width(grid().append_column("A"), 80);
        process_events();
        set_message_box_seam([this](const Text& text, unsigned flags, const Text& caption) {
            asked.push_back(text + "/" + caption + "/" + to_text(static_cast<int>(flags)));
            return answer;
        });
        set_run_program_seam([this](const Text& application, const Text& command_line) {
            started.push_back(application + "|" + command_line);
            return true;
        });
    }
    void DoubleClick(int row, int column) {
        HWND list = grid().list_view();
        RECT r = {};
        ListView_GetSubItemRect(list, row - 1, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, &r);
        LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PostMessageA(list, WM_LBUTTONUP, 0, at);
        PumpUntil([&] { return grid().current_row() == row && grid().current_column() == column; }, 2000);
        process_events();
    }

    MessageAnswer answer = kAnswerYes;
    std::vector<Text> asked;
    std::vector<Text> started;
};

TEST_F(DoubleClickTest, OpensOnlyAnsweredPathAndSheetCellsOfHitRows) {
    const Text question = "是否打开文件？/打开/" + to_text(static_cast<int>(MB_YESNO));
    const Text explorer = windows_directory() + "\\explorer.exe";
    const Text start = explorer + "|\"" + explorer + "\" \"C:\\报表, 2024 年\\sub\\a b.xls\"";
    struct Case {
        int row, column;
        MessageAnswer answer;
        bool asks;
        const char* starts;  // "" for none
    } cases[] = {
        {1, 2, kAnswerYes, false, ""},                                // address
        {1, 3, kAnswerYes, false, ""},                                // data
        {1, 0, kAnswerNo, true, ""},   {2, 1, kAnswerYes, true, ""},  // failure row
        {2, 0, kAnswerYes, true, ""},  {1, 0, kAnswerYes, true, "start"}, {1, 1, kAnswerYes, true, "start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(to_text(c.row) + "," + to_text(c.column));
        asked.clear();
        started.clear();
        answer = c.answer;
        DoubleClick(c.row, c.column);
        ASSERT_EQ(grid().current_row(), c.row);
        ASSERT_EQ(grid().current_column(), c.column);
        EXPECT_EQ(asked, c.asks ? std::vector<Text>{question} : std::vector<Text>{});
        EXPECT_EQ(started, *c.starts ? std::vector<Text>{start} : std::vector<Text>{});
    }
}

TEST(OpenWithExplorer, ReportsWhetherTheProgramStarted) {
    for (bool result : {true, false}) {
        Text seen;
        set_run_program_seam([&](const Text& application, const Text& command_line) {
            seen = application + "|" + command_line;
            return result;
        });
        EXPECT_EQ(OpenWithExplorer("D:\\a,b c.xls"), result);
        Text explorer = windows_directory() + "\\explorer.exe";
        EXPECT_EQ(seen, explorer + "|\"" + explorer + "\" \"D:\\a,b c.xls\"");
    }
    set_run_program_seam(nullptr);
}

}  // namespace
