/*
 * Opens a zip held whole in memory by reading its central directory into Entry records and a
 * lower-cased name index. It hands out an entry's bytes in one of three ways: read, which sends
 * pieces to a Sink; stream, which the caller pulls from; and read_whole, which makes one
 * libdeflate call into an Inflater's buffer. Each route first goes through locate, which marks the
 * entry as read, finds its data past the local header, and applies the shared checks; stored
 * entries are fully checked there. Deflated entries are checked as they inflate: never past the
 * declared size, never out of proportion to the packed bytes consumed, and length and CRC checked
 * at the end.
 */
#include "zip_archive.h"

#include "little_endian.h"
#include "text.h"
#include "zip_directory.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace reader::detail {
namespace {

// Per archive, however often parts are read: four entries of the most a zip
// without zip64 can declare. The bombs are caught earlier, by the ratio while
// inflating and by the reader's cell and text limits.
constexpr uint64_t kMaxUnpacked = uint64_t(16) << 30;
// At 64 MiB or less, any ratio passes. Above that, an entry of N bytes needs more than N/300
// packed bytes: 300 MiB declared over 1 MiB packed passes, but over 1 MiB minus one byte it fails.
constexpr uint32_t kFreeRatioSize = uint32_t(64) << 20;  // below this any ratio is fine
constexpr uint32_t kMaxRatio = 300;                      // xml rarely packs better than 1:100

// Only ASCII A-Z are lowered, so names that differ in the case of other letters stay distinct.
std::string lower_name(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return out;
}

// It always returns false, so callers can return its result directly.
bool entry_failed(const ZipArchive::Entry& entry, const std::string& what, std::string& error) {
    error = "zip entry " + excerpt(entry.name) + ": " + what;
    return false;
}

}  // namespace

Inflater::~Inflater() { libdeflate_free_decompressor(decompressor_); }

bool ZipArchive::open(const uint8_t* data, size_t size, std::string& error) {
    data_ = data;
    size_ = size;
    ZipDirectory dir = find_zip_directory(data, size);
    switch (dir.status) {
    case ZipDirectory::NoEndRecord: error = "zip archive damaged or truncated: no central directory"; return false;
    case ZipDirectory::Zip64: error = "zip64 archives are not supported"; return false;
    case ZipDirectory::Outside: error = "zip archive damaged: central directory lies outside the file"; return false;
    case ZipDirectory::Found: break;
    }
    uint16_t count = dir.entries;
    uint32_t dir_size = dir.size, dir_offset = dir.offset;
    const uint8_t* p = data + dir_offset;
    const uint8_t* stop = p + dir_size;
    // Each central entry takes at least 46 bytes, so a false count reserves no more than the
    // directory could hold: a count of 65535 over a 460-byte directory reserves 10.
    entries_.reserve(std::min<size_t>(count, dir_size / 46));
    for (uint16_t i = 0; i < count; ++i) {
        // Each entry needs the 46-byte fixed header and the standard central-header signature. The
        // fields read below sit at the standard zip offsets.
        if (stop - p < 46 || le32(p) != 0x02014B50) {
            error = "zip archive damaged: central directory entry broken";
            return false;
        }
        Entry entry;
        entry.flags = le16(p + 8);
        entry.method = le16(p + 10);
        entry.crc = le32(p + 16);
        entry.packed = le32(p + 20);
        entry.size = le32(p + 24);
        size_t name = le16(p + 28), extra = le16(p + 30), comment = le16(p + 32);
        entry.local_offset = le32(p + 42);
        // The name, extra field and comment must also end before the directory does. Each is at
        // most 65535 bytes, so the sum cannot overflow.
        if (size_t(stop - p) < 46 + name + extra + comment) {
            error = "zip archive damaged: central directory entry broken";
            return false;
        }
        entry.name.assign(reinterpret_cast<const char*>(p + 46), name);
        entries_.push_back(std::move(entry));
        p += 46 + name + extra + comment;
    }
    read_.assign(entries_.size(), false);
    by_name_.clear();
    by_name_.reserve(entries_.size());
    // emplace leaves an existing key alone, so of entries whose names differ only in case the
    // first one is found.
    for (size_t i = 0; i < entries_.size(); ++i) by_name_.emplace(lower_name(entries_[i].name), i);
    return true;
}

// The query is lowered the same way, so "XL/Workbook.xml" finds "xl/workbook.xml". The pointer is
// into entries_.
const ZipArchive::Entry* ZipArchive::find(std::string_view name) const {
    auto it = by_name_.find(lower_name(name));
    return it == by_name_.end() ? nullptr : &entries_[it->second];
}

