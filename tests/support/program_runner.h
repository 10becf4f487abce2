// Starting one of the programs for real, as a user does, and ending it.
#pragma once
#include <windows.h>

#include "platform/text.h"
#include "platform/window.h"

// A started program; one still running when the object goes is terminated.
class RunningProgram {
public:
    // Exit codes of what never got that far.
    static constexpr DWORD kNotStarted = 0xDEAD;
    static constexpr DWORD kNoExit = 0xBEEF;

    RunningProgram() = default;
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() {
        if (!process_.hProcess) return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    // Command line: the quoted program, then the arguments.
    bool start(const Text& exe, const Text& arguments = "") {
        STARTUPINFOA si = {sizeof si};
        Text command = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
        return CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_) !=
               FALSE;
    }

    // Its visible main window titled "Cellhound", once there; null when it
    // does not come within timeout_ms.
    HWND main_window(DWORD timeout_ms = 15000) {
        DWORD start = GetTickCount();
        while (!main_ && process_.hProcess) {
            EnumWindows(FindMain, reinterpret_cast<LPARAM>(this));
            if (main_ || GetTickCount() - start > timeout_ms) break;
            Sleep(50);
        }
        return main_;
    }

    // The exit code once it has ended, kNoExit when it does not end in time.
    DWORD wait_for_exit(DWORD timeout_ms = 20000) {
        DWORD code = kNoExit;
        if (!process_.hProcess) return kNotStarted;
        if (WaitForSingleObject(process_.hProcess, timeout_ms) == WAIT_OBJECT_0)
            GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    // A close request to the main window, then the exit code.
    DWORD close(DWORD timeout_ms = 10000) {
        if (!process_.hProcess) return kNotStarted;
        if (!main_window()) return kNoExit;
        PostMessageA(main_, WM_CLOSE, 0, 0);
        return wait_for_exit(timeout_ms);
    }

private:
    static BOOL CALLBACK FindMain(HWND window, LPARAM self_address) {
        auto* self = reinterpret_cast<RunningProgram*>(self_address);
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        if (id == self->process_.dwProcessId && IsWindowVisible(window) && window_text(window) == "Cellhound") {
            self->main_ = window;
            return FALSE;
        }
        return TRUE;
    }

    PROCESS_INFORMATION process_ = {};
    HWND main_ = nullptr;
};

// Runs a program that opens no window to its end: its exit code, kNotStarted
// or kNoExit.
inline DWORD RunToEnd(const Text& exe, const Text& arguments, DWORD timeout_ms = 60000) {
    RunningProgram program;
    if (!program.start(exe, arguments)) return RunningProgram::kNotStarted;
    return program.wait_for_exit(timeout_ms);
}
