// Reader for the zip container of .xlsx workbooks (stored and deflated
// entries). Entries are streamed in pieces (zlib) or read whole (libdeflate,
// about twice as fast where the size is known, as is its CRC); an entry may
// inflate only to its declared size, and only so far out of proportion to the
// packed bytes it really took; each entry is read at most once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grow_buffer.h"

struct libdeflate_decompressor;

namespace reader::detail {

// What reading entries whole needs, kept from part to part and, as
// KeptInflater, from workbook to workbook: room for the inflated bytes and
// the decompressor.
class Inflater {
public:
    Inflater() = default;
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater();
    size_t capacity() const { return out_.capacity(); }

private:
    friend class ZipArchive;
    GrowBuffer out_;
    libdeflate_decompressor* decompressor_ = nullptr;
};
using KeptInflater = Kept<Inflater, size_t(128) << 20>;

class ZipArchive;

// One entry's bytes, pulled piece by piece, under the checks of a whole read:
// no more than the declared size, no more out of proportion to the packed
// bytes taken so far, the checksum at the end.
class EntryStream {
public:
    EntryStream();
    EntryStream(const EntryStream&) = delete;
    EntryStream& operator=(const EntryStream&) = delete;
    ~EntryStream();
    // Up to room bytes into out; got is 0 only at the end. False, with
    // error set, when the entry is damaged or out of proportion.
    bool read(char* out, size_t room, size_t& got, std::string& error);
    bool done() const { return done_; }
    uint64_t size() const;  // as declared

private:
    friend class ZipArchive;
    struct State;
    State* state_ = nullptr;
    bool done_ = true;
};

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
    // again: the entry has been read before and its first reading gave up
    // (a parser that falls back to another reads it anew).
    bool read(const Entry& entry, const Sink& sink, std::string& error, bool again = false) const;
    bool stream(const Entry& entry, EntryStream& stream, std::string& error, bool again = false) const;
    // The whole entry at once, under the same checks: a stored entry is a
    // view into the archive, a deflated one is inflated into the inflater's
    // memory (valid until its next use).
    bool read_whole(const Entry& entry, std::string_view& bytes, Inflater& inflater, std::string& error) const;

private:
    // Checks shared by both reads (all of a stored entry's, its checksum
    // included); start is where the entry's bytes begin.
    bool locate(const Entry& entry, size_t& start, std::string& error, bool again = false) const;

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    std::vector<Entry> entries_;
    // Lower-cased name -> first entry of that name: a workbook of thousands
    // of sheets looks each part up in constant time.
    std::unordered_map<std::string, size_t> by_name_;
    mutable std::vector<bool> read_;  // by entry: a part read twice is a damaged workbook
    mutable uint64_t unpacked_ = 0;   // all entries read so far
};

}  // namespace reader::detail
