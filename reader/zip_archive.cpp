#include "zip_archive.h"

#include "little_endian.h"
#include "text.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace reader::detail {
namespace {

constexpr uint32_t kMaxEntrySize = uint32_t(1) << 30;
constexpr uint64_t kMaxUnpacked = uint64_t(1) << 30;  // per archive, however often parts are read
constexpr uint32_t kFreeRatioSize = uint32_t(64) << 20;  // below this any ratio is fine
constexpr uint32_t kMaxRatio = 300;                      // xml rarely packs better than 1:100


bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

bool entry_failed(const ZipArchive::Entry& entry, const std::string& what, std::string& error) {
    error = "zip entry " + excerpt(entry.name) + ": " + what;
    return false;
}

}  // namespace

Inflater::~Inflater() { libdeflate_free_decompressor(decompressor_); }

bool ZipArchive::open(const uint8_t* data, size_t size, std::string& error) {
    data_ = data;
    size_ = size;
    // The end record sits in the last 22 bytes plus a comment of up to 64 KiB.
    size_t end = size_t(-1);
    if (size >= 22)
        for (size_t p = size - 22, stop = size >= 22 + 65535 ? size - 22 - 65535 : 0;; --p) {
            if (le32(data + p) == 0x06054B50) {
                end = p;
                break;
            }
            if (p == stop)
                break;
        }
    if (end == size_t(-1)) {
        error = "zip archive damaged or truncated: no central directory";
        return false;
    }
    const uint8_t* e = data + end;
    uint16_t count = le16(e + 10);
    uint32_t dir_size = le32(e + 12), dir_offset = le32(e + 16);
    if (count == 0xFFFF || dir_offset == 0xFFFFFFFF) {
        error = "zip64 archives are not supported";
        return false;
    }
    if (dir_offset > end || dir_size > end - dir_offset) {
        error = "zip archive damaged: central directory lies outside the file";
        return false;
    }
    const uint8_t* p = data + dir_offset;
    const uint8_t* stop = p + dir_size;
    entries_.reserve(std::min<size_t>(count, dir_size / 46));
    for (uint16_t i = 0; i < count; ++i) {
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
        if (size_t(stop - p) < 46 + name + extra + comment) {
            error = "zip archive damaged: central directory entry broken";
            return false;
        }
        entry.name.assign(reinterpret_cast<const char*>(p + 46), name);
        entries_.push_back(std::move(entry));
        p += 46 + name + extra + comment;
    }
    read_.assign(entries_.size(), false);
    return true;
}

const ZipArchive::Entry* ZipArchive::find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (same_name(e.name, name))
            return &e;
    return nullptr;
}

bool ZipArchive::locate(const Entry& entry, size_t& start, std::string& error) const {
    auto fail = [&](const std::string& what) { return entry_failed(entry, what, error); };
    // Sheets that all point at one big part would unpack it again and again.
    size_t index = size_t(&entry - entries_.data());
    if (index >= read_.size())
        return fail("not an entry of this archive");
    if (read_[index])
        return fail("used a second time: several parts of the workbook point at it (damaged)");
    read_[index] = true;
    size_t at = entry.local_offset;
    if (at > size_ || size_ - at < 30 || le32(data_ + at) != 0x04034B50)
        return fail("local header missing (archive damaged)");
    start = at + 30 + le16(data_ + at + 26) + le16(data_ + at + 28);
    if (start > size_ || entry.packed > size_ - start)
        return fail("data runs past the end of the file (truncated)");
    if (entry.flags & 1)
        return fail("encrypted entries are not supported");
    if (entry.size > kMaxEntrySize ||
        (entry.size > kFreeRatioSize && entry.size / kMaxRatio > entry.packed))
        return fail("declared size is out of proportion to the packed size");
    if (entry.size > kMaxUnpacked - std::min(unpacked_, kMaxUnpacked))
        return fail("the workbook unpacks to more than the reader takes");
    unpacked_ += entry.size;
    if (entry.method == 0) {
        if (entry.packed != entry.size)
            return fail("stored sizes disagree");
        if (libdeflate_crc32(0, data_ + start, entry.size) != entry.crc)
            return fail("checksum mismatch (damaged)");
    } else if (entry.method != 8) {
        return fail("compression method " + std::to_string(entry.method) + " not supported");
    }
    return true;
}

