#include "platform/dialogs.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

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

struct Browse {
    Text start;   // selected when the dialog opens
    Text typed;   // the edit box's text when OK was pressed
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

int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM browse_address) {
    auto* browse = reinterpret_cast<Browse*>(browse_address);
    if (message != BFFM_INITIALIZED) return 0;
    SetWindowSubclass(dialog, BrowseDialogProc, 1, reinterpret_cast<DWORD_PTR>(browse));
    Text start = browse->start;
    // "D:\x\" names the folder "D:\x"; a drive's root keeps its "\".
    while (start.size() > 3 && (start.back() == '\\' || start.back() == '/')) start.pop_back();
    if (!start.empty()) SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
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
    info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_NONEWFOLDERBUTTON |
                   (include_files ? BIF_BROWSEINCLUDEFILES : 0);
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(&browse);
    LPITEMIDLIST item = SHBrowseForFolderA(&info);
    if (!item) return Text();
    char path[MAX_PATH] = "";
    BOOL has_path = SHGetPathFromIDListA(item, path);
    CoTaskMemFree(item);
    if (IsFolderPath(browse.typed)) return browse.typed;
    return has_path ? Text(path) : Text();
}
