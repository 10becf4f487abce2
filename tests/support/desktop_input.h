// Driving a started program as a user does, from a thread without windows:
// real mouse input, window texts read without messages, the stop window found.
#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "platform/text.h"
#include "platform/window.h"

// Waits (sleeping) until done() or timeout_ms.
inline bool WaitFor(const std::function<bool()>& done, DWORD timeout_ms) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeout_ms) return false;
        Sleep(10);
    }
    return true;
}

// A window's text read without a message to its thread, which may be busy or stuck.
inline Text TextOf(HWND window) {
    wchar_t buffer[256] = L"";
    int n = InternalGetWindowText(window, buffer, 256);
    return wide_to_ansi(buffer, n);
}

// The index-th child window of that class.
inline HWND Child(HWND parent, const char* klass, int index) {
    HWND child = nullptr;
    for (int i = 0; i <= index; ++i) child = FindWindowExA(parent, child, klass, nullptr);
    return child;
}

inline POINT Center(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A real left click at a screen point; the pointer moves there first.
// False when the pointer did not get there (the click goes anyway).
inline bool ClickAt(POINT p) {
    SetCursorPos(p.x, p.y);
    bool there = WaitFor(
        [&] {
            POINT at;
            return GetCursorPos(&at) && at.x == p.x && at.y == p.y;
        },
        2000);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof click[0]);
    return there;
}

struct ProcessWindows {
    DWORD process;
    std::vector<HWND> windows;
};

// A named callback: a lambda would not have the 32-bit build's stdcall.
inline BOOL CALLBACK AddProcessWindow(HWND window, LPARAM address) {
    auto* s = reinterpret_cast<ProcessWindows*>(address);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == s->process) s->windows.push_back(window);
    return TRUE;
}

// The process's top-level windows, top first.
inline std::vector<HWND> TopWindowsOf(DWORD process) {
    ProcessWindows s{process, {}};
    EnumWindows(AddProcessWindow, reinterpret_cast<LPARAM>(&s));
    return s.windows;
}

// The process's visible stop window, else null.
inline HWND StopWindowOf(DWORD process) {
    for (HWND window : TopWindowsOf(process)) {
        char name[64] = "";
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpA(name, "CellhoundStop") == 0 && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// Whether window lies above main in the z-order.
inline bool Above(HWND window, HWND main) {
    for (HWND w = GetWindow(main, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (w == window) return true;
    return false;
}

// A window in a line of a failure message: class, title, visible, place.
inline Text DescribeWindow(HWND window) {
    if (!window) return "none";
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    RECT r = {};
    GetWindowRect(window, &r);
    char line[400];
    std::snprintf(line, sizeof line, "%s \"%s\"%s at (%ld,%ld)-(%ld,%ld)", name, TextOf(window).c_str(),
                  IsWindowVisible(window) ? "" : " hidden", r.left, r.top, r.right, r.bottom);
    return line;
}

// The process's top-level windows, top first, one a line.
inline Text WindowsOf(DWORD process) {
    Text lines;
    for (HWND window : TopWindowsOf(process)) lines += "\n  " + DescribeWindow(window);
    return lines.empty() ? "\n  (no window)" : lines;
}

// The pointer and the window under it, as the system sees them.
inline Text DescribePointer() {
    POINT at = {};
    GetCursorPos(&at);
    HWND under = WindowFromPoint(at);
    HWND top = under ? GetAncestor(under, GA_ROOT) : nullptr;
    DWORD owner = 0;
    if (under) GetWindowThreadProcessId(under, &owner);
    char line[64];
    std::snprintf(line, sizeof line, "pointer at (%ld,%ld), process %lu: ", at.x, at.y,
                  static_cast<unsigned long>(owner));
    return line + DescribeWindow(under) + " in " + DescribeWindow(top);
}
