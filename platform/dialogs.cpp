#include "platform/dialogs.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "platform/window.h"

namespace {

MessageBoxSeam& message_seam() {
    static MessageBoxSeam seam;
    return seam;
}

FatalErrorSeam& fatal_seam() {
    static FatalErrorSeam seam;
    return seam;
}

BrowseForFolderSeam& browse_seam() {
    static BrowseForFolderSeam seam;
    return seam;
}

MessageAnswer FromWin32(int id) {
    switch (id) {
    case IDOK: return kAnswerOk;
    case IDCANCEL: return kAnswerCancel;
    case IDABORT: return kAnswerAbort;
    case IDRETRY: return kAnswerRetry;
    case IDIGNORE: return kAnswerIgnore;
    case IDYES: return kAnswerYes;
    case IDNO: return kAnswerNo;
    default: return kAnswerCancel;
    }
}

}  // namespace

MessageAnswer message_box(const Text& text, unsigned flags) { return message_box(text, flags, "信息："); }

MessageAnswer message_box(const Text& text, unsigned flags, const Text& caption) {
    if (message_seam()) return message_seam()(text, flags, caption);
    if (!(flags & MB_SYSTEMMODAL)) flags |= MB_TASKMODAL;
    return FromWin32(MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags));
}

void fatal_error(const Text& message) {
    Text full = "运行时出错!\r\n\r\n" + message;
    if (fatal_seam()) fatal_seam()(full);
    else MessageBoxA(nullptr, full.c_str(), "错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    // Skips atexit handlers: the exit routine must not run.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(-1));
    ExitProcess(static_cast<UINT>(-1));
}

void set_message_box_seam(MessageBoxSeam seam) { message_seam() = std::move(seam); }
void set_fatal_error_seam(FatalErrorSeam seam) { fatal_seam() = std::move(seam); }

void set_browse_for_folder_seam(BrowseForFolderSeam seam) { browse_seam() = std::move(seam); }

OtherWindowsDisabled::OtherWindowsDisabled(HWND except) : except_(except) {
    EnumWindows(Collect, reinterpret_cast<LPARAM>(this));
    for (HWND window : disabled_) EnableWindow(window, FALSE);
}

OtherWindowsDisabled::~OtherWindowsDisabled() {
    for (HWND window : disabled_) EnableWindow(window, TRUE);
}

BOOL CALLBACK OtherWindowsDisabled::Collect(HWND window, LPARAM self_address) {
    auto* self = reinterpret_cast<OtherWindowsDisabled*>(self_address);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (window != self->except_ && process == GetCurrentProcessId() && IsWindowVisible(window) &&
        IsWindowEnabled(window))
        self->disabled_.push_back(window);
    return TRUE;
}

namespace {

// The folder dialog is opened seldom: shell32 and shlwapi (and what they
// load in turn) come at its first opening, not at every start of a program.
struct ShellCalls {
    decltype(&SHBrowseForFolderA) browse_for_folder = nullptr;
    decltype(&SHGetPathFromIDListA) path_from_id = nullptr;
    decltype(&SHGetDesktopFolder) desktop_folder = nullptr;
    decltype(&ILCloneFirst) clone_first = nullptr;
    decltype(&ILFree) free_id = nullptr;
    decltype(&StrRetToBufW) strret_to_buf = nullptr;
};

template <typename Function>
bool Bind(HMODULE module, const char* name, Function& function) {
    FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
    return function != nullptr;
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    UINT n = GetSystemDirectoryW(path, MAX_PATH);
    if (n == 0 || n + 1 + lstrlenW(name) >= MAX_PATH) return nullptr;
    // By its full path: a DLL of that name beside the program is not taken.
    lstrcatW(path, L"\\");
    lstrcatW(path, name);
    return LoadLibraryW(path);
}

// Null when a library or an export is missing.
const ShellCalls* ShellFunctions() {
    static const ShellCalls calls = [] {
        ShellCalls c;
        HMODULE shell = LoadSystemLibrary(L"shell32.dll"), shlwapi = LoadSystemLibrary(L"shlwapi.dll");
        bool all = Bind(shell, "SHBrowseForFolderA", c.browse_for_folder) &&
                   Bind(shell, "SHGetPathFromIDListA", c.path_from_id) &&
                   Bind(shell, "SHGetDesktopFolder", c.desktop_folder) && Bind(shell, "ILCloneFirst", c.clone_first) &&
                   Bind(shell, "ILFree", c.free_id) && Bind(shlwapi, "StrRetToBufW", c.strret_to_buf);
        return all ? c : ShellCalls();
    }();
    return calls.browse_for_folder ? &calls : nullptr;
}

struct Browse {
    Text start;  // selected when the dialog opens
    Text typed;  // the edit box's text when OK was pressed
};

BOOL CALLBACK FindEdit(HWND window, LPARAM found) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "Edit") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Keeps what was typed into the edit box: the dialog itself would return the
// highlighted tree item instead (so it does under Wine).
LRESULT CALLBACK BrowseDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                  DWORD_PTR browse) {
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
        HWND edit = nullptr;
        EnumChildWindows(dialog, FindEdit, reinterpret_cast<LPARAM>(&edit));
        reinterpret_cast<Browse*>(browse)->typed = edit ? window_text(edit) : Text();
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(dialog, BrowseDialogProc, id);
    }
    return DefSubclassProc(dialog, message, wparam, lparam);
}

