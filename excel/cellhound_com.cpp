#include <windows.h>

#include "app/program.h"
#include "excel/handlers.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return ProgramStart(excel::ExcelEditionHooks()); }
