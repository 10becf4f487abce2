#include "platform/whole_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/handle.h"
#include "reader/disk_file.h"

bool file_exists(const Text& path) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(path.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

FileStart file_start(const Text& path, int count) {
    Text unused;
    size_t whole_size = 0;
    return file_start_whole(path, count, 0, unused, whole_size);
}

FileStart file_start_whole(const Text& path, int count, size_t max_whole, Text& buffer, size_t& whole_size) {
    whole_size = 0;
    FileStart start;
    reader::DiskFile file(path);
    if (!file.is_open()) {
        start.device = file.device();
        return start;
    }
    auto room = [&buffer](size_t size) {
        if (buffer.capacity() < size) {
            // What the buffer holds is not needed again: a larger one is made
            // without copying it, with room to spare for the next larger file.
            size_t room = std::max(size, 2 * buffer.capacity());
            Text().swap(buffer);
            buffer.reserve(room);
        }
        if (buffer.size() < size) buffer.resize(size);
        return &buffer[0];
    };
    size_t size = 0;
    if (file.read_whole(max_whole, room, size) == reader::DiskFile::Whole::Read && size > 0) {
        whole_size = size;
        start.bytes.assign(buffer, 0, std::min(size, static_cast<size_t>(std::max(count, 0))));
        return start;
    }
    // Too large, or not read to its end: only the start, read again.
    if (count > 0) {
        start.bytes.resize(static_cast<size_t>(count));
        start.bytes.resize(file.read_start(&start.bytes[0], start.bytes.size()));
    }
    return start;
}

Text read_file(const Text& path) {
    Text bytes;
    size_t size = 0;
    reader::DiskFile file(path);
    auto room = [&bytes](size_t n) {
        bytes.resize(n);
        return &bytes[0];
    };
    if (file.read_whole(bytes.max_size(), room, size) != reader::DiskFile::Whole::Read) return Text();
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
    KernelHandle h(
        CreateFileA(temp, GENERIC_WRITE | GENERIC_READ, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) {
        DeleteFileA(temp);
        return false;
    }
    LARGE_INTEGER size{};
    bool ok = WriteAll(h.get(), bytes) && FlushFileBuffers(h.get()) && GetFileSizeEx(h.get(), &size) &&
              static_cast<unsigned long long>(size.QuadPart) == bytes.size();
    h.close();
    // No replacing: whatever took the name meanwhile stays.
    if (ok) ok = MoveFileExA(temp, path.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!ok) DeleteFileA(temp);
    return ok;
}
