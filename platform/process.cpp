#include "platform/process.h"

#include <windows.h>

#include <vector>

#include "platform/handle.h"

namespace {

RunProgramSeam& run_seam() {
    static RunProgramSeam seam;
    return seam;
}

}  // namespace

bool run_program(const Text& application, const Text& command_line) {
    if (run_seam()) return run_seam()(application, command_line);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    // CreateProcessA may write into the command line.
    std::vector<char> line(command_line.begin(), command_line.end());
    line.push_back('\0');
    if (!CreateProcessA(application.empty() ? nullptr : application.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process))
        return false;
    KernelHandle thread(process.hThread), program(process.hProcess);
    WaitForInputIdle(program.get(), 1000);
    return true;
}

Text windows_directory() {
    char path[MAX_PATH];
    UINT n = GetWindowsDirectoryA(path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return Text();
    Text dir(path, n);
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

void set_run_program_seam(RunProgramSeam seam) { run_seam() = std::move(seam); }
