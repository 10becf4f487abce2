#include "platform/whole_file.h"

#include <windows.h>

#include <algorithm>

bool file_exists(const Text& path) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(path.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

namespace {

// A read handle on a regular disk file, else INVALID_HANDLE_VALUE: opening a
// device does not block, reading it may, so its type is looked at first.
HANDLE OpenDiskFile(const Text& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        SetLastError(ERROR_BAD_FILE_TYPE);
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

}  // namespace

FileStart file_start(const Text& path, int count) {
    Text unused;
    size_t whole_size = 0;
    return file_start_whole(path, count, 0, unused, whole_size);
}

FileStart file_start_whole(const Text& path, int count, size_t max_whole, Text& buffer, size_t& whole_size) {
    whole_size = 0;
    HANDLE h = OpenDiskFile(path);
    if (h == INVALID_HANDLE_VALUE) {
        FileStart start;
        start.device = GetLastError() == ERROR_BAD_FILE_TYPE;
        return start;
    }
    LARGE_INTEGER length;
    if (GetFileSizeEx(h, &length) && length.QuadPart > 0 &&
        static_cast<unsigned long long>(length.QuadPart) <= max_whole) {
        size_t size = static_cast<size_t>(length.QuadPart);
        if (buffer.capacity() < size) {
            // What the buffer holds is not needed again: a larger one is made
            // without copying it, with room to spare for the next larger file.
            size_t room = std::max(size, 2 * buffer.capacity());
            Text().swap(buffer);
            buffer.reserve(room);
        }
        if (buffer.size() < size) buffer.resize(size);
        size_t at = 0;
        for (DWORD got = 0; at < size; at += got)
            if (!ReadFile(h, &buffer[at], static_cast<DWORD>(size - at), &got, nullptr) || got == 0) break;
        if (at == size) {
            CloseHandle(h);
            whole_size = size;
            FileStart start;
            start.bytes.assign(buffer, 0, std::min(size, static_cast<size_t>(std::max(count, 0))));
            return start;
        }
        // Read from the start again below, as file_start reads.
        LARGE_INTEGER zero = {};
        SetFilePointerEx(h, zero, nullptr, FILE_BEGIN);
    }
    FileStart start;
    if (count > 0) {
        start.bytes.resize(static_cast<size_t>(count));
        DWORD got = 0;
        if (!ReadFile(h, &start.bytes[0], static_cast<DWORD>(count), &got, nullptr)) got = 0;
        start.bytes.resize(got);
    }
    CloseHandle(h);
    return start;
}

Text read_file(const Text& path) {
    Text bytes;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    char buffer[65536];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(h, buffer, sizeof buffer, &got, nullptr) != FALSE) && got > 0) bytes.append(buffer, got);
    CloseHandle(h);
    if (!ok) bytes.clear();
    return bytes;
}

namespace {

bool WriteAll(HANDLE h, std::string_view bytes) {
    const char* at = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        DWORD chunk = left > (1u << 20) ? (1u << 20) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(h, at, chunk, &written, nullptr) || written == 0) return false;
        at += written;
        left -= written;
    }
    return true;
}

// The folder part of path with its trailing "\" ("" for a bare name). A trail
// byte may be 0x5C, so the last "\" character is looked for, not the byte.
Text FolderOf(const Text& path) {
    int slash = find_text_reverse(path, "\\");
    return slash > 0 ? text_left(path, slash) : Text();
}

}  // namespace

bool write_file(const Text& path, std::string_view bytes) {
    Text folder = FolderOf(path);
    char temp[MAX_PATH];
    if (!GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "chw", 0, temp)) return false;
    HANDLE h =
        CreateFileA(temp, GENERIC_WRITE | GENERIC_READ, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DeleteFileA(temp);
        return false;
    }
    LARGE_INTEGER size{};
    bool ok = WriteAll(h, bytes) && FlushFileBuffers(h) && GetFileSizeEx(h, &size) &&
              static_cast<unsigned long long>(size.QuadPart) == bytes.size();
    CloseHandle(h);
    // No replacing: whatever took the name meanwhile stays.
    if (ok) ok = MoveFileExA(temp, path.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!ok) DeleteFileA(temp);
    return ok;
}