bool ZipArchive::locate(const Entry& entry, size_t& start, std::string& error, bool again) const {
    auto fail = [&](const std::string& what) { return entry_failed(entry, what, error); };
    // Sheets that all point at one big part would unpack it again and again.
    size_t index = size_t(&entry - entries_.data());
    if (index >= read_.size()) return fail("not an entry of this archive");
    // A first read needs read_ false and a re-read needs it true. The mark is set before any
    // check, so a failed read still uses up the entry's first read.
    if (read_[index] != again)
        return fail(again ? "not read before"
                          : "used a second time: several parts of the workbook point at it (damaged)");
    read_[index] = true;
    size_t at = entry.local_offset;
    // The local header is 30 bytes long. Its own name and extra lengths, at offsets 26 and 28, can
    // differ from the central copy's, so start is taken from them.
    if (at > size_ || size_ - at < 30 || le32(data_ + at) != 0x04034B50)
        return fail("local header missing (archive damaged)");
    start = at + 30 + le16(data_ + at + 26) + le16(data_ + at + 28);
    // start is checked first so that size_ - start cannot wrap.
    if (start > size_ || entry.packed > size_ - start) return fail("data runs past the end of the file (truncated)");
    if (entry.flags & 1) return fail("encrypted entries are not supported");
    // This refuses before any inflating: 1 GiB declared over 1 MiB packed gives about 3.4 MiB
    // needed, which is more than 1 MiB.
    if (entry.size > kFreeRatioSize && entry.size / kMaxRatio > entry.packed)
        return fail("declared size is out of proportion to the packed size");
    // The min keeps the subtraction from wrapping. The count adds declared sizes, including those
    // of re-reads and of entries that later fail.
    if (entry.size > kMaxUnpacked - std::min(unpacked_, kMaxUnpacked))
        return fail("the workbook unpacks to more than the reader takes");
    unpacked_ += entry.size;
    if (entry.method == 0) {
        if (entry.packed != entry.size) return fail("stored sizes disagree");
        // A stored entry is handed out as a view with no later pass, so its whole checksum is
        // checked here.
        if (libdeflate_crc32(0, data_ + start, entry.size) != entry.crc) return fail("checksum mismatch (damaged)");
    } else if (entry.method != 8) {
        return fail("compression method " + std::to_string(entry.method) + " not supported");
    }
    return true;
}

// in points at the entry's data, total counts the bytes inflated so far, and crc is the running
// checksum over them.
struct EntryStream::State {
    z_stream z{};
    bool inflating = false;  // z set up
    const ZipArchive::Entry* entry = nullptr;
    const uint8_t* in = nullptr;
    size_t stored_at = 0;  // a stored entry: bytes handed out
    uint64_t total = 0;
    uint32_t crc = 0;
};

// State lives on the heap so that zip_archive.h need not include zlib.
EntryStream::EntryStream() : state_(new State) {}

EntryStream::~EntryStream() {
    if (state_->inflating) inflateEnd(&state_->z);
    delete state_;
}

uint64_t EntryStream::size() const { return state_->entry ? state_->entry->size : 0; }

bool EntryStream::read(char* out, size_t room, size_t& got, std::string& error) {
    got = 0;
    State& s = *state_;
    if (done_ || !s.entry) return true;
    const ZipArchive::Entry& entry = *s.entry;
    auto fail = [&](const std::string& what) {
        done_ = true;
        return entry_failed(entry, what, error);
    };
    if (entry.method == 0) {
        got = std::min<size_t>(room, entry.size - s.stored_at);
        std::memcpy(out, s.in + s.stored_at, got);
        s.stored_at += got;
        done_ = s.stored_at == entry.size;
        return true;
    }
    z_stream& z = s.z;
    // zlib's avail_out is a uInt, so a piece is capped at 2^30 bytes.
    room = std::min<size_t>(room, size_t(1) << 30);
    // inflate can take input and produce no output, for example while it reads a block header, so
    // it is called again until bytes come out.
    while (got == 0) {
        z.next_out = reinterpret_cast<unsigned char*>(out);
        z.avail_out = uInt(room);
        int rc = inflate(&z, Z_NO_FLUSH);
        // Z_BUF_ERROR only means no progress was possible; the no-output test below decides
        // whether that is truncation.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return fail("compressed data damaged");
        got = room - z.avail_out;
        s.total += got;
        if (s.total > entry.size) return fail("inflates beyond its declared size");
        // The header's packed size may claim more than the stream takes.
        uint64_t consumed = entry.packed - z.avail_in;
        if (s.total > kFreeRatioSize && s.total / kMaxRatio > consumed)
            return fail("unpacks out of proportion to the packed bytes it takes");
        s.crc = libdeflate_crc32(s.crc, out, got);
        if (rc == Z_STREAM_END) {
            done_ = true;
            if (s.total != entry.size) return fail("shorter than its declared size (damaged)");
            if (s.crc != entry.crc) return fail("checksum mismatch (damaged)");
            return true;
        }
        // No output, with no progress possible or no input left, means the stream ended before its
        // end marker.
        if (got == 0 && (rc == Z_BUF_ERROR || z.avail_in == 0)) return fail("compressed data truncated");
    }
    return true;
}

