// Reader for the zip container of .xlsx workbooks (stored and deflated
// entries, inflated with zlib). Entries are streamed in pieces; an entry may
// inflate only to its declared size, and only so far out of proportion to
// the packed bytes it really took; each entry is read at most once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "grow_buffer.h"

namespace reader::detail {

class ZipArchive {
public:
    struct Entry {
        std::string name;
        uint16_t flags = 0, method = 0;
        uint32_t crc = 0, packed = 0, size = 0, local_offset = 0;
    };
    // Receives the entry's bytes piece by piece; false stops the reading.
    using Sink = std::function<bool(const char* data, size_t size)>;

    bool open(const uint8_t* data, size_t size, std::string& error);
    // Part names compare without case, as zip packages name them.
    const Entry* find(std::string_view name) const;
    bool read(const Entry& entry, const Sink& sink, std::string& error) const;
    // The whole entry at once, under the same checks: a stored entry is a
    // view into the archive, a deflated one is inflated into scratch (whose
    // memory the caller keeps from part to part).
    bool read_whole(const Entry& entry, std::string_view& bytes, GrowBuffer& scratch, std::string& error) const;

private:
    // Checks shared by both reads; start is where the entry's bytes begin.
    bool locate(const Entry& entry, size_t& start, std::string& error) const;

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    std::vector<Entry> entries_;
    mutable std::vector<bool> read_;  // by entry: a part read twice is a damaged workbook
    mutable uint64_t unpacked_ = 0;  // all entries read so far
};

}  // namespace reader::detail
