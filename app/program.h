#pragma once

// What differs between the two programs at start and exit.
struct EditionHooks {
    void (*create_global)();   // creates the edition's one global object
    void (*destroy_global)();  // the exit routine
};

// Starts the program, runs the main window until it closes; returns 0.
int ProgramStart(const EditionHooks& hooks);