bool ZipArchive::stream(const Entry& entry, EntryStream& stream, std::string& error, bool again) const {
    EntryStream::State& s = *stream.state_;
    // Reusing a stream ends its previous inflate, so no zlib state leaks.
    if (s.inflating) {
        inflateEnd(&s.z);
        s.inflating = false;
    }
    s = EntryStream::State();
    // done_ stays true unless locate passes, so a stream that failed to start reads as empty.
    stream.done_ = true;
    size_t start = 0;
    if (!locate(entry, start, error, again)) return false;
    s.entry = &entry;
    s.in = data_ + start;
    if (entry.method == 8) {
        // Zip entries carry raw deflate data with no zlib header, hence the negative window bits.
        if (inflateInit2(&s.z, -MAX_WBITS) != Z_OK) return entry_failed(entry, "cannot start inflating", error);
        s.inflating = true;
        s.z.next_in = const_cast<unsigned char*>(s.in);
        s.z.avail_in = entry.packed;
    }
    // A deflated entry, even an empty one, needs at least one read to reach its stream end and
    // checksum.
    stream.done_ = entry.method == 0 && entry.size == 0;
    return true;
}

bool ZipArchive::read(const Entry& entry, const Sink& sink, std::string& error, bool again) const {
    EntryStream stream;
    if (!this->stream(entry, stream, error, again)) return false;
    // When a sink returns false, read returns false without setting error.
    if (entry.method == 0)  // a view into the archive, not a copy
        return entry.size == 0 || sink(reinterpret_cast<const char*>(stream.state_->in), entry.size);
    // Left unset: the inflater writes what is read. Zeroing it cost more
    // than inflating the small parts every workbook has.
    constexpr size_t kPiece = 64 * 1024;
    std::unique_ptr<char[]> out(new char[kPiece]);
    while (!stream.done()) {
        size_t got = 0;
        if (!stream.read(out.get(), kPiece, got, error)) return false;
        if (got && !sink(out.get(), got)) return false;
    }
    return true;
}

bool ZipArchive::read_whole(const Entry& entry, std::string_view& bytes, Inflater& inflater, std::string& error) const {
    auto fail = [&](const std::string& what) { return entry_failed(entry, what, error); };
    size_t start = 0;
    if (!locate(entry, start, error)) return false;
    const uint8_t* in = data_ + start;
    if (entry.method == 0) {
        bytes = std::string_view(reinterpret_cast<const char*>(in), entry.size);
        return true;
    }

    // The decompressor is allocated on first use and kept in the inflater. A failed allocation
    // throws rather than returning an error.
    if (!inflater.decompressor_ && !(inflater.decompressor_ = libdeflate_alloc_decompressor())) throw std::bad_alloc();
    // Room for one byte more keeps an empty entry's buffer a real one; the
    // declared size is all libdeflate may fill.
    uint8_t* out = inflater.out_.room(size_t(entry.size) + 1);
    size_t consumed = 0, total = 0;
    // libdeflate may fill at most the declared size. Because the actual output length is asked
    // for, a shorter stream still returns success, which the length test below catches.
    if (libdeflate_deflate_decompress_ex(inflater.decompressor_, in, entry.packed, out, entry.size, &consumed,
                                         &total) != LIBDEFLATE_SUCCESS) {
        // libdeflate reads on past a stream cut short as if zeros followed,
        // so what it reports may not be what is wrong: zlib says.
        return read(
                   entry, [](const char*, size_t) { return true; }, error, true) &&
               fail("compressed data damaged");
    }
    // The header's packed size may claim more than the stream takes.
    if (total > kFreeRatioSize && total / kMaxRatio > consumed)
        return fail("unpacks out of proportion to the packed bytes it takes");
    if (total != entry.size) return fail("shorter than its declared size (damaged)");
    if (libdeflate_crc32(0, out, total) != entry.crc) return fail("checksum mismatch (damaged)");
    // The view points into the inflater's buffer, and the inflater's next use overwrites it.
    bytes = std::string_view(reinterpret_cast<const char*>(out), total);
    return true;
}

}  // namespace reader::detail
