#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "tests/support/test_support.h"

namespace {

HWND TopWindow(const char* title, bool visible) {
    return CreateWindowA("STATIC", title, WS_OVERLAPPED | (visible ? WS_VISIBLE : 0), 0, 0, 100, 50, nullptr,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

TEST(OtherWindowsDisabled, DisablesTheProgramsOtherShownWindowsWhileItLives) {
    HWND owner = TopWindow("owner", true), other = TopWindow("other", true);
    HWND hidden = TopWindow("hidden", false), off = TopWindow("off", true);
    EnableWindow(off, FALSE);
    {
        OtherWindowsDisabled guard(owner);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_FALSE(IsWindowEnabled(other));
        EXPECT_TRUE(IsWindowEnabled(hidden));
    }
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_FALSE(IsWindowEnabled(off));   // was off before: stays off
    for (HWND w : {owner, other, hidden, off}) DestroyWindow(w);
}

// The real folder dialog, cancelled by a timer while it is open.
struct BrowseProbe {
    HWND other = nullptr;
    bool other_enabled_while_open = true;
    bool seen = false;
} probe;

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK CancelDialog(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    probe.seen = true;
    probe.other_enabled_while_open = IsWindowEnabled(probe.other) != FALSE;
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST(BrowseForFolder, CancelGivesEmptyTextAndOtherWindowsAreDisabledMeanwhile) {
    HWND owner = TopWindow("owner", true);
    probe.other = TopWindow("other", true);
    SetActiveWindow(owner);
    UINT_PTR timer = SetTimer(nullptr, 0, 300, CancelDialog);
    Text chosen = browse_for_folder("选择文件夹", true);
    KillTimer(nullptr, timer);
    EXPECT_EQ(chosen, "");
    EXPECT_TRUE(probe.seen);
    EXPECT_FALSE(probe.other_enabled_while_open);
    EXPECT_TRUE(IsWindowEnabled(probe.other));
    DestroyWindow(probe.other);
    DestroyWindow(owner);
}

TEST(BrowseForFolder, SeamReplacesTheDialog) {
    Text title;
    bool files = false;
    set_browse_for_folder_seam([&](const Text& t, bool include_files) {
        title = t;
        files = include_files;
        return Text("D:\\报表\\一月.xls");
    });
    EXPECT_EQ(browse_for_folder("选择文件夹", true), "D:\\报表\\一月.xls");
    set_browse_for_folder_seam(nullptr);
    EXPECT_EQ(title, "选择文件夹");
    EXPECT_TRUE(files);
}

}  // namespace
