// Helpers shared by the window and file tests: temporary folders and waiting
// while messages are processed.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "platform/text.h"
#include "platform/window.h"

// A fresh folder under the temporary directory, deleted with everything in
// it when the object goes.
class TempDir {
public:
    TempDir() {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        static int counter = 0;
        path_ = Text(base) + "cellhound_test_" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(++counter);
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~TempDir() { Remove(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, without a trailing "\".
    const Text& path() const { return path_; }
    Text operator/(const Text& name) const { return path_ + "\\" + name; }

    static void Remove(const Text& path) {
        WIN32_FIND_DATAA data;
        HANDLE h = FindFirstFileA((path + "\\*").c_str(), &data);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                Text name = data.cFileName;
                if (name == "." || name == "..") continue;
                Text child = path + "\\" + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Remove(child);
                else DeleteFileA(child.c_str());
            } while (FindNextFileA(h, &data));
            FindClose(h);
        }
        RemoveDirectoryA(path.c_str());
    }

private:
    Text path_;
};

inline bool MakeDir(const Text& path) { return CreateDirectoryA(path.c_str(), nullptr) != FALSE; }

inline bool WriteBytes(const Text& path, const Text& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return ok && written == bytes.size();
}

inline Text ReadBytes(const Text& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return Text();
    Text bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

// Processes this thread's messages until done() holds or timeout_ms pass;
// whether it held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms = 5000) {
    DWORD start = GetTickCount();
    for (;;) {
        process_events();
        if (done()) return true;
        if (GetTickCount() - start > timeout_ms) return false;
        Sleep(5);
    }
}

// A hidden window counting the messages it receives of one kind.
class MessageCounter {
public:
    static constexpr UINT kMessage = WM_APP + 7;
    MessageCounter() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CellhoundTestCounter";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowA("CellhoundTestCounter", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~MessageCounter() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }
    int count() const { return count_; }
    void post() { PostMessageA(hwnd_, kMessage, 0, 0); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        auto* self = reinterpret_cast<MessageCounter*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (message == kMessage && self) {
            ++self->count_;
            return 0;
        }
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
    HWND hwnd_ = nullptr;
    int count_ = 0;
};
