#include <gtest/gtest.h>

#include "platform/dialogs.h"

#include <commctrl.h>
#include "tests/support/test_support.h"

namespace {

HWND TopWindow(const char* title, bool visible) {
    return CreateWindowA("STATIC", title, WS_OVERLAPPED | (visible ? WS_VISIBLE : 0), 0, 0, 100, 50, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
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
    EXPECT_FALSE(IsWindowEnabled(off));  // was off before: stays off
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

// The real dialog again, answered by a timer once its tree has a selection:
// the edit box is given a text (when there is one) and OK is pressed.
struct OkProbe {
    const char* typed = nullptr;
    bool pressed = false;
    Text selected;  // the tree item to wait for (the start folder's name)
    int ticks = 0;
} ok_probe;

// The selected tree item's text. The dialog expands the tree towards its
// start folder step by step, so a selection seen early can be one on the way.
Text SelectedItemText(HWND tree) {
    char text[MAX_PATH] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = TreeView_GetSelection(tree);
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (!item.hItem || !SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return {};
    return text;
}

BOOL CALLBACK FindChild(HWND window, LPARAM found) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    HWND* slot = reinterpret_cast<HWND*>(found);
    if (lstrcmpiA(name, "Edit") == 0 && !slot[0]) slot[0] = window;
    if (lstrcmpiA(name, WC_TREEVIEWA) == 0 && !slot[1]) slot[1] = window;
    return TRUE;
}

void CALLBACK PressOk(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || ok_probe.pressed) return;
    HWND children[2] = {nullptr, nullptr};  // edit box, tree
    EnumChildWindows(dialog, FindChild, reinterpret_cast<LPARAM>(children));
    if (!children[1] || !TreeView_GetSelection(children[1])) return;
    // Up to about ten seconds for the start folder; then the check shows it.
    if (SelectedItemText(children[1]) != ok_probe.selected && ++ok_probe.ticks < 50) return;
    if (ok_probe.typed && children[0]) set_window_text(children[0], ok_probe.typed);
    ok_probe.pressed = true;
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Each case in a folder tree made just before, as a user opens the dialog on
// a folder they have just unpacked or copied: Wine's own selection misses in
// such a tree, since reading the folders on the way moves their access times.
TEST(BrowseForFolder, OpensAtTheStartFolderAndTakesATypedFolder) {
    // Folders are inside the case's new folder; a typed text is too, unless
    // it is to stay a bare name.
    struct Case {
        const char* name;
        const char* start;
        const char* typed;
        bool typed_bare;
        const char* expected;
    } cases[] = {
        // OK without typing returns the selection: the start folder.
        {"start folder", "起点", nullptr, false, "起点"},
        {"start folder with a trailing backslash", "起点\\", nullptr, false, "起点"},
        {"deeper start folder", "起点\\下层\\", nullptr, false, "起点\\下层"},
        {"typed existing folder", "起点", "别处", false, "别处"},
        {"typed existing folder, trailing backslash", "起点", "别处\\", false, "别处\\"},
        {"typed missing folder", "起点", "没有", false, "起点"},
        {"typed file", "起点", "别处\\表.xls", false, "起点"},
        {"typed relative name", "起点", "别处", true, "起点"},
    };
    HWND owner = TopWindow("owner", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(MakeDir(dir / "起点"));
        ASSERT_TRUE(MakeDir(dir / "起点\\下层"));
        ASSERT_TRUE(MakeDir(dir / "别处"));
        ASSERT_TRUE(WriteBytes(dir / "别处\\表.xls", "x"));
        Text typed = !c.typed ? Text() : c.typed_bare ? Text(c.typed) : dir / c.typed;
        ok_probe = OkProbe{c.typed ? typed.c_str() : nullptr, false,
                           Text(c.start).find("下层") != Text::npos ? "下层" : "起点"};
        SetActiveWindow(owner);
        UINT_PTR timer = SetTimer(nullptr, 0, 200, PressOk);
        Text chosen = browse_for_folder("选择文件夹", true, dir / c.start);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(ok_probe.pressed);
        EXPECT_EQ(chosen, dir / c.expected);
    }
    DestroyWindow(owner);
}

TEST(BrowseForFolder, SeamReplacesTheDialog) {
    Text title, start;
    bool files = false;
    set_browse_for_folder_seam([&](const Text& t, bool include_files, const Text& start_folder) {
        title = t;
        files = include_files;
        start = start_folder;
        return Text("D:\\报表\\一月.xls");
    });
    EXPECT_EQ(browse_for_folder("选择文件夹", true, "D:\\报表\\"), "D:\\报表\\一月.xls");
    set_browse_for_folder_seam(nullptr);
    EXPECT_EQ(title, "选择文件夹");
    EXPECT_TRUE(files);
    EXPECT_EQ(start, "D:\\报表\\");
}

}  // namespace
