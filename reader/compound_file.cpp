#include "compound_file.h"

#include "little_endian.h"

#include <algorithm>
#include <cstring>

namespace reader::detail {
namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr size_t kUntilEnd = size_t(-1);
constexpr uint32_t kMiniSectorSize = 64;

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

}  // namespace

bool CompoundFile::open(const uint8_t* data, size_t size, std::string& error) {
    static const uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    data_ = data;
    size_ = size;
    if (size < 512 || std::memcmp(data, kSignature, 8) != 0) {
        error = size < 512 && size >= 8 && std::memcmp(data, kSignature, 8) == 0
                    ? "compound file truncated: header incomplete"
                    : "not a compound file";
        return false;
    }
    if (le16(data + 0x1C) != 0xFFFE) {
        error = "compound file header damaged: bad byte order mark";
        return false;
    }
    uint16_t shift = le16(data + 0x1E);
    if (shift != 9 && shift != 12) {
        error = "compound file header damaged: sector size 2^" + std::to_string(shift) + " not supported";
        return false;
    }
    if (le16(data + 0x20) != 6) {
        error = "compound file header damaged: mini sector size out of range";
        return false;
    }
    sector_size_ = 1u << shift;
    if (size < sector_size_) {
        error = "compound file truncated: header sector incomplete";
        return false;
    }
    sector_count_ = uint32_t((size - sector_size_ + sector_size_ - 1) / sector_size_);
    uint32_t fat_count = le32(data + 0x2C);
    uint32_t first_dir = le32(data + 0x30);
    mini_cutoff_ = le32(data + 0x38);
    first_mini_fat_ = le32(data + 0x3C);
    mini_fat_count_ = le32(data + 0x40);
    uint32_t first_difat = le32(data + 0x44);
    uint32_t difat_count = le32(data + 0x48);
    if (mini_cutoff_ != 4096) {
        error = "compound file header damaged: mini stream cutoff out of range";
        return false;
    }
    if (fat_count == 0 || fat_count > sector_count_ || difat_count > sector_count_ || mini_fat_count_ > sector_count_) {
        error = "compound file truncated or damaged: the header counts more sectors than the file holds";
        return false;
    }

    // FAT sector numbers: 109 in the header, the rest in the DIFAT chain.
    std::vector<uint32_t> fat_sectors;
    fat_sectors.reserve(fat_count);
    for (uint32_t i = 0; i < 109 && fat_sectors.size() < fat_count; ++i)
        fat_sectors.push_back(le32(data + 0x4C + 4 * i));
    uint32_t per_sector = sector_size_ / 4;
    uint32_t difat = first_difat;
    for (uint32_t n = 0; fat_sectors.size() < fat_count; ++n) {
        if (n >= difat_count || difat >= sector_count_ || (size_t(difat) + 2) * sector_size_ > size) {
            error = "compound file damaged: DIFAT chain broken";
            return false;
        }
        const uint8_t* p = data + (size_t(difat) + 1) * sector_size_;
        for (uint32_t i = 0; i + 1 < per_sector && fat_sectors.size() < fat_count; ++i)
            fat_sectors.push_back(le32(p + 4 * i));
        difat = le32(p + 4 * (per_sector - 1));
    }
    fat_.resize(size_t(fat_count) * per_sector);
    for (uint32_t i = 0; i < fat_count; ++i) {
        uint32_t s = fat_sectors[i];
        if (s >= sector_count_ || (size_t(s) + 2) * sector_size_ > size) {
            error = "compound file damaged: FAT sector lies past the end of the file";
            return false;
        }
        const uint8_t* p = data + (size_t(s) + 1) * sector_size_;
        for (uint32_t k = 0; k < per_sector; ++k) fat_[size_t(i) * per_sector + k] = le32(p + 4 * k);
    }

    // Directory: a chain of unknown length, 128 bytes per entry.
    std::vector<uint32_t> dir_sectors;
    std::vector<uint8_t> dir;
    if (!follow(fat_, first_dir, sector_count_, kUntilEnd, dir_sectors, error, "directory") ||
        !read_sectors(dir_sectors, uint64_t(dir_sectors.size()) * sector_size_, dir, error))
        return false;
    size_t count = dir.size() / 128;
    entries_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = dir.data() + i * 128;
        Entry& e = entries_[i];
        uint16_t name_bytes = le16(p + 0x40);
        size_t units = name_bytes >= 2 && name_bytes <= 64 ? name_bytes / 2 - 1 : 0;
        for (size_t k = 0; k < units; ++k) e.name += char16_t(le16(p + 2 * k));
        e.type = p[0x42];
        e.left = le32(p + 0x44);
        e.right = le32(p + 0x48);
        e.child = le32(p + 0x4C);
        e.start = le32(p + 0x74);
        e.size = le32(p + 0x78);
        if (sector_size_ == 4096)  // version 3 files may leave garbage in the high half
            e.size |= uint64_t(le32(p + 0x7C)) << 32;
    }
    if (count == 0 || entries_[0].type != 5) {
        error = "compound file damaged: no root directory entry";
        return false;
    }
    return true;
}

