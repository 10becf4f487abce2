// Both programs, started for real from one folder, share the settings file.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/window.h"
#include "tests/support/test_support.h"

namespace {

struct Program {
    const char* name;
    const char* built;
};

const Program kPrograms[] = {
    {"cellhound_com.exe", COM_PROGRAM},
    {"cellhound_xl.exe", XL_PROGRAM},
};

struct Found {
    DWORD process;
    HWND window;
};

BOOL CALLBACK FindMain(HWND window, LPARAM found_address) {
    auto* found = reinterpret_cast<Found*>(found_address);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char title[64] = "";
    GetWindowTextA(window, title, sizeof title);
    if (process == found->process && IsWindowVisible(window) && lstrcmpA(title, "Cellhound") == 0) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

// Starts the program, reads its folder box, closes it; the exit code.
DWORD RunAndReadFolderBox(const Text& exe, Text& folder_box) {
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    Text command = "\"" + exe + "\"";
    if (!CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 0xDEAD;
    Found found = {pi.dwProcessId, nullptr};
    for (int i = 0; i < 300 && !found.window; ++i) {
        Sleep(50);
        EnumWindows(FindMain, reinterpret_cast<LPARAM>(&found));
    }
    DWORD code = 0xBEEF;
    if (found.window) {
        HWND box = FindWindowExA(found.window, nullptr, "Edit", nullptr);
        char text[1024] = "";
        SendMessageA(box, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        folder_box = text;
        PostMessageA(found.window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    }
    if (code == 0xBEEF) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

Text Folder(const Text& path) { return path.substr(0, path.find_last_of("\\/")); }

TEST(Programs, TheBuildPutsBothInOneFolder) { EXPECT_EQ(Folder(COM_PROGRAM), Folder(XL_PROGRAM)); }

TEST(Programs, BothEditionsStartAndReadOneSettingsFile) {
    TempDir dir;
    for (const Program& p : kPrograms)
        ASSERT_TRUE(CopyFileA(p.built, (dir / p.name).c_str(), FALSE)) << p.name;

    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        Text box;
        EXPECT_EQ(RunAndReadFolderBox(dir / p.name, box), 0u);
        EXPECT_EQ(box, dir.path() + "\\");
    }
    ASSERT_TRUE(write_ini(dir / "配置.ini", "目录", "目录", "D:\\共享\\报表\\"));
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        Text box;
        EXPECT_EQ(RunAndReadFolderBox(dir / p.name, box), 0u);
        EXPECT_EQ(box, "D:\\共享\\报表\\");
    }
}

}  // namespace
