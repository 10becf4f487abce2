// Reader for the compound file container of .xls workbooks: header, FAT with
// DIFAT, mini FAT and mini stream, directory. Every chain is checked against
// the file's size, so a damaged file gives an error, never a hang.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reader::detail {

class CompoundFile {
public:
    bool open(const uint8_t* data, size_t size, std::string& error);
    // A stream directly below the root, name compared without case; -1 when absent.
    int find_root_stream(std::string_view name) const;
    // The stream's bytes: in place when its sectors follow each other in the
    // file, else copied into storage.
    bool read_stream(int entry, std::vector<uint8_t>& storage, const uint8_t*& data, size_t& size, std::string& error);

private:
    struct Entry {
        std::u16string name;
        uint8_t type = 0;  // 1 storage, 2 stream, 5 root
        uint32_t left = 0, right = 0, child = 0, start = 0;
        uint64_t size = 0;
    };
    bool follow(const std::vector<uint32_t>& table, uint32_t start, size_t count_limit, size_t count,
                std::vector<uint32_t>& sectors, std::string& error, const char* what) const;
    bool read_sectors(const std::vector<uint32_t>& sectors, uint64_t size, std::vector<uint8_t>& out,
                      std::string& error) const;
    bool load_mini_stream(std::string& error);

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    uint32_t sector_size_ = 512;
    uint32_t sector_count_ = 0;  // sectors the file holds, the last one maybe partial
    uint32_t mini_cutoff_ = 4096;
    uint32_t first_mini_fat_ = 0, mini_fat_count_ = 0;
    std::vector<uint32_t> fat_;
    std::vector<uint32_t> mini_fat_;
    std::vector<uint8_t> mini_stream_;
    bool mini_loaded_ = false;
    std::vector<Entry> entries_;
};

}  // namespace reader::detail