BOOL CALLBACK FindTree(HWND window, LPARAM found) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, WC_TREEVIEWA) != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

std::wstring Wide(const Text& text) {
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// The names of the shell items from the desktop down to path (my computer,
// the drive, each folder), as a folder tree shows them; empty when the path
// does not parse.
std::vector<std::wstring> ShellNames(const ShellCalls& shell, const Text& path) {
    std::vector<std::wstring> names;
    IShellFolder* folder = nullptr;
    if (FAILED(shell.desktop_folder(&folder))) return names;
    std::wstring wide = Wide(path);
    LPITEMIDLIST full = nullptr;
    if (SUCCEEDED(folder->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &full, nullptr))) {
        LPCITEMIDLIST id = full;
        while (folder && id->mkid.cb) {
            LPITEMIDLIST one = shell.clone_first(id);
            STRRET shown = {};
            wchar_t name[MAX_PATH] = L"";
            IShellFolder* inner = nullptr;
            if (one && SUCCEEDED(folder->GetDisplayNameOf(one, SHGDN_NORMAL, &shown)) &&
                SUCCEEDED(shell.strret_to_buf(&shown, one, name, MAX_PATH))) {
                names.push_back(name);
                id = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(id) + id->mkid.cb);
                // The last item may be a file, which opens no folder.
                if (id->mkid.cb) folder->BindToObject(one, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&inner));
            }
            shell.free_id(one);
            folder->Release();
            folder = inner;
        }
        // Not the whole way down: no names rather than an ancestor's.
        if (id->mkid.cb) names.clear();
        shell.free_id(full);
    }
    if (folder) folder->Release();
    return names;
}

HTREEITEM ChildNamed(HWND tree, HTREEITEM parent, const std::wstring& name) {
    for (HTREEITEM item = TreeView_GetChild(tree, parent); item; item = TreeView_GetNextSibling(tree, item)) {
        wchar_t text[MAX_PATH] = L"";
        TVITEMW shown = {};
        shown.mask = TVIF_TEXT;
        shown.hItem = item;
        shown.pszText = text;
        shown.cchTextMax = MAX_PATH;
        if (SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&shown)) && name == text) return item;
    }
    return nullptr;
}

// Opens the tree from its root (the desktop) along names and selects the
// last one, as a user's clicks would.
void SelectByNames(HWND tree, const std::vector<std::wstring>& names) {
    HTREEITEM item = TreeView_GetRoot(tree);
    for (const std::wstring& name : names) {
        if (!item) return;
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        item = ChildNamed(tree, item, name);
    }
    if (!item || names.empty()) return;
    TreeView_SelectItem(tree, item);
    TreeView_EnsureVisible(tree, item);
}

int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM browse_address) {
    auto* browse = reinterpret_cast<Browse*>(browse_address);
    if (message != BFFM_INITIALIZED) return 0;
    SetWindowSubclass(dialog, BrowseDialogProc, 1, reinterpret_cast<DWORD_PTR>(browse));
    Text start = browse->start;
    // "D:\x\" names the folder "D:\x"; a drive's root keeps its "\".
    while (start.size() > 3 && (start.back() == '\\' || start.back() == '/')) start.pop_back();
    if (start.empty()) return 0;
    SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
    // Wine's dialog finds the folder by comparing whole item ids, access
    // times included, and parsing the path reads the folders on the way and
    // so moves their access times: in a freshly made or busy folder tree it
    // opens with nothing selected (then the first item shown, such as "(Z:)").
    // The tree's names do not move.
    HWND tree = nullptr;
    EnumChildWindows(dialog, FindTree, reinterpret_cast<LPARAM>(&tree));
    if (tree && !TreeView_GetSelection(tree)) SelectByNames(tree, ShellNames(*ShellFunctions(), start));
    return 0;
}

// A full path ("D:\x", "\\server\share\x") of an existing folder.
bool IsFolderPath(const Text& path) {
    bool full = (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
                (path.size() >= 2 && path[0] == '\\' && path[1] == '\\');
    DWORD attributes = full ? GetFileAttributesA(path.c_str()) : INVALID_FILE_ATTRIBUTES;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

Text browse_for_folder(const Text& title, bool include_files, const Text& start_folder) {
    if (browse_seam()) return browse_seam()(title, include_files, start_folder);
    const ShellCalls* shell = ShellFunctions();
    // No dialog to show: as if it was cancelled.
    if (!shell) return Text();
    // The dialog disables its owner itself.
    HWND owner = GetActiveWindow();
    OtherWindowsDisabled others(owner);
    Browse browse = {start_folder, Text()};
    char display_name[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = display_name;
    info.lpszTitle = title.c_str();
    // The resizable style: its edit box also shows under Wine.
    info.ulFlags =
        BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_NONEWFOLDERBUTTON | (include_files ? BIF_BROWSEINCLUDEFILES : 0);
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(&browse);
    LPITEMIDLIST item = shell->browse_for_folder(&info);
    if (!item) return Text();
    char path[MAX_PATH] = "";
    BOOL has_path = shell->path_from_id(item, path);
    CoTaskMemFree(item);
    if (IsFolderPath(browse.typed)) return browse.typed;
    return has_path ? Text(path) : Text();
}
