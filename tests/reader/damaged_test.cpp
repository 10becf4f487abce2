// Damaged files: each must give an error or a valid result, never a crash or hang.
#include "reader_test_util.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>

using namespace reader_test;

namespace {

// Reads four bytes at position at as a little-endian value, lowest first: bytes 01 02 00 00 give
// 0x201, which is 513. The caller must keep at+3 inside d.
uint32_t get32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}
// Writes v as four little-endian bytes, lowest first, over positions at to at+3. Those positions
// must already exist, because the vector is not grown.
void put32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + size_t(i)] = uint8_t(v >> (8 * i));
}
// Two-byte counterpart of put32, used for the 16-bit header fields that the sector-size patches
// change.
void put16(std::vector<uint8_t>& d, size_t at, uint16_t v) {
    d[at] = uint8_t(v);
    d[at + 1] = uint8_t(v >> 8);
}

// Positions inside a compound file with 512-byte sectors whose first FAT
// sector covers what is patched.
size_t fat_entry(const std::vector<uint8_t>& d, uint32_t sector) { return (get32(d, 0x4C) + 1) * 512 + 4 * sector; }
// As in fat_entry, the header takes the first 512 bytes, so sector n begins at (n+1)*512. For
// example, a start sector of 2 read at 0x3C and entry 5 give 3*512 + 20 = 1556. Only entries in
// that one sector can be reached.
size_t mini_fat_entry(const std::vector<uint8_t>& d, uint32_t sector) {
    return (get32(d, 0x3C) + 1) * 512 + 4 * sector;
}
// Searches only the four 128-byte entries of the first directory sector. A name matches when the
// length field at 0x40 equals 2*(n+1), which is the UTF-16 name with its terminator, and when each
// character is the ASCII byte followed by a zero byte. For "Workbook" that length is 18.
size_t dir_entry(const std::vector<uint8_t>& d, const char* name) {
    size_t dir = (get32(d, 0x30) + 1) * 512;
    size_t n = std::strlen(name);
    for (size_t e = dir; e + 128 <= dir + 512; e += 128) {
        bool same = d[e + 0x40] == 2 * (n + 1);
        for (size_t i = 0; i < n && same; ++i) same = d[e + 2 * i] == uint8_t(name[i]) && d[e + 2 * i + 1] == 0;
        if (same) return e;
    }
    // Returns the sector's start so the caller's patch still lands inside the file, while the test
    // is already marked failed.
    ADD_FAILURE() << "no directory entry " << name;
    return dir;
}

