// A kernel handle (file, thread, process, timer) closed when its owner goes,
// on every way out. Header-only: the stand-ins use it without the rest of
// platform/.
#pragma once
#include <windows.h>

class KernelHandle {
public:
    KernelHandle() = default;
    // Takes over handle; null and INVALID_HANDLE_VALUE (what the calls
    // that make handles give on failure) hold nothing.
    explicit KernelHandle(HANDLE handle) : handle_(handle) {}
    ~KernelHandle() { close(); }
    KernelHandle(const KernelHandle&) = delete;
    KernelHandle& operator=(const KernelHandle&) = delete;

    explicit operator bool() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Closes it now (a file before it is renamed).
    void close() {
        if (*this) CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};
