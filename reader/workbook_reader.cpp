#include "workbook_reader.h"

#include "readers.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace reader {
namespace {

constexpr long kMaxFileSize = long(512) << 20;

}  // namespace

Format sniff_format(const void* data, size_t size) {
    static const unsigned char kCompound[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (size >= 8 && std::memcmp(data, kCompound, 8) == 0)
        return Format::Xls;
    if (size >= 4 && std::memcmp(data, "PK\3\4", 4) == 0)
        return Format::Xlsx;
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
        // Excel 2.x-4.0 wrote bare BIFF records: BOF 0x0009, 0x0209 or 0x0409.
        bool old_biff = size >= 4 && (bytes[0] == 0x09 && (bytes[1] == 0 || bytes[1] == 2 || bytes[1] == 4)) &&
                        bytes[3] == 0;
        error = old_biff ? "Excel 2.x-4.0 workbook: this old format is not supported"
                         : "not an Excel workbook: unknown file format";
        return nullptr;
    }
    try {
        auto book = std::make_unique<detail::WorkbookData>(format);
        bool ok = format == Format::Xls ? detail::read_xls(bytes, size, *book, error)
                                        : detail::read_xlsx(bytes, size, *book, error);
        if (!ok)
            return nullptr;
        return book;
    } catch (const std::bad_alloc&) {
        error = "out of memory reading the workbook";
        return nullptr;
    }
}

std::unique_ptr<Workbook> open_workbook(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open the file";
        return nullptr;
    }
    struct Close {
        std::FILE* f;
        ~Close() { std::fclose(f); }
    } close{f};
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        error = "cannot read the file";
        return nullptr;
    }
    if (size > kMaxFileSize) {
        error = "the file is too large to be read (over 512 MiB)";
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[size_t(size) + 1]);  // not zeroed
    if (!data) {
        error = "out of memory reading the file";
        return nullptr;
    }
    if (size > 0 && std::fread(data.get(), 1, size_t(size), f) != size_t(size)) {
        error = "cannot read the file";
        return nullptr;
    }
    return open_workbook_memory(data.get(), size_t(size), error);
}

}  // namespace reader
