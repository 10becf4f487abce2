/*
 * Opens a path read-only and keeps the handle only when it names a regular file on disk. Anything
 * else is closed at once and device_ is set, so is_open() reports false and every read returns
 * nothing. The Win32 and POSIX branches have the same shape. read loops until count bytes arrive
 * or a read stops, read_whole sizes the file, asks room for that many bytes and fills them, and
 * read_start rewinds only when moved_ shows an earlier read.
 */
#include "disk_file.h"

#include <algorithm>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace reader {

#ifdef _WIN32
namespace {

// One ReadFile takes a DWORD count.
constexpr size_t kMostPerRead = size_t(1) << 30;

}  // namespace

DiskFile::DiskFile(const std::string& path) {
    keep(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

DiskFile::DiskFile(const std::wstring& path) {
    keep(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

void DiskFile::keep(void* handle) {
    // A handle that failed to open is stored as it is, with open_ false and device_ false.
    if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        device_ = true;
        return;
    }
    handle_ = handle;
    open_ = handle != INVALID_HANDLE_VALUE;
}

DiskFile::~DiskFile() {
    if (open_) CloseHandle(handle_);
}

size_t DiskFile::read(void* bytes, size_t count) {
    // This is set before any bytes arrive, so even a failed read makes the next read_start seek; a
    // zero count leaves the position untouched.
    moved_ = moved_ || count > 0;
    size_t at = 0;
    while (at < count) {
        DWORD got = 0;
        // A 3 GiB request on a 64-bit build goes as three 1 GiB ReadFile calls. A got of 0 means
        // end of file and ends the loop.
        DWORD chunk = static_cast<DWORD>(std::min(count - at, kMostPerRead));
        if (!ReadFile(handle_, static_cast<char*>(bytes) + at, chunk, &got, nullptr) || got == 0) break;
        at += got;
    }
    return at;
}

DiskFile::Whole DiskFile::read_whole(size_t max_size, const std::function<void*(size_t size)>& room, size_t& size) {
    size = 0;
    if (!open_) return Whole::NotOpen;
    LARGE_INTEGER length;
    if (!GetFileSizeEx(handle_, &length)) return Whole::Failed;
    // Compared before narrowing, so a length past max_size, or past a 32-bit size_t, is TooLarge
    // rather than cut.
    if (static_cast<unsigned long long>(length.QuadPart) > max_size) return Whole::TooLarge;
    size = static_cast<size_t>(length.QuadPart);
    // If the file shrank after its length was taken, the short read gives Failed while size keeps
    // the old length.
    return read(room(size), size) == size ? Whole::Read : Whole::Failed;
}

size_t DiskFile::read_start(void* bytes, size_t count) {
    if (!open_) return 0;
    LARGE_INTEGER zero = {};
    if (moved_ && !SetFilePointerEx(handle_, zero, nullptr, FILE_BEGIN)) return 0;
    return read(bytes, count);
}

#else

DiskFile::DiskFile(const std::string& path) : handle_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st;
    // A failed fstat is treated like a non-regular file (a directory or fifo): closed, and
    // reported as a device.
    if (handle_ >= 0 && (fstat(handle_, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(handle_);
        handle_ = -1;
        device_ = true;
    }
    open_ = handle_ >= 0;
}

DiskFile::~DiskFile() {
    if (open_) close(handle_);
}

size_t DiskFile::read(void* bytes, size_t count) {
    moved_ = moved_ || count > 0;
    size_t at = 0;
    while (at < count) {
        ssize_t got = ::read(handle_, static_cast<char*>(bytes) + at, count - at);
        // An interrupted read is retried; any other error, or 0 at end of file, ends the loop.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        at += size_t(got);
    }
    return at;
}

DiskFile::Whole DiskFile::read_whole(size_t max_size, const std::function<void*(size_t size)>& room, size_t& size) {
    size = 0;
    if (!open_) return Whole::NotOpen;
    struct stat st;
    if (fstat(handle_, &st) != 0) return Whole::Failed;
    if (static_cast<unsigned long long>(st.st_size) > max_size) return Whole::TooLarge;
    size = static_cast<size_t>(st.st_size);
    return read(room(size), size) == size ? Whole::Read : Whole::Failed;
}

size_t DiskFile::read_start(void* bytes, size_t count) {
    if (!open_) return 0;
    // lseek returns the new offset, so 0 is the only success.
    if (moved_ && lseek(handle_, 0, SEEK_SET) != 0) return 0;
    return read(bytes, count);
}

#endif

}  // namespace reader
