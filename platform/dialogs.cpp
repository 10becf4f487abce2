#include "platform/dialogs.h"

#include <windows.h>

namespace {

MessageBoxSeam& message_seam() {
    static MessageBoxSeam seam;
    return seam;
}

FatalErrorSeam& fatal_seam() {
    static FatalErrorSeam seam;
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
