// Driving a started program as a user does, from a thread without windows:
// real mouse input, window texts read without messages, the stop window found.
#pragma once
#include <windows.h>

#include <functional>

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

struct StopWindowSearch {
    DWORD process;
    HWND found;
};

// A named callback: a lambda would not have the 32-bit build's stdcall.
inline BOOL CALLBACK LookForStopWindow(HWND window, LPARAM address) {
    auto* s = reinterpret_cast<StopWindowSearch*>(address);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (owner == s->process && lstrcmpA(name, "CellhoundStop") == 0 && IsWindowVisible(window)) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

// The process's visible stop window, else null.
inline HWND StopWindowOf(DWORD process) {
    StopWindowSearch s{process, nullptr};
    EnumWindows(LookForStopWindow, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Whether window lies above main in the z-order.
inline bool Above(HWND window, HWND main) {
    for (HWND w = GetWindow(main, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (w == window) return true;
    return false;
}