bool CompoundFile::follow(const std::vector<uint32_t>& table, uint32_t start, size_t limit, size_t count,
                          std::vector<uint32_t>& sectors, std::string& error, const char* what) const {
    sectors.clear();
    std::vector<bool> seen(limit);
    uint32_t s = start;
    while (count == kUntilEnd ? s != kEndOfChain : sectors.size() < count) {
        if (s == kEndOfChain || s == kFreeSector) {
            error = std::string("compound file damaged: ") + what + " chain ends early";
            return false;
        }
        if (s >= limit || s >= table.size()) {
            error =
                std::string("compound file damaged: ") + what + " chain points past the end of the file (truncated?)";
            return false;
        }
        if (seen[s]) {
            error = std::string("compound file damaged: ") + what + " chain loops";
            return false;
        }
        seen[s] = true;
        sectors.push_back(s);
        s = table[s];
    }
    return true;
}

bool CompoundFile::read_sectors(const std::vector<uint32_t>& sectors, uint64_t size, std::vector<uint8_t>& out,
                                std::string& error) const {
    out.resize(size_t(size));
    size_t done = 0;
    for (uint32_t s : sectors) {
        size_t n = std::min<size_t>(sector_size_, out.size() - done);
        size_t offset = (size_t(s) + 1) * sector_size_;
        if (offset > size_ || n > size_ - offset) {
            error = "compound file truncated: a stream runs past the end of the file";
            return false;
        }
        std::memcpy(out.data() + done, data_ + offset, n);
        done += n;
    }
    return true;
}

bool CompoundFile::load_mini_stream(std::string& error) {
    if (mini_loaded_) return true;
    const Entry& root = entries_[0];
    if (root.size > uint64_t(sector_count_) * sector_size_) {
        error = "compound file damaged: mini stream larger than the file";
        return false;
    }
    std::vector<uint32_t> sectors;
    size_t count = size_t((root.size + sector_size_ - 1) / sector_size_);
    if (!follow(fat_, root.start, sector_count_, count, sectors, error, "mini stream") ||
        !read_sectors(sectors, root.size, mini_stream_, error) ||
        !follow(fat_, first_mini_fat_, sector_count_, mini_fat_count_, sectors, error, "mini FAT"))
        return false;
    std::vector<uint8_t> table;
    if (!read_sectors(sectors, uint64_t(sectors.size()) * sector_size_, table, error)) return false;
    mini_fat_.resize(table.size() / 4);
    for (size_t i = 0; i < mini_fat_.size(); ++i) mini_fat_[i] = le32(table.data() + 4 * i);
    mini_loaded_ = true;
    return true;
}

int CompoundFile::find_root_stream(std::string_view name) const {
    // Walk the root's tree of children; "seen" stops loops in a damaged tree.
    std::vector<bool> seen(entries_.size());
    std::vector<uint32_t> todo{entries_[0].child};
    while (!todo.empty()) {
        uint32_t i = todo.back();
        todo.pop_back();
        if (i == kNoStream || i >= entries_.size() || seen[i]) continue;
        seen[i] = true;
        const Entry& e = entries_[i];
        if (e.type == 2 && e.name.size() == name.size()) {
            bool same = true;
            for (size_t k = 0; k < name.size() && same; ++k) same = upper(e.name[k]) == upper(char16_t(name[k]));
            if (same) return int(i);
        }
        todo.push_back(e.left);
        todo.push_back(e.right);
    }
    return -1;
}

bool CompoundFile::read_stream(int index, std::vector<uint8_t>& storage, const uint8_t*& data, size_t& size,
                               std::string& error) {
    const Entry& e = entries_[size_t(index)];
    std::vector<uint32_t> sectors;
    if (e.size >= mini_cutoff_) {
        if (e.size > uint64_t(sector_count_) * sector_size_) {
            error = "compound file damaged: stream larger than the file";
            return false;
        }
        size_t count = size_t((e.size + sector_size_ - 1) / sector_size_);
        if (!follow(fat_, e.start, sector_count_, count, sectors, error, "stream")) return false;
        size = size_t(e.size);
        size_t offset = (size_t(sectors[0]) + 1) * sector_size_;
        bool in_place = offset <= size_ && size <= size_ - offset;
        for (size_t i = 1; i < sectors.size() && in_place; ++i) in_place = sectors[i] == sectors[i - 1] + 1;
        if (in_place) {
            data = data_ + offset;
            return true;
        }
        if (!read_sectors(sectors, e.size, storage, error)) return false;
        data = storage.data();
        return true;
    }
    if (!load_mini_stream(error)) return false;
    size_t mini_count = mini_stream_.size() / kMiniSectorSize;
    if (e.size > uint64_t(mini_count) * kMiniSectorSize) {
        error = "compound file damaged: stream larger than the mini stream";
        return false;
    }
    size_t count = size_t((e.size + kMiniSectorSize - 1) / kMiniSectorSize);
    if (!follow(mini_fat_, e.start, mini_count, count, sectors, error, "mini stream")) return false;
    storage.resize(size_t(e.size));
    size_t done = 0;
    for (uint32_t s : sectors) {
        size_t n = std::min<size_t>(kMiniSectorSize, storage.size() - done);
        std::memcpy(storage.data() + done, mini_stream_.data() + size_t(s) * kMiniSectorSize, n);
        done += n;
    }
    data = storage.data();
    size = storage.size();
    return true;
}

}  // namespace reader::detail
