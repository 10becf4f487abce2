// cellhound_xl started for real and used as a person would: a search, a
// double-click on the hit's path, "是" on the question; the file manager
// started for the hit is closed again, and the program must live on.
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/handle.h"
#include "tests/support/test_support.h"

namespace {

// Everything of a 32-bit start may run emulated: generous waits.
const DWORD kStartMs = 240000;

bool WaitFor(const std::function<bool()>& done, DWORD timeout_ms) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeout_ms) return false;
        Sleep(100);
    }
    return true;
}

struct TopWindows {
    DWORD process;  // 0: any process
    std::set<HWND> found;
};

BOOL CALLBACK CollectTop(HWND window, LPARAM windows_address) {
    auto* windows = reinterpret_cast<TopWindows*>(windows_address);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if ((windows->process == 0 || process == windows->process) && IsWindowVisible(window))
        windows->found.insert(window);
    return TRUE;
}

std::set<HWND> VisibleTopWindows(DWORD process) {
    TopWindows windows = {process, {}};
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&windows));
    return windows.found;
}

HWND FindTop(DWORD process, const char* klass, const char* title) {
    for (HWND w : VisibleTopWindows(process)) {
        char k[64] = "", t[64] = "";
        GetClassNameA(w, k, sizeof k);
        GetWindowTextA(w, t, sizeof t);
        if ((!klass || lstrcmpiA(k, klass) == 0) && lstrcmpA(t, title) == 0) return w;
    }
    return nullptr;
}

Text Read(HWND control) {
    char text[1024] = "";
    SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, nullptr);
    return text;
}

// A double-click on a cell of the program's results list (grid row = list
// item + 1), at the middle of the cell. Only messages without pointers: the
// list is in the other process.
void DoubleClickCell(HWND list, int row, int column) {
    auto ask = [&](UINT message, WPARAM wparam, LPARAM lparam) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(list, message, wparam, lparam, SMTO_NORMAL, 10000, &result);
        return result;
    };
    int x = 0;
    for (int c = 0; c < column; ++c) x += static_cast<int>(ask(LVM_GETCOLUMNWIDTH, c, 0));
    x += static_cast<int>(ask(LVM_GETCOLUMNWIDTH, column, 0)) / 2;
    int row_height = HIWORD(ask(LVM_APPROXIMATEVIEWRECT, 2, MAKELPARAM(-1, -1))) -
                     HIWORD(ask(LVM_APPROXIMATEVIEWRECT, 1, MAKELPARAM(-1, -1)));
    RECT header = {};
    GetWindowRect(reinterpret_cast<HWND>(ask(LVM_GETHEADER, 0, 0)), &header);
    int y = header.bottom - header.top + row_height * (row - 1) + row_height / 2;
    LPARAM point = MAKELPARAM(x, y);
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        PostMessageA(list, m, m == WM_LBUTTONUP ? 0 : MK_LBUTTON, point);
}

// The file name of a process's program, in lower case.
Text ProcessName(DWORD process) {
    KernelHandle h(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    char path[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    if (!h || !QueryFullProcessImageNameA(h.get(), 0, path, &size)) return Text();
    Text name(path, size);
    name = name.substr(name.find_last_of("\\/") + 1);
    CharLowerBuffA(&name[0], static_cast<DWORD>(name.size()));
    return name;
}

bool Alive(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }

// Whether a process started by that one, or by one of those, still runs.
bool HasDescendants(DWORD root) {
    std::multimap<DWORD, DWORD> children;  // parent, child
    {
        KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        if (!snapshot) return false;
        PROCESSENTRY32 entry = {sizeof entry};
        for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry))
            children.emplace(entry.th32ParentProcessID, entry.th32ProcessID);
    }
    std::vector<DWORD> parents = {root};
    for (size_t i = 0; i < parents.size() && parents.size() < 64; ++i) {
        auto range = children.equal_range(parents[i]);
        for (auto it = range.first; it != range.second; ++it) parents.push_back(it->second);
    }
    return parents.size() > 1;
}

// The n-th child of a class, in creation order.
HWND Child(HWND parent, const char* klass, int n) {
    HWND child = nullptr;
    for (int i = 0; i <= n; ++i) child = FindWindowExA(parent, child, klass, nullptr);
    return child;
}

void Desktop(const char* when) {
    DWORD process = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &process);
    printf("%s: desktop %p process %lu clip %p\n", when, GetDesktopWindow(), process,
           GetPropA(GetDesktopWindow(), "__wine_x11_clip_window"));
    fflush(stdout);
}