// Where bytes first occur in the file.
size_t find_bytes(const std::vector<uint8_t>& d, const char* bytes) {
    size_t n = std::strlen(bytes);
    // The predicate casts each pattern char to uint8_t, so bytes of 0x80 and above match even
    // where char is signed.
    auto at = std::search(d.begin(), d.end(), bytes, bytes + n,
                          [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
    EXPECT_NE(at, d.end()) << "bytes not found";
    return size_t(at - d.begin());  // the end when not found: the patch then lands on the last bytes
}

// The central directory entry of a zip part, which the reader takes the sizes from.
size_t central_entry(const std::vector<uint8_t>& d, const char* name) {
    size_t n = std::strlen(name);
    // Searches for the last occurrence because the same name also appears earlier, in the entry's
    // local header. The fixed part of a central header is 46 bytes and the name follows it, so the
    // header starts 46 bytes before the name, and the signature comparison confirms this.
    auto at = std::find_end(d.begin(), d.end(), name, name + n,
                            [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
    EXPECT_TRUE(at != d.end() && at - d.begin() >= 46 && get32(d, size_t(at - d.begin()) - 46) == 0x02014B50)
        << "no central directory entry " << name;
    // Returns 0 when the name is missing so the caller still writes inside the file; the failed
    // expectation has already marked the test.
    return at == d.end() || at - d.begin() < 46 ? 0 : size_t(at - d.begin()) - 46;
}

// Adds delta to a 32-bit field of sheet1.xml's central directory entry.
void shift_sheet1_field(std::vector<uint8_t>& d, size_t field, int delta) {
    // Offsets within the central header, as the zip format lays it out: 16 is the CRC-32, 20 the
    // compressed size and 24 the uncompressed size.
    size_t at = central_entry(d, "xl/worksheets/sheet1.xml") + field;
    // The addition wraps modulo 2^32, so a delta of -1 turns a size of 1000 into 999 and a size of
    // 0 into 0xFFFFFFFF.
    put32(d, at, uint32_t(get32(d, at) + uint32_t(delta)));
}

// Opens the bytes; a workbook must then answer for every cell of its used
// area. The error, or what an opened workbook says it left out.
std::string check(const std::vector<uint8_t>& data) {
    // Gives back either the open error or the skipped notes, each followed by a newline. An empty
    // result therefore means the workbook opened with nothing left out, and GivesClearError
    // searches this text for its fragment.
    std::string error;
    auto book = reader::open_workbook_memory(data.data(), data.size(), error);
    if (!book) {
        // A null workbook with an empty message counts as a failure, since every refusal must
        // explain itself.
        EXPECT_FALSE(error.empty());
        return error;
    }
    EXPECT_TRUE(error.empty()) << error;
    for (size_t i = 0; i < book->sheet_count(); ++i) {
        const reader::Sheet& s = book->sheet(i);
        EXPECT_TRUE(valid_utf8(s.name()));
        if (s.empty()) continue;
        EXPECT_LE(s.first_row(), s.last_row());
        EXPECT_LE(s.first_col(), s.last_col());
        // Computed in long long because rows times columns can exceed int: 1048576 rows by 16384
        // columns is about 1.7e10.
        long long area = (long long)(s.last_row() - s.first_row() + 1) * (s.last_col() - s.first_col() + 1);
        // With a step of 97, an area of 65536 rows reads about 676 of them. Every column of each
        // sampled row is still read.
        int step = area > 4000000 ? 97 : 1;  // a damaged position can widen the area a lot
        for (int r = s.first_row(); r <= s.last_row(); r += step)
            for (int c = s.first_col(); c <= s.last_col(); ++c) {
                // Every read must return, even at positions the damage invented; only string cells
                // carry text to check.
                reader::Cell cell = s.cell(r, c);
                if (cell.type == reader::CellType::String) {
                    EXPECT_TRUE(valid_utf8(cell.text));
                }
            }
    }
    std::string skipped;
    for (const std::string& s : book->skipped()) {
        EXPECT_TRUE(valid_utf8(s));
        skipped += s + "\n";
    }
    return skipped;
}

// One damage case. name labels the test, file is the fixture that is loaded, apply edits the
// loaded bytes in place, and error is the fragment the resulting message must contain.
struct Patch {
    const char* name;
    const char* file;
    void (*apply)(std::vector<uint8_t>&);
    const char* error;  // part of the message
};

// The .xls cases write compound-file header fields or directory and FAT entries found through the
// helpers above. The .xlsx cases edit the zip's 22-byte end record or sheet1.xml's central entry.
const Patch kPatches[] = {
    {"sector size out of range", "same.xls", [](auto& d) { put16(d, 0x1E, 20); }, "sector size"},
    {"mini sector size out of range", "same.xls", [](auto& d) { put16(d, 0x20, 12); }, "mini sector size"},
    {"FAT sector count beyond file", "same.xls", [](auto& d) { put32(d, 0x2C, 0x10000000); },
     "more sectors than the file"},
    {"FAT sector past end", "same.xls", [](auto& d) { put32(d, 0x4C, 0x00FFFFFF); }, "past the end"},
    {"directory start past end", "same.xls", [](auto& d) { put32(d, 0x30, 0x00FFFFFF); }, "past the end"},
    {"directory chain loops", "same.xls", [](auto& d) { put32(d, fat_entry(d, get32(d, 0x30)), get32(d, 0x30)); },
     "loops"},
    {"workbook chain loops", "same.xls",
     [](auto& d) {
         // s is the Workbook stream's first sector, taken from its directory entry.
         uint32_t s = get32(d, dir_entry(d, "Workbook") + 0x74);
         // Points the FAT entry of sector s+1 back at s, so a chain that reaches s+1 runs in a
         // circle.
         put32(d, fat_entry(d, s + 1), s);
     },
     "loops"},
    {"workbook chain ends early", "same.xls",
     [](auto& d) { put32(d, fat_entry(d, get32(d, dir_entry(d, "Workbook") + 0x74)), 0xFFFFFFFE); }, "ends early"},
    {"workbook stream longer than file", "same.xls",
     [](auto& d) { put32(d, dir_entry(d, "Workbook") + 0x78, 0x7FFFFFFF); }, "larger than the file"},
    {"mini stream chain loops", "crafted.xls",
     [](auto& d) {
         uint32_t s = get32(d, dir_entry(d, "Workbook") + 0x74);
         // The same in the mini FAT: entry s+2 sends the chain back to the stream's first mini
         // sector.
         put32(d, mini_fat_entry(d, s + 2), s);
     },
     "loops"},
    {"stream longer than mini stream", "crafted.xls", [](auto& d) { put32(d, dir_entry(d, "Workbook") + 0x78, 4000); },
     "larger than the mini stream"},
    {"BIFF5 text longer than its record", "biff5_gbk.xls",
     [](auto& d) { d[find_bytes(d, "\xD6\xD0\xCE\xC4\xD7\xD6\xB7\xFB") - 2] = 0xFF; },  // 中文字符 in GBK
     "LABEL"},
    {"BIFF5 sheet name past its record", "biff5_sjis.xls",
     [](auto& d) { d[find_bytes(d, "\x83\x56\x81\x5B\x83\x67") - 1] = 0xFF; },  // シート in Shift-JIS
     "BOUNDSHEET"},
    {"header only", "same.xls", [](auto& d) { d.resize(512); }, "truncated"},
    {"half a header", "same.xls", [](auto& d) { d.resize(300); }, "truncated"},
    {"zip directory outside file", "same.xlsx", [](auto& d) { put32(d, d.size() - 22 + 16, 0x7FFFFFFF); },
     "outside the file"},
    {"zip without end record", "same.xlsx", [](auto& d) { d.resize(d.size() - 22); }, "no central directory"},
    {"zip entry data flipped", "same.xlsx",
     [](auto& d) {
         const char name[] = "xl/worksheets/sheet1.xml";  // its local header comes first
         // Finds the first occurrence, which is in the local header. sizeof name counts the
         // terminator, so the changed byte lies 41 bytes past the name's end. XOR with 0x55
         // changes that byte whatever its value.
         auto at = std::search(d.begin(), d.end(), name, name + sizeof name - 1);
         at[sizeof name + 40] ^= 0x55;
     },
     "sheet1.xml"},
    // The inflated size must match the declared one to the byte, and a stream
    // must end within its packed bytes.
    {"zip entry one byte past its declared size", "same.xlsx", [](auto& d) { shift_sheet1_field(d, 24, -1); },
     "beyond its declared size"},
    {"zip entry one byte short of its declared size", "same.xlsx", [](auto& d) { shift_sheet1_field(d, 24, 1); },
     "shorter than its declared size"},
    {"zip entry stream cut by one byte", "same.xlsx", [](auto& d) { shift_sheet1_field(d, 20, -1); },
     "compressed data truncated"},
    {"zip entry checksum wrong", "same.xlsx", [](auto& d) { shift_sheet1_field(d, 16, 1); }, "checksum mismatch"},
};

// The hook gtest uses to print a parameter, so a failure shows the case name instead of the
// struct's raw bytes.
void PrintTo(const Patch& p, std::ostream* os) { *os << p.name; }

class Patched : public testing::TestWithParam<Patch> {};

TEST_P(Patched, GivesClearError) {
    std::vector<uint8_t> data = load(GetParam().file);
    // The patches write at fixed offsets in the first sectors or in the last 22 bytes; a fixture
    // over 1024 bytes keeps those writes inside the vector.
    ASSERT_GT(data.size(), 1024u);
    GetParam().apply(data);
    std::string error = check(data);
    // Either a refusal or a skipped note may carry the fragment, since check returns whichever one
    // there is.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << GetParam().name << ": " << error;
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// For example, "sector size out of range" becomes sector_size_out_of_range.
INSTANTIATE_TEST_SUITE_P(Damage, Patched, testing::ValuesIn(kPatches), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// One damaged sheet part of several: that sheet is left out, the others read.
TEST(Damage, OneSheetPartOfSeveral) {
    for (const Patch& p : kPatches) {
        // Keeps only the same.xlsx cases whose name starts with "zip entry"; strstr returning
        // p.name itself means a match at the start. Each of these damages sheet1.xml alone.
        if (std::strcmp(p.file, "same.xlsx") != 0 || std::strstr(p.name, "zip entry") != p.name) continue;
        std::vector<uint8_t> data = load(p.file);
        p.apply(data);
        std::string error;
        auto book = reader::open_workbook_memory(data.data(), data.size(), error);
        ASSERT_TRUE(book) << p.name << ": " << error;
        // The workbook must still open, with exactly one note that names the sheet "Types" read
        // from that part.
        ASSERT_EQ(book->skipped().size(), 1u) << p.name;
        // rfind from position 0 can only match at the start, so this is a starts-with check on the
        // note.
        EXPECT_EQ(book->skipped()[0].rfind("sheet \"Types\": zip entry xl/worksheets/sheet1.xml: ", 0), 0u)
            << book->skipped()[0];
        EXPECT_TRUE(book->sheet(0).empty()) << p.name;
        EXPECT_EQ(describe(book->sheet(1).cell(0, 0)), "S:hidden") << p.name;
    }
}

// Cut and flipped copies of good files, with a fixed seed.
class Mutated : public testing::TestWithParam<const char*> {};

TEST_P(Mutated, CutsAndFlips) {
    const std::vector<uint8_t> good = load(GetParam());
    ASSERT_FALSE(good.empty());
    EXPECT_EQ(check(good), "");
    // Reads 201 prefixes, from empty up to the whole file, each size*i/200 long; a 10000-byte file
    // is cut in 50-byte steps. Only check's own expectations judge the results.
    for (size_t i = 0; i <= 200; ++i) check(std::vector<uint8_t>(good.begin(), good.begin() + good.size() * i / 200));
    // A fixed seed makes the same 400 damaged copies on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int i = 0; i < 400; ++i) {
        std::vector<uint8_t> bad = good;
        // Changes 1 to 8 bytes per copy: about a third are set to 0xFF and the rest to a random
        // byte. bad.size() is never zero here, because good was asserted non-empty.
        int flips = 1 + int(random() % 8);
        for (int k = 0; k < flips; ++k) {
            size_t at = random() % bad.size();
            bad[at] = random() % 3 == 0 ? uint8_t(0xFF) : uint8_t(random());
        }
        check(bad);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Mutated,
                         testing::Values("same.xls", "crafted.xls", "edges.xls", "biff5_gbk.xls", "biff5_sjis.xls",
                                         "same.xlsx", "crafted.xlsx", "crafted_stored.xlsx", "chart.xlsx"),
                         [](const auto& info) {
                             // '.' is not allowed in a test name, so "same.xls" becomes same_xls.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

}  // namespace
