// Where a zip archive's central directory lies, by its end record: for the
// archive reader and for a look at a package's sizes before it is read.
#pragma once
#include <cstddef>
#include <cstdint>

#include "little_endian.h"

namespace reader::detail {

struct ZipDirectory {
    enum Status { Found, NoEndRecord, Zip64, Outside };
    Status status = NoEndRecord;
    size_t end_record = 0;  // where the end record begins
    uint16_t entries = 0;
    uint32_t size = 0, offset = 0;
};

// The end record closes the file but for a comment of up to 65535 bytes. A
// ZIP64 directory (its count or offset only in a ZIP64 record) is not told;
// neither is one that does not lie between the file's start and the record.
inline ZipDirectory find_zip_directory(const uint8_t* data, size_t size) {
    const size_t kEndRecord = 22;
    ZipDirectory dir;
    if (size < kEndRecord) return dir;
    size_t lowest = size - kEndRecord > 65535 ? size - kEndRecord - 65535 : 0;
    for (size_t at = size - kEndRecord;; --at) {
        if (le32(data + at) == 0x06054B50) {
            dir.end_record = at;
            dir.entries = le16(data + at + 10);
            dir.size = le32(data + at + 12);
            dir.offset = le32(data + at + 16);
            if (dir.entries == 0xFFFF || dir.offset == 0xFFFFFFFF) dir.status = ZipDirectory::Zip64;
            else if (dir.offset > at || dir.size > at - dir.offset) dir.status = ZipDirectory::Outside;
            else dir.status = ZipDirectory::Found;
            return dir;
        }
        if (at == lowest) return dir;
    }
}

}  // namespace reader::detail
