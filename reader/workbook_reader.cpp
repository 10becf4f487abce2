#include "workbook_reader.h"

#include "grow_buffer.h"
#include "readers.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace reader {
namespace {

constexpr long long kMaxFileSize = (long long)(512) << 20;

constexpr const char* kNotOnDisk = "not a file on disk: the name stands for a device (such as COM1 or AUX)";

// The whole file, which must be a regular file on disk: the name of a device
// opens the device, whose reads can block for good, so the type is looked at
// before anything is read.
#ifdef _WIN32
bool read_disk_file(const std::string& path, detail::GrowBuffer& buffer, size_t& size_read, std::string& error) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot open the file";
        return false;
    }
    struct Close {
        HANDLE h;
        ~Close() { CloseHandle(h); }
    } close{file};
    if (GetFileType(file) != FILE_TYPE_DISK) {
        error = kNotOnDisk;
        return false;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        error = "cannot read the file";
        return false;
    }
    if (size.QuadPart > kMaxFileSize) {
        error = "the file is too large to be read (over 512 MiB)";
        return false;
    }
    size_read = size_t(size.QuadPart);
    uint8_t* data = buffer.room(size_read);
    size_t at = 0;
    while (at < size_read) {
        DWORD got = 0;
        if (!ReadFile(file, data + at, DWORD(size_read - at), &got, nullptr) || got == 0) {
            error = "cannot read the file";
            return false;
        }
        at += got;
    }
    return true;
}
#else
bool read_disk_file(const std::string& path, detail::GrowBuffer& buffer, size_t& size_read, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open the file";
        return false;
    }
    struct Close {
        std::FILE* f;
        ~Close() { std::fclose(f); }
    } close{f};
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = kNotOnDisk;
        return false;
    }
    if (st.st_size > kMaxFileSize) {
        error = "the file is too large to be read (over 512 MiB)";
        return false;
    }
    size_read = size_t(st.st_size);
    uint8_t* data = buffer.room(size_read);
    if (size_read && std::fread(data, 1, size_read, f) != size_read) {
        error = "cannot read the file";
        return false;
    }
    return true;
}
#endif

// Excel 2.x-4.0 wrote bare BIFF records: a BOF of record number 0x0009,
// 0x0209 or 0x0409 first.
bool old_biff(const void* data, size_t size) {
    const auto* b = static_cast<const uint8_t*>(data);
    return size >= 4 && b[0] == 0x09 && (b[1] == 0 || b[1] == 2 || b[1] == 4) && b[3] == 0;
}

}  // namespace

Format sniff_format(const void* data, size_t size) {
    static const unsigned char kCompound[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (size >= 8 && std::memcmp(data, kCompound, 8) == 0) return Format::Xls;
    if (old_biff(data, size)) return Format::Xls;
    if (size >= 4 && std::memcmp(data, "PK\3\4", 4) == 0) return Format::Xlsx;
    return Format::NotWorkbook;
}

std::unique_ptr<Workbook> open_workbook_memory(const void* data, size_t size, std::string& error) {
    error.clear();
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size == 0) {
        error = "the file is empty";
        return nullptr;
    }
    Format format = sniff_format(data, size);
    if (format == Format::NotWorkbook) {
        error = "not an Excel workbook: unknown file format";
        return nullptr;
    }
    try {
        auto book = std::make_unique<detail::WorkbookData>(format);
        bool ok = format == Format::Xlsx  ? detail::read_xlsx(bytes, size, *book, error)
                  : old_biff(bytes, size) ? detail::read_old_biff(bytes, size, *book, error)
                                          : detail::read_xls(bytes, size, *book, error);
        if (!ok) return nullptr;
        return book;
    } catch (const std::bad_alloc&) {
        error = "out of memory reading the workbook";
        return nullptr;
    }
}

bool read_workbook_file(const std::string& path, detail::GrowBuffer& buffer, size_t& size, std::string& error) {
    try {
        return read_disk_file(path, buffer, size, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory reading the file";
        return false;
    }
}

std::unique_ptr<Workbook> open_workbook(const std::string& path, std::string& error) {
    try {
        KeptFileBuffer buffer;
        size_t size = 0;
        if (!read_workbook_file(path, *buffer, size, error)) return nullptr;
        // The workbook keeps nothing of the file's bytes: the buffer goes back.
        return open_workbook_memory(buffer->room(size), size, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory reading the file";
        return nullptr;
    }
}

}  // namespace reader
