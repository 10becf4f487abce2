// Starting another program.
#pragma once
#include <functional>

#include "platform/text.h"

// CreateProcessA with application as the program (the command line alone
// names it when application is empty), no handle inheritance, the parent's
// environment and current directory, the window shown normally. Does not
// wait for the program to end: waits at most 1000 ms for it to become idle
// for input, then lets go of it. False when it could not be started.
bool run_program(const Text& application, const Text& command_line);

// The Windows directory, without a trailing "\".
Text windows_directory();

// Tests record the start instead (empty: CreateProcessA again).
using RunProgramSeam = std::function<bool(const Text& application, const Text& command_line)>;
void set_run_program_seam(RunProgramSeam seam);
