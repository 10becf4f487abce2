#include <windows.h>

#include "app/program.h"
#include "excel/excel_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return ProgramStart(EditionHooks{CreateGlobalExcel, DestroyGlobalExcel});
}
