// Program start shared by both editions.
#pragma once
#include "app/edition_hooks.h"

// Starts the platform, creates the global object, registers the exit
// routine, loads the main window and runs the message loop until it closes;
// returns 0.
int ProgramStart(const EditionHooks& hooks);
