#include <windows.h>

#include "app/program.h"
#include "xl/edition.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return ProgramStart(xl::LibXlEditionHooks()); }
