#include <windows.h>

#include "app/program.h"
#include "excel/edition.h"
#include "excel/excel_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    EditionHooks hooks;
    hooks.create_global = CreateGlobalExcel;
    hooks.destroy_global = DestroyGlobalExcel;
    hooks.on_main_window_created = OnMainWindowCreated;
    return ProgramStart(hooks);
}
