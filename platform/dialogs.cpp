#include "platform/dialogs.h"

#include <windows.h>
#include <shlobj.h>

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

Text browse_for_folder(const Text& title, bool include_files) {
    if (browse_seam()) return browse_seam()(title, include_files);
    // The dialog disables its owner itself.
    HWND owner = GetActiveWindow();
    OtherWindowsDisabled others(owner);
    char display_name[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = display_name;
    info.lpszTitle = title.c_str();
    // The resizable style: its edit box also shows under Wine.
    info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_NONEWFOLDERBUTTON |
                   (include_files ? BIF_BROWSEINCLUDEFILES : 0);
    LPITEMIDLIST item = SHBrowseForFolderA(&info);
    if (!item) return Text();
    char path[MAX_PATH] = "";
    BOOL has_path = SHGetPathFromIDListA(item, path);
    CoTaskMemFree(item);
    return has_path ? Text(path) : Text();
}
