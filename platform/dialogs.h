// Message box and fatal error box, each behind a seam that tests replace so
// that no test ever waits on a dialog.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "platform/text.h"

// Answers of message_box.
enum MessageAnswer { kAnswerOk = 0, kAnswerCancel, kAnswerAbort, kAnswerRetry, kAnswerIgnore, kAnswerYes, kAnswerNo };

// Button and icon flags are MessageBoxA's (MB_OK, MB_YESNO, MB_ICONxxx, MB_SYSTEMMODAL).
// Task-modal unless MB_SYSTEMMODAL is asked; default caption "信息：".
MessageAnswer message_box(const Text& text, unsigned flags = 0);
MessageAnswer message_box(const Text& text, unsigned flags, const Text& caption);

// Shows "错误" with a text beginning "运行时出错!" and ends the process with
// exit code -1 without running the exit routine. Never returns.
[[noreturn]] void fatal_error(const Text& message);

// SHBrowseForFolderA with an edit box, files listed too when include_files;
// the program's other top-level windows are disabled while it is open. It
// opens with start_folder selected (when that exists). The result: a full
// path of an existing folder typed into the edit box, else the chosen item's
// path, or "" when cancelled or when the item has no file-system path.
Text browse_for_folder(const Text& title, bool include_files, const Text& start_folder = Text());

// While it lives, the visible and enabled top-level windows of this process
// other than `except` are disabled (a modal dialog disables only its owner).
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND except);
    ~OtherWindowsDisabled();
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM self);
    HWND except_;
    std::vector<HWND> disabled_;
};

// Seams. A replacement message box receives text, flags and caption (already
// defaulted) and returns the answer. A replacement fatal handler must not
// return normally (throw, longjmp or exit); if it does, the process ends.
using MessageBoxSeam = std::function<MessageAnswer(const Text& text, unsigned flags, const Text& caption)>;
using FatalErrorSeam = std::function<void(const Text& full_text)>;
using BrowseForFolderSeam = std::function<Text(const Text& title, bool include_files, const Text& start_folder)>;
void set_message_box_seam(MessageBoxSeam seam);             // empty: the real box
void set_fatal_error_seam(FatalErrorSeam seam);             // empty: the real box
void set_browse_for_folder_seam(BrowseForFolderSeam seam);  // empty: the real dialog
