#include "app/program.h"

#include <windows.h>
#include <objbase.h>

#include <cstdlib>

#include "app/main_window.h"
#include "app/stop.h"
#include "platform/files.h"

namespace {

EditionHooks g_hooks;

void RunExitRoutine() {
    if (g_hooks.destroy_global) g_hooks.destroy_global();
}

}  // namespace

int ProgramStart(const EditionHooks& hooks) {
    OleInitialize(nullptr);
    SetCurrentDirectoryA((run_directory() + "\\").c_str());
    g_hooks = hooks;
    if (g_hooks.create_global) g_hooks.create_global();
    std::atexit(RunExitRoutine);

    MainWindow window(g_hooks);
    // Without a main window nothing could ever end the loop.
    if (!window.load()) return 0;
    MSG message;
    // Unicode: an ANSI loop would convert typed characters by the keyboard
    // layout's code page.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // A close that came during a search ends the program right after it:
    // its stop window may still be on its way out.
    WaitForStopWindowThreads(1000);
    return 0;
}
