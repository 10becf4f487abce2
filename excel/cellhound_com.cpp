#include <windows.h>

#include "app/program.h"
#include "excel/edition.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    EditionHooks hooks;
    hooks.on_main_window_created = OnMainWindowCreated;
    return ProgramStart(hooks);
}
