/*
 * Opens a workbook either from a file or from memory. The file path reads the whole regular file
 * into a kept buffer and then passes those bytes to the memory path. The memory path refuses empty
 * input, tells the format from the first bytes, and sends compound-file and bare BIFF streams to
 * the xls readers and zip bytes to the xlsx reader. Every public entry catches std::bad_alloc and
 * reports it in error, so a failure returns null or false with a message.
 */
#include "workbook_reader.h"

#include "disk_file.h"
#include "grow_buffer.h"
#include "readers.h"

#include <cstring>
#include <memory>
#include <new>

namespace reader {
namespace {

// The 512 MiB in the TooLarge message below must change along with this value.
constexpr size_t kMaxFileSize = size_t(512) << 20;

constexpr const char* kNotOnDisk = "not a file on disk: the name stands for a device (such as COM1 or AUX)";

// The whole file, which must be a regular file on disk.
bool read_disk_file(const std::string& path, detail::GrowBuffer& buffer, size_t& size_read, std::string& error) {
    DiskFile file(path);
    // read_whole takes its room from buffer through the callback, so the file's bytes end up in
    // the caller's buffer.
    switch (file.read_whole(
        kMaxFileSize, [&](size_t size) { return buffer.room(size); }, size_read)) {
    case DiskFile::Whole::Read: return true;
    case DiskFile::Whole::NotOpen: error = file.device() ? kNotOnDisk : "cannot open the file"; return false;
    case DiskFile::Whole::TooLarge: error = "the file is too large to be read (over 512 MiB)"; return false;
    case DiskFile::Whole::Failed: error = "cannot read the file"; return false;
    }
    // Reached only for a Whole value outside the four cases above.
    return false;
}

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
        // sniff_format returns Xls for both compound and bare BIFF data, so old_biff tells the two
        // apart again here.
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
