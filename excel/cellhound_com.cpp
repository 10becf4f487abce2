#include <windows.h>

#include "app/program.h"
#include "excel/edition.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return ProgramStart(excel::ExcelEditionHooks()); }
