// Helpers shared by the window and file tests: temporary folders and waiting
// while messages are processed.
#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/handle.h"
#include "platform/text.h"
#include "platform/whole_file.h"
#include "platform/window.h"

// A fresh folder under the temporary directory, deleted with everything in
// it when the object goes.
class TempDir {
public:
    TempDir() {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        static int counter = 0;
        path_ =
            Text(base) + "cellhound_test_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
        // Process ids come back: what an earlier test process left must not
        // show up in this one's folder.
        Remove(path_);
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
                // "\\?\" also deletes a file named after a device (com1.xls).
                else DeleteFileA(("\\\\?\\" + child).c_str());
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
    KernelHandle h(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return ok && written == bytes.size();
}

// Writes a file under any name, also one the system takes for a device
// (com1.xls): the "\\?\" prefix turns off the device names.
inline bool WriteBytesAnyName(const Text& path, const Text& bytes) { return WriteBytes("\\\\?\\" + path, bytes); }

// The short (8.3) name of the entry at folder (ANSI, ending in "\") + name
// (wide: it may lie outside the code page); "" when it has none.
inline Text ShortNameOf(const Text& folder, const std::wstring& name) {
    std::wstring path(folder.size(), L'\0');
    path.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, folder.data(), static_cast<int>(folder.size()),
                                                        &path[0], static_cast<int>(path.size()))));
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((path + name).c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return Text();
    FindClose(h);
    char short_name[64] = {};
    WideCharToMultiByte(CP_ACP, 0, data.cAlternateFileName, -1, short_name, sizeof short_name, nullptr, nullptr);
    return Text(short_name);
}

// Runs work on a thread of its own and waits at most timeout_ms for it: a
// read that blocks for good ends the test program with a failure instead of
// hanging the suite.
inline void RunWithin(DWORD timeout_ms, const std::function<void()>& work, const char* what) {
    struct Job {
        const std::function<void()>* work;
        static DWORD WINAPI Run(void* self) {
            (*static_cast<Job*>(self)->work)();
            return 0;
        }
    } job{&work};
    KernelHandle thread(CreateThread(nullptr, 0, Job::Run, &job, 0, nullptr));
    if (WaitForSingleObject(thread.get(), timeout_ms) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "FAILED: %s did not return within %lu ms (blocked on a device?)\n", what,
                     static_cast<unsigned long>(timeout_ms));
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
}

// The whole file, also one that another thread is appending to; empty when
// it cannot be read.
inline Text ReadBytes(const Text& path) { return read_file(path); }

// While it lives, folder listings that start under prefix fail as those of a
// folder without read permission do. The tests run with every permission,
// so they cannot make such a folder on disk.
class DenyListings {
public:
    explicit DenyListings(const Text& prefix) {
        set_find_first_seam([prefix](const char* pattern, WIN32_FIND_DATAA* data) {
            if (Text(pattern).compare(0, prefix.size(), prefix) != 0) return FindFirstFileA(pattern, data);
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        });
    }
    ~DenyListings() { set_find_first_seam(nullptr); }
    DenyListings(const DenyListings&) = delete;
    DenyListings& operator=(const DenyListings&) = delete;
};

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