bool ZipArchive::read(const Entry& entry, const Sink& sink, std::string& error) const {
    size_t start = 0;
    if (!locate(entry, start, error))
        return false;
    const uint8_t* in = data_ + start;
    if (entry.method == 0)
        return sink(reinterpret_cast<const char*>(in), entry.size);
    return inflate_pieces(entry, in, sink, error);
}

bool ZipArchive::inflate_pieces(const Entry& entry, const uint8_t* in, const Sink& sink, std::string& error) const {
    auto fail = [&](const std::string& what) { return entry_failed(entry, what, error); };
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return fail("cannot start inflating");
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{z};
    std::vector<unsigned char> out(64 * 1024);
    z.next_in = const_cast<unsigned char*>(in);
    z.avail_in = entry.packed;
    uint64_t total = 0;
    uint32_t crc = 0;
    for (;;) {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        int rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            return fail("compressed data damaged");
        size_t n = out.size() - z.avail_out;
        total += n;
        if (total > entry.size)
            return fail("inflates beyond its declared size");
        // The header's packed size may claim more than the stream takes.
        uint64_t consumed = entry.packed - z.avail_in;
        if (total > kFreeRatioSize && total / kMaxRatio > consumed)
            return fail("unpacks out of proportion to the packed bytes it takes");
        crc = libdeflate_crc32(crc, out.data(), n);
        if (n && !sink(reinterpret_cast<const char*>(out.data()), n))
            return false;
        if (rc == Z_STREAM_END)
            break;
        if (n == 0 && (rc == Z_BUF_ERROR || z.avail_in == 0))
            return fail("compressed data truncated");
    }
    if (total != entry.size)
        return fail("shorter than its declared size (damaged)");
    if (crc != entry.crc)
        return fail("checksum mismatch (damaged)");
    return true;
}

bool ZipArchive::read_whole(const Entry& entry, std::string_view& bytes, Inflater& inflater,
                            std::string& error) const {
    auto fail = [&](const std::string& what) { return entry_failed(entry, what, error); };
    size_t start = 0;
    if (!locate(entry, start, error))
        return false;
    const uint8_t* in = data_ + start;
    if (entry.method == 0) {
        bytes = std::string_view(reinterpret_cast<const char*>(in), entry.size);
        return true;
    }

    if (!inflater.decompressor_ && !(inflater.decompressor_ = libdeflate_alloc_decompressor()))
        throw std::bad_alloc();
    // Room for one byte more keeps an empty entry's buffer a real one; the
    // declared size is all libdeflate may fill.
    uint8_t* out = inflater.out_.room(size_t(entry.size) + 1);
    size_t consumed = 0, total = 0;
    if (libdeflate_deflate_decompress_ex(inflater.decompressor_, in, entry.packed, out, entry.size, &consumed,
                                         &total) != LIBDEFLATE_SUCCESS) {
        // libdeflate reads on past a stream cut short as if zeros followed,
        // so what it reports may not be what is wrong: zlib says.
        return inflate_pieces(entry, in, [](const char*, size_t) { return true; }, error) &&
               fail("compressed data damaged");
    }
    // The header's packed size may claim more than the stream takes.
    if (total > kFreeRatioSize && total / kMaxRatio > consumed)
        return fail("unpacks out of proportion to the packed bytes it takes");
    if (total != entry.size)
        return fail("shorter than its declared size (damaged)");
    if (libdeflate_crc32(0, out, total) != entry.crc)
        return fail("checksum mismatch (damaged)");
    bytes = std::string_view(reinterpret_cast<const char*>(out), total);
    return true;
}

}  // namespace reader::detail