TEST(OpenHitProgram, LivesOnAfterTheFileManagerItStartedIsClosed) {
    Desktop("start");
    TempDir dir;
    Text exe = dir / "cellhound_xl.exe";
    ASSERT_TRUE(CopyFileA(XL_PROGRAM, exe.c_str(), FALSE));
    ASSERT_TRUE(MakeDir(dir / "books"));
    // Row 1 a hit, row 2 a workbook that fails to load.
    ASSERT_TRUE(CopyFileA(XL_FIXTURES "\\search\\sub\\deeper.xls", (dir / "books\\a.xls").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(XL_FIXTURES "\\search\\broken.xls", (dir / "books\\b.xls").c_str(), FALSE));
    ASSERT_TRUE(write_ini(dir / "配置.ini", "目录", "目录", dir / "books\\"));

    // No output of ours for the program or the file manager it starts: a
    // file manager left running would hold the test's output open.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA si = {sizeof si};
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = nul;
    PROCESS_INFORMATION pi = {};
    Text command = "\"" + exe + "\"";
    ASSERT_TRUE(
        CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, dir.path().c_str(), &si, &pi));
    CloseHandle(nul);
    HANDLE manager_handle = nullptr;
    struct Ender {
        PROCESS_INFORMATION& pi;
        HANDLE& manager;
        ~Ender() {
            for (HANDLE h : {pi.hProcess, manager})
                if (h && WaitForSingleObject(h, 0) != WAIT_OBJECT_0) TerminateProcess(h, 1);
            if (manager) CloseHandle(manager);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    } ender{pi, manager_handle};

    HWND main = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (main = FindTop(pi.dwProcessId, nullptr, "Cellhound")) != nullptr; }, kStartMs));
    HWND search_box = Child(main, "Edit", 1);
    HWND search_button = FindWindowExA(main, nullptr, "Button", "开始搜索");
    HWND status = FindWindowExA(main, nullptr, "Static", nullptr);
    HWND list = FindWindowExA(FindWindowExA(main, nullptr, "CellhoundGrid", nullptr), nullptr, WC_LISTVIEWA, nullptr);
    ASSERT_TRUE(search_box && search_button && status && list);
    Desktop("program up");

    SendMessageA(search_box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ABC"));
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(search_button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(search_button));
    ASSERT_TRUE(WaitFor([&] { return Read(status) == "搜索完成！"; }, kStartMs));

    // "是" on the question for a double-click on a result row's path.
    auto answer_yes = [&] {
        HWND question = nullptr;
        if (!WaitFor([&] { return (question = FindTop(pi.dwProcessId, "#32770", "打开")) != nullptr; }, kStartMs))
            return false;
        PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(question, IDYES)));
        return WaitFor([&] { return !IsWindow(question); }, kStartMs);
    };
    std::set<HWND> before = VisibleTopWindows(0);
    DoubleClickCell(list, 1, 0);
    ASSERT_TRUE(answer_yes());

    // The file manager's window: new, of an "explorer.exe" that is not the
    // desktop's (other tests may show windows meanwhile).
    DWORD desktop_process = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktop_process);
    HWND manager = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (HWND w : VisibleTopWindows(0)) {
                DWORD process = 0;
                GetWindowThreadProcessId(w, &process);
                if (before.count(w) || process == desktop_process) continue;
                if (ProcessName(process) == "explorer.exe") manager = w;
            }
            return manager != nullptr;
        },
        kStartMs));
    DWORD manager_process = 0;
    GetWindowThreadProcessId(manager, &manager_process);
    char klass[64] = "", title[256] = "";
    GetClassNameA(manager, klass, sizeof klass);
    GetWindowTextA(manager, title, sizeof title);
    printf("file manager: %s \"%s\", process %lu\n", klass, title, manager_process);
    fflush(stdout);
    manager_handle = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, manager_process);
    Desktop("file manager up");
    PostMessageA(manager, WM_CLOSE, 0, 0);
    if (manager_handle) {
        EXPECT_EQ(WaitForSingleObject(manager_handle, kStartMs), WAIT_OBJECT_0) << "the file manager did not end";
    }

    Desktop("file manager gone");
    // What came next: the failure row's path ("是": nothing opens), the
    // hit's address (no question).
    DoubleClickCell(list, 2, 0);
    EXPECT_TRUE(answer_yes());
    DoubleClickCell(list, 1, 2);
    // Posted messages of a thread are handled in order: once a selection
    // posted after the clicks shows, the program has handled the clicks.
    PostMessageA(search_box, EM_SETSEL, 1, 2);
    auto selection = [&] {
        DWORD_PTR range = 0;
        SendMessageTimeoutA(search_box, EM_GETSEL, 0, 0, SMTO_NORMAL, 5000, &range);
        return range;
    };
    EXPECT_TRUE(WaitFor([&] { return selection() == MAKELONG(1, 2) || !Alive(pi.hProcess); }, kStartMs));
    // And it outlives everything it started.
    EXPECT_TRUE(WaitFor([&] { return !HasDescendants(pi.dwProcessId) || !Alive(pi.hProcess); }, kStartMs));
    EXPECT_TRUE(Alive(pi.hProcess)) << "the program died";
    Desktop("end");
    PostMessageA(main, WM_CLOSE, 0, 0);
    DWORD code = 0xBEEF;
    if (WaitForSingleObject(pi.hProcess, kStartMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

}  // namespace
