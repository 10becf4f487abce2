// Reading well-formed workbooks and rejecting unsupported or broken ones.
#include "grow_buffer.h"
#include "reader_test_util.h"
#include "text.h"

#include <chrono>
#include <cstdlib>
#include <future>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <cstring>

using reader::CellType;
using reader::Format;
using reader::SheetKind;
using reader::Visibility;
using namespace reader_test;

namespace {

// Opens a fixture by path and records a failure, naming the file and the error, when opening
// fails; a successful open must leave error empty. It still returns null on failure, so callers
// assert on the result before using it.
std::unique_ptr<reader::Workbook> open_fixture(const std::string& name) {
    std::string error;
    auto book = reader::open_workbook(fixture(name), error);
    EXPECT_TRUE(book) << name << ": " << error;
    EXPECT_TRUE(!book || error.empty());
    return book;
}

// A format as a text: "#14" for a built-in index, else the workbook's code.
std::string format_of(const reader::Workbook& book, const reader::Cell& c) {
    // A cell whose format has no code in the workbook is shown by index: format 14 with an empty
    // code gives "#14", while 164 with the code "yyyy-mm-dd" gives that code.
    std::string_view code = book.format_code(c.format);
    return code.empty() ? "#" + std::to_string(c.format) : std::string(code);
}

// One expected cell, with zero-based row and column.
struct Expect {
    int row, col;
    std::string value;  // as describe() gives it
    int format = -1;    // checked when not -1
    // Compared for every listed cell, so a cell listed without it must not be reported as a
    // formula.
    bool formula = false;
};

// Checks every listed cell even after one fails, and names the sheet and position with each
// mismatch.
void expect_cells(const reader::Sheet& sheet, const std::vector<Expect>& cells) {
    for (const Expect& e : cells) {
        reader::Cell c = sheet.cell(e.row, e.col);
        EXPECT_EQ(describe(c), e.value) << sheet.name() << " " << e.row << "," << e.col;
        if (e.format >= 0) {
            EXPECT_EQ(c.format, e.format) << sheet.name() << " " << e.row << "," << e.col;
        }
        EXPECT_EQ(c.formula, e.formula) << sheet.name() << " " << e.row << "," << e.col;
    }
}

// Bounds are inclusive and zero-based: 0, 4, 0, 5 means rows 0 to 4 and columns 0 to 5.
void expect_area(const reader::Sheet& sheet, int r0, int r1, int c0, int c1) {
    EXPECT_FALSE(sheet.empty()) << sheet.name();
    EXPECT_EQ(sheet.first_row(), r0) << sheet.name();
    EXPECT_EQ(sheet.last_row(), r1) << sheet.name();
    EXPECT_EQ(sheet.first_col(), c0) << sheet.name();
    EXPECT_EQ(sheet.last_col(), c1) << sheet.name();
}

TEST(SniffFormat, ByContentNotName) {
    // Sizes are given explicitly because several byte strings contain zero bytes, where strlen
    // would stop.
    const struct {
        const char* bytes;
        size_t size;
        Format format;
    } cases[] = {
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest", 12, Format::Xls},
        {"PK\3\4rest", 8, Format::Xlsx},
        {"PK\5\6", 4, Format::NotWorkbook},
        {"\x09\x04\x06\x00", 4, Format::Xls},  // an Excel 4.0 BOF
        {"\x09\x08\x06\x00", 4, Format::NotWorkbook},
        {"\xD0\xCF\x11\xE0", 4, Format::NotWorkbook},
        {"name,value\n", 11, Format::NotWorkbook},
        {"", 0, Format::NotWorkbook},
    };
    // The 8-byte compound signature or a zip local header qualifies. The signature's first four
    // bytes alone, a bare zip end record, CSV text and empty input do not.
    for (const auto& c : cases) EXPECT_EQ(reader::sniff_format(c.bytes, c.size), c.format) << c.bytes;
}

// same.xls (xlwt) and same.xlsx (openpyxl) hold one workbook.
class SameWorkbook : public testing::TestWithParam<const char*> {};

TEST_P(SameWorkbook, SheetsInOrderWithKindAndVisibility) {
    auto book = open_fixture(GetParam());
    ASSERT_TRUE(book);
    // The expected format follows the fixture's extension, while the reader decides from the bytes
    // alone.
    EXPECT_EQ(book->format(), std::strstr(GetParam(), ".xlsx") ? Format::Xlsx : Format::Xls);
    EXPECT_FALSE(book->date1904());
    const struct {
        const char* name;
        Visibility visibility;
    } sheets[] = {{"Types", Visibility::Visible},         {"Hidden", Visibility::Hidden},
                  {"VeryHidden", Visibility::VeryHidden}, {"Offset", Visibility::Visible},
                  {"Empty", Visibility::Visible},         {u8"中文表名", Visibility::Visible},
                  {"Long", Visibility::Visible}};
    // Sheets come back in workbook order, with hidden and very hidden ones included.
    ASSERT_EQ(book->sheet_count(), std::size(sheets));
    for (size_t i = 0; i < std::size(sheets); ++i) {
        EXPECT_EQ(book->sheet(i).name(), sheets[i].name);
        EXPECT_EQ(book->sheet(i).kind(), SheetKind::Worksheet);
        EXPECT_EQ(book->sheet(i).visibility(), sheets[i].visibility) << sheets[i].name;
    }
}

TEST_P(SameWorkbook, EveryCellType) {
    auto book = open_fixture(GetParam());
    ASSERT_TRUE(book);
    const reader::Sheet& types = *find_sheet(*book, "Types");
    // The used area is rows 0 to 4 and columns 0 to 5, so row 5 and the negative or 1<<30
    // positions below lie outside it and must read as empty instead of failing.
    expect_area(types, 0, 4, 0, 5);
    expect_cells(types, {
                            {0, 0, "N:3.5", 0},
                            {0, 1, "N:42"},
                            {0, 2, "N:-7"},
                            {0, 3, "N:0.1"},
                            {0, 4, "N:1e+300"},
                            {0, 5, "N:12345678.9"},
                            {1, 0, "S:hello"},
                            {1, 1, u8"S:中文测试"},
                            {1, 2, u8"S:Ünïcödé ×"},
                            {1, 3, "S:line1\nline2"},
                            {2, 0, "B:1"},
                            {2, 1, "B:0"},
                            {3, 0, "E:7"},
                            {3, 1, "E:42"},
                            {4, 0, "N:44539"},
                            {4, 1, "N:44539", 14},
                            {4, 2, ""},
                            {4, 3, ""},
                            {5, 0, ""},
                            {-1, 0, ""},
                            {0, -1, ""},
                            {1 << 30, 1 << 30, ""},
                        });
    // Cell (4,0) names no built-in index of its own here, so format_of gives the workbook's code.
    // Blank cell (4,2) must carry the same code.
    EXPECT_EQ(format_of(*book, types.cell(4, 0)), "yyyy-mm-dd");
    EXPECT_EQ(format_of(*book, types.cell(4, 2)), "yyyy-mm-dd");  // blank cell with a format
}

TEST_P(SameWorkbook, UsedAreaFromCellsPresent) {
    auto book = open_fixture(GetParam());
    ASSERT_TRUE(book);
    const reader::Sheet& offset = *find_sheet(*book, "Offset");
    // The used area comes from the cells present, rows 4 to 8 and columns 2 to 5, not from the
    // origin. Empty positions inside it, and just outside it, read as empty.
    expect_area(offset, 4, 8, 2, 5);
    expect_cells(offset, {{4, 2, "N:42"}, {8, 5, "N:85"}, {6, 3, ""}, {6, 4, "N:64"}, {3, 2, ""}, {4, 1, ""}});
    const reader::Sheet& empty = *find_sheet(*book, "Empty");
    EXPECT_TRUE(empty.empty());
    // An empty sheet reports 0 for its last row and last column, and reading any cell gives an
    // empty description.
    EXPECT_EQ(empty.last_row(), 0);
    EXPECT_EQ(empty.last_col(), 0);
    EXPECT_EQ(describe(empty.cell(0, 0)), "");
}

TEST_P(SameWorkbook, LongAndChineseTexts) {
    auto book = open_fixture(GetParam());
    ASSERT_TRUE(book);
    std::string chinese, mixed;
    // 3000 repetitions give 6000 characters, which is 18000 UTF-8 bytes. The mixed text is 6000
    // characters of one, two and three bytes each.
    for (int i = 0; i < 3000; ++i) chinese += u8"中文";
    for (int i = 0; i < 2000; ++i) mixed += u8"aé中";
    const reader::Sheet& sheet = *find_sheet(*book, "Long");
    // Rows 3 to 2002 reach down to row 2002 through column 1, which holds "s3" at the top and
    // "s2002" at the bottom.
    expect_area(sheet, 0, 2002, 0, 1);
    expect_cells(sheet, {{0, 0, "S:" + std::string(10000, 'x') + "END"},
                         {1, 0, "S:" + chinese},
                         {2, 0, "S:" + mixed},
                         {3, 1, "S:s3"},
                         {2002, 1, "S:s2002"}});
    expect_cells(*find_sheet(*book, u8"中文表名"), {{0, 0, u8"S:表格内容"}});
}

INSTANTIATE_TEST_SUITE_P(Formats, SameWorkbook, testing::Values("same.xls", "same.xlsx"));

// Every cell's description and format text must agree between the two files. ASSERT stops at the
// first mismatch instead of reporting the rest of the sheet.
TEST(SameWorkbook, XlsAndXlsxAgreeOnEveryCell) {
    auto xls = open_fixture("same.xls");
    auto xlsx = open_fixture("same.xlsx");
    ASSERT_TRUE(xls && xlsx);
    ASSERT_EQ(xls->sheet_count(), xlsx->sheet_count());
    for (size_t i = 0; i < xls->sheet_count(); ++i) {
        const reader::Sheet &a = xls->sheet(i), &b = xlsx->sheet(i);
        ASSERT_EQ(a.empty(), b.empty()) << a.name();
        ASSERT_EQ(a.first_row(), b.first_row()) << a.name();
        ASSERT_EQ(a.last_row(), b.last_row()) << a.name();
        ASSERT_EQ(a.first_col(), b.first_col()) << a.name();
        ASSERT_EQ(a.last_col(), b.last_col()) << a.name();
        for (int r = a.first_row(); r <= a.last_row(); ++r)
            for (int c = a.first_col(); c <= a.last_col(); ++c) {
                ASSERT_EQ(describe(a.cell(r, c)), describe(b.cell(r, c))) << a.name() << " " << r << "," << c;
                ASSERT_EQ(format_of(*xls, a.cell(r, c)), format_of(*xlsx, b.cell(r, c)))
                    << a.name() << " " << r << "," << c;
            }
    }
}

// Every cell of every sheet, as text.
std::vector<std::string> dump(const reader::Workbook& book) {
    // Lists each sheet's name followed by every cell of its used area, row by row; an empty sheet
    // adds only its name.
    std::vector<std::string> out;
    for (size_t i = 0; i < book.sheet_count(); ++i) {
        const reader::Sheet& sheet = book.sheet(i);
        out.push_back(sheet.name());
        if (!sheet.empty())
            for (int r = sheet.first_row(); r <= sheet.last_row(); ++r)
                for (int c = sheet.first_col(); c <= sheet.last_col(); ++c) out.push_back(describe(sheet.cell(r, c)));
    }
    return out;
}

// Memory of closed workbooks is reused: a workbook still open keeps its texts,
// and one read into reused memory holds nothing of the one before.
TEST(ReusedMemory, WorkbooksStayApart) {
    for (const char* name : {"same.xls", "same.xlsx"}) {
        auto kept = open_fixture(name);
        ASSERT_TRUE(kept);
        const std::vector<std::string> first = dump(*kept);
        // Ends with the kept file's own name, so a second copy of it is open beside kept while
        // that loop runs.
        for (const char* other : {"same.xlsx", "biff5_gbk.xls", "same.xls", name}) {
            auto book = open_fixture(other);
            ASSERT_TRUE(book) << other;
            auto again = open_fixture(other);  // two open at once share nothing
            ASSERT_TRUE(again) << other;
            EXPECT_EQ(dump(*book), dump(*again)) << other;
        }
        // Opening and closing the other workbooks must not have changed what kept holds.
        EXPECT_EQ(dump(*kept), first) << name;
        // Closing kept frees its memory for the reread to reuse; the reread must still give the
        // same dump.
        kept.reset();
        auto reread = open_fixture(name);
        ASSERT_TRUE(reread);
        EXPECT_EQ(dump(*reread), first) << name;
        std::vector<uint8_t> bytes = load(name);
        std::string error;
        // Reading the same bytes from a buffer must give the same dump as reading from the path.
        auto from_memory = reader::open_workbook_memory(bytes.data(), bytes.size(), error);
        ASSERT_TRUE(from_memory) << error;
        EXPECT_EQ(dump(*from_memory), first) << name;
    }
}

// The file and inflate buffers are kept this way: a second reader at the same
// time must get memory of its own, and a very large one is not kept.
TEST(ReusedMemory, KeptObjectHasOneHolderAtATime) {
    struct Box {
        // Box reports its size as its capacity, so the test decides which object Kept<Box, 100>
        // treats as larger and whether it passes the limit of 100.
        size_t capacity() const { return size; }
        size_t size = 0;
    };
    using KeptBox = reader::detail::Kept<Box, 100>;
    Box* larger = nullptr;
    {
        KeptBox first;
        first->size = 10;
        larger = &*first;
        // Created while first is still alive, so it must get a different object.
        KeptBox second;
        EXPECT_NE(&*second, larger);
        // When both go out of scope, the one of capacity 10 is kept over the one of capacity 5.
        second->size = 5;
    }
    {
        KeptBox again;
        EXPECT_EQ(&*again, larger);  // the larger of the two was kept
        // 101 is over the limit of 100, so this object is dropped when again goes out of scope.
        again->size = 101;
    }
    KeptBox after;
    // Nothing was kept, so after starts with a fresh Box of size 0.
    EXPECT_EQ(after->size, 0u);  // the one over the limit was not
}

// Growing in steps, then past the space a buffer holds for growing in place:
// every byte up to capacity() is usable each time.
TEST(ReusedMemory, GrowBufferGivesUsableRoom) {
    reader::detail::GrowBuffer buffer;
    // Grows to 4 KiB, to just past 1 MiB, to 3 MiB and to 300 MiB, then asks for 2 MiB, less than
    // it already holds, and finally for one byte past 300 MiB.
    for (size_t size : {size_t(1), size_t(4096), (size_t(1) << 20) + 1, size_t(3) << 20, size_t(300) << 20,
                        size_t(2) << 20, (size_t(300) << 20) + 1}) {
        SCOPED_TRACE(size);
        uint8_t* bytes = buffer.room(size);
        ASSERT_NE(bytes, nullptr);
        ASSERT_GE(buffer.capacity(), size);
        bytes[0] = 1;
        // Writing the first byte and the last byte of capacity() shows the whole reported room can
        // be used.
        bytes[buffer.capacity() - 1] = 2;
        EXPECT_EQ(buffer.room(size), bytes);  // no growth while it fits
    }
}

TEST(Xls, SheetEdges) {
    auto book = open_fixture("edges.xls");
    ASSERT_TRUE(book);
    const reader::Sheet& s = book->sheet(0);
    // 65535 and 255 are the last row and column an .xls sheet can hold. Each corner reads back its
    // own position as text, and the cells next to the corners stay empty.
    expect_area(s, 0, 65535, 0, 255);
    expect_cells(s, {{0, 0, "S:0,0"},
                     {0, 255, "S:0,255"},
                     {65535, 0, "S:65535,0"},
                     {65535, 255, "S:65535,255"},
                     {1, 1, ""},
                     {65535, 254, ""}});
}

// Records xlwt never writes, in a workbook small enough for the mini stream.
TEST(Xls, HandWrittenRecords) {
    auto book = open_fixture("crafted.xls");
    ASSERT_TRUE(book);
    // Unlike same.xls, this fixture uses the 1904 date system.
    EXPECT_TRUE(book->date1904());
    ASSERT_EQ(book->sheet_count(), 3u);
    EXPECT_EQ(book->sheet(1).name(), "Chart");
    EXPECT_EQ(book->sheet(1).kind(), SheetKind::Chart);
    EXPECT_EQ(book->sheet(1).visibility(), Visibility::Hidden);
    // The chart sheet keeps its name, kind and hidden state but holds no cells.
    EXPECT_TRUE(book->sheet(1).empty());
    EXPECT_EQ(book->sheet(2).kind(), SheetKind::Macro);
    expect_cells(book->sheet(2), {{0, 0, "N:7"}});

    const reader::Sheet& s = book->sheet(0);
    expect_area(s, 0, 5, 0, 5);  // not the DIMENSION record's, nor the embedded chart's cell
    expect_cells(s, {
                        // shared strings: plain, continued with a switch to UTF-16, rich with phonetic data
                        {0, 0, "S:hello"},
                        {0, 1, u8"S:abcd中文字符ef"},
                        {0, 2, "S:rich"},
                        {0, 3, "S:tail"},
                        // MULRK with its own formats, in each of the four RK forms; MULBLANK
                        {1, 0, "N:-5", 14},
                        {1, 1, "N:1.23", 164},
                        {1, 2, "N:0.5", 0},
                        {1, 3, "N:0.01", 0},
                        {1, 4, "", 164},
                        {1, 5, "", 0},
                        // formulas typed by their cached results
                        {2, 0, "N:2.25", -1, true},
                        {2, 1, u8"S:计算结果", -1, true},
                        {2, 2, "B:1", -1, true},
                        {2, 3, "E:7", -1, true},
                        {2, 4, "S:", -1, true},
                        {3, 0, u8"S:label é"},
                        {3, 1, u8"S:rich 中"},
                        {3, 2, "B:1"},
                        {3, 3, "E:42"},
                        {3, 4, "", 14},
                        // written out of order, and the position written twice keeps the last value
                        {4, 0, "N:2"},
                        {5, 0, "N:3"},
                    });
}

TEST(Xls, DifatAndLyingStringCount) {
    // Both fixtures must open and read the same two strings in row 0.
    for (const char* name : {"difat.xls", "sst_count_lies.xls"}) {
        auto book = open_fixture(name);
        ASSERT_TRUE(book);
        expect_cells(book->sheet(0), {{0, 0, "S:one"}, {0, 1, "S:two"}});
    }
}

// BIFF8 texts straight from their bytes: ASCII goes several characters at a
// time, so what breaks a run (a pair across the step, a lone half) matters.
TEST(Xls, TextConversions) {
    const struct {
        std::u16string in;
        const char* utf8;
    } wide[] = {
        {u"abcdefgh\u4E2D", u8"abcdefgh\u4E2D"},
        {u"abc\U0001F600de", u8"abc\U0001F600de"},  // the pair straddles the first four units
        {u"abc\u00E9defg", u8"abc\u00E9defg"},      // past ASCII, its high byte still 0
        {u"abcd\xD800", u8"abcd\uFFFD"},
        {u"\xDC00"
         u"abcd",
         u8"\uFFFDabcd"},
        {u"\xD800xyz", u8"\uFFFDxyz"},
        {u"", ""},
    };
    // Each UTF-16 unit becomes two little-endian bytes. A lone high or low surrogate comes out as
    // U+FFFD, and the text around it is kept.
    for (const auto& t : wide) {
        std::vector<uint8_t> bytes;
        for (char16_t u : t.in) {
            bytes.push_back(uint8_t(u));
            bytes.push_back(uint8_t(u >> 8));
        }
        // A unit becomes at most three UTF-8 bytes, and a surrogate pair of two units becomes
        // four, so three bytes per unit always suffice. The string is then cut to the length
        // returned.
        std::string out(3 * t.in.size(), '\0');
        out.resize(reader::detail::put_utf16le(&out[0], bytes.data(), t.in.size()));
        EXPECT_EQ(out, t.utf8);
    }
    const struct {
        const char* in;
        const char* utf8;
    } narrow[] = {
        {"abcdefgh\xE9ijklmnop\xFF", u8"abcdefgh\u00E9ijklmnop\u00FF"},
        {"\xC0"
         "abcdefghij",
         u8"\u00C0abcdefghij"},
    };
    for (const auto& t : narrow) {
        size_t n = std::strlen(t.in);
        // A Latin-1 byte below 0x80 gives one UTF-8 byte and any other byte gives two, so twice
        // the length suffices.
        std::string out(2 * n, '\0');
        out.resize(reader::detail::put_latin1(&out[0], reinterpret_cast<const uint8_t*>(t.in), n));
        EXPECT_EQ(out, t.utf8);
    }
}

// The quick forms of short texts take only what they convert right; what
// they take reads as the general functions read it.
TEST(Xls, ShortTextQuickForms) {
    using reader::detail::kNoQuickForm;
    const struct {
        std::u16string in;
        bool taken;
    } wide[] = {
        {u"中", true},
        {u"中文字符中文字符", true},  // 8 units
        {u"中文字符中文字符中", false},
        {u"ࠀ퟿￿", true},  // the edges of the three-byte range
        {u"中߿", false},
        {u"中a", false},
        {u"中Ø00Ü00", false},
        {u"", true},
    };
    // Going by the cases, up to 8 units that all lie in the three-byte range are taken. A ninth
    // unit, a two-byte character or an ASCII character among them is refused.
    for (const auto& t : wide) {
        uint8_t bytes[16] = {};  // 16 readable bytes, whatever the length
        for (size_t i = 0; i < t.in.size() && i < 8; ++i) {
            bytes[2 * i] = uint8_t(t.in[i]);
            bytes[2 * i + 1] = uint8_t(t.in[i] >> 8);
        }
        std::vector<uint8_t> all;
        for (char16_t u : t.in) all.insert(all.end(), {uint8_t(u), uint8_t(u >> 8)});
        char quick[64], general[64];
        // Inputs of up to 8 units are read from the zero-padded array, and longer ones from their
        // exact vector.
        size_t n = reader::detail::put_short_utf16le(quick, t.in.size() <= 8 ? bytes : all.data(), t.in.size());
        size_t m = reader::detail::put_utf16le(general, all.data(), t.in.size());
#ifdef __SSE2__
        // Which inputs take the quick form is checked only where SSE2 is available. Everywhere, a
        // taken result must equal the general conversion's bytes.
        EXPECT_EQ(n != kNoQuickForm, t.taken) << "case " << (&t - wide);
#endif
        if (n != kNoQuickForm) {
            EXPECT_EQ(std::string(quick, n), std::string(general, m));
        }
    }
    const struct {
        const char* in;
        bool taken;
    } narrow[] = {
        {"a", true},
        {"invoice 9360", true},
        {"abcdefghijklmnop", true},  // 16
        {"abcdefghijklmnopq", false},
        {"caf\xE9", false},
        {"abcdefghijklmno\xFF", false},  // the last of 16
        {"", true},
    };
    // Up to 16 bytes all below 0x80 are taken. A 17th byte, or any byte of 0x80 or above, refuses
    // the quick form. The zeroed 32-byte array keeps a 16-byte read in range.
    for (const auto& t : narrow) {
        size_t count = std::strlen(t.in);
        char bytes[32] = {};
        std::memcpy(bytes, t.in, count);
        char quick[64], general[64];
        size_t n = reader::detail::put_short_latin1(quick, reinterpret_cast<const uint8_t*>(bytes), count);
        size_t m = reader::detail::put_latin1(general, reinterpret_cast<const uint8_t*>(bytes), count);
#ifdef __SSE2__
        EXPECT_EQ(n != kNoQuickForm, t.taken) << t.in;
#endif
        if (n != kNoQuickForm) {
            EXPECT_EQ(std::string(quick, n), std::string(general, m));
        }
    }
}

// Excel 5.0/95 workbooks: texts in the workbook's code page, read as UTF-8.
TEST(Biff5, TextsInTheWorkbooksCodePage) {
    const struct {
        const char* file;
        bool date1904;
        std::vector<std::string> sheets;
        int sheet;  // whose cells follow
        std::vector<Expect> cells;
    } cases[] = {
        {"biff5_gbk.xls",
         false,
         {u8"中文表", "Sheet2"},
         0,
         {{0, 0, u8"S:中文字符"},
          {0, 1, "N:3.5"},
          {0, 2, "B:1"},
          {0, 3, u8"S:mixed é ascii"},
          {1, 0, "E:7"},
          {1, 1, u8"S:计算结果", -1, true},
          {1, 2, "", 164},
          {2, 0, "N:44539", 164},
          {2, 1, "N:44539", 14},
          {2, 2, "N:0.25", 10}}},
        {"biff5_gbk.xls", false, {u8"中文表", "Sheet2"}, 1, {{3, 4, "S:ascii"}, {0, 0, ""}}},
        {"biff5_sjis.xls",
         true,
         {u8"シート"},
         0,
         {{0, 0, u8"S:漢字テキスト"}, {0, 1, u8"S:ｶﾀｶﾅ"}, {1, 0, u8"S:全角ＡＢＣ"}}},
        // Without a CODEPAGE record the texts are code page 1252.
        {"biff5_no_codepage.xls", false, {"Feuille"}, 0, {{0, 0, u8"S:café crème"}, {0, 1, u8"S:€5"}}},
        {"biff5_in_workbook_stream.xls", false, {"Feuille"}, 0, {{0, 0, u8"S:café crème"}}},
        {"biff5_and_biff8.xls", false, {"S"}, 0, {{0, 0, "N:97"}}},
    };
    // biff5_gbk.xls appears twice so that each of its two sheets is checked, one case per sheet.
    for (const auto& c : cases) {
        auto book = open_fixture(c.file);
        ASSERT_TRUE(book) << c.file;
        EXPECT_EQ(book->format(), Format::Xls);
        EXPECT_EQ(book->date1904(), c.date1904) << c.file;
        ASSERT_EQ(book->sheet_count(), c.sheets.size()) << c.file;
        for (size_t i = 0; i < c.sheets.size(); ++i) EXPECT_EQ(book->sheet(i).name(), c.sheets[i]) << c.file;
        expect_cells(book->sheet(size_t(c.sheet)), c.cells);
    }
    auto gbk = open_fixture("biff5_gbk.xls");
    ASSERT_TRUE(gbk);
    // Format 164's code is stored in the code page as well, and must come back as UTF-8 with its
    // quoted Chinese text intact.
    EXPECT_EQ(gbk->format_code(164), u8"yyyy\"年\"m\"月\"d\"日\"");
}

TEST(Xlsx, HandWrittenParts) {
    auto book = open_fixture("crafted.xlsx");
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->date1904());
    ASSERT_EQ(book->sheet_count(), 1u);
    EXPECT_EQ(book->format_code(170), "yyyy/mm/dd");
    const reader::Sheet& s = book->sheet(0);
    // The area reaches column 16383, the last column an .xlsx sheet has, through the cell at row
    // 4.
    expect_area(s, 1, 4, 0, 16383);
    expect_cells(s, {
                        // shared strings: rich runs joined without the phonetic run, escapes undone
                        {1, 1, "S:plain"},
                        {1, 2, "S:rich "},
                        {1, 3, u8"S:a\rb&中"},
                        // a row and cells without "r" follow the previous ones
                        {2, 0, "N:1.5"},
                        {2, 1, u8"S:文本", -1, true},
                        {2, 2, "N:2", -1, true},
                        {2, 3, "B:1"},
                        {2, 4, "E:7", -1, true},
                        {2, 5, "N:44539", 14},
                        {2, 6, "", 170},
                        {2, 7, "N:1.5"},
                        {4, 2, "S:inline"},
                        {4, 3, ""},
                        {4, 16383, "N:-0.25"},
                    });
}

// Elements of an extension list share local names with the workbook's own:
// they must not reset its date system or replace its number formats.
TEST(Xlsx, ExtensionElementsAreNotTheWorkbooks) {
    // The second file writes the same elements with namespace prefixes. Both must keep date1904
    // and format 170's code.
    for (const char* file : {"mac1904.xlsx", "mac1904_prefixed.xlsx"}) {
        SCOPED_TRACE(file);
        auto book = open_fixture(file);
        ASSERT_TRUE(book);
        EXPECT_TRUE(book->date1904());
        EXPECT_EQ(book->format_code(170), "m/d/yyyy h:mm:ss AM/PM");
        expect_cells(book->sheet(0), {{0, 0, "N:41026.479", 170}});
    }
}

TEST(Xlsx, SheetKinds) {
    auto book = open_fixture("chart.xlsx");
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheet_count(), 3u);
    EXPECT_EQ(book->sheet(0).kind(), SheetKind::Worksheet);
    EXPECT_EQ(book->sheet(1).name(), "Chart");
    EXPECT_EQ(book->sheet(1).kind(), SheetKind::Chart);
    EXPECT_TRUE(book->sheet(1).empty());
    // A formula without a cached result (openpyxl writes none) is empty, not a damaged file.
    expect_cells(book->sheet(2), {{1, 1, "S:after"}, {1, 2, "", -1, true}});
    auto macro = open_fixture("macro.xlsx");
    ASSERT_TRUE(macro);
    EXPECT_EQ(macro->sheet(0).kind(), SheetKind::Macro);
}

// Formulas under the record numbers of Excel 3.0 and 4.0 keep their cached results.
TEST(Xls, FormulaUnderOlderRecordNumbers) {
    auto book = open_fixture("formula_record_numbers.xls");
    ASSERT_TRUE(book);
    expect_cells(book->sheet(0), {{0, 0, "N:1.5", -1, true}, {0, 1, "N:-2", -1, true}, {0, 2, "B:1", -1, true}});
}

// Excel 2.x-4.0 files are bare records, built here byte by byte.
std::string le(uint64_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char(v >> (8 * i) & 0xFF);
    return out;
}
// A four-byte header, the type and then the body length, each two bytes little-endian, followed by
// the body. A body longer than 65535 bytes would have its length cut.
std::string rec(uint16_t type, const std::string& body) { return le(type, 2) + le(body.size(), 2) + body; }
std::string dbl(double d) {
    uint64_t bits;
    // The double's IEEE bits, written as eight little-endian bytes.
    std::memcpy(&bits, &d, 8);
    return le(bits, 8);
}
// The text's byte count in one or two bytes, followed by the bytes unchanged.
std::string bstr(const std::string& raw, int length_bytes) { return le(raw.size(), length_bytes) + raw; }
// A formula's cached result that is no number: 0 text (a STRING follows), 1 bool, 2 error.
std::string special(int kind, int value = 0) { return std::string{char(kind), 0, char(value), 0, 0, 0} + "\xFF\xFF"; }

// Excel 2.x: cells with three attribute bytes, the second holding the format's place.
std::string biff2_cell(uint16_t type, int row, int col, int format, const std::string& value) {
    // Row and column take two bytes each; format goes into the middle attribute byte.
    return rec(type, le(row, 2) + le(col, 2) + std::string{0, char(format), 0} + value);
}
// Excel 3.0 and 4.0: cells with a style number.
std::string biff34_cell(uint16_t type, int row, int col, int xf, const std::string& value) {
    return rec(type, le(row, 2) + le(col, 2) + le(xf, 2) + value);
}
// Type 0x000A with an empty body, four bytes in all, so dropping the last four bytes of a sheet
// removes it exactly.
const std::string kEofRecord = rec(0x000A, "");
const char* const kGbkText = "\xD6\xD0\xCE\xC4";  // 中文

std::string biff2_sheet() {
    // Lays out the cells in the order the BIFF2 expectations list them. Record 0x0042 carries the
    // code page the GBK label is read in. The two format records take places 0 and 1, so the cells
    // given 1 read as "0.00%". The formula at (2,1) gives no number, and the record after it
    // supplies "abc".
    return rec(0x0009, le(2, 2) + le(0x10, 2)) + rec(0x0042, le(936, 2)) + rec(0x001E, bstr("General", 1)) +
           rec(0x001E, bstr("0.00%", 1)) + biff2_cell(0x0002, 0, 0, 0, le(42, 2)) +
           biff2_cell(0x0003, 0, 1, 1, dbl(0.125)) + biff2_cell(0x0004, 1, 0, 0, bstr(kGbkText, 1)) +
           biff2_cell(0x0005, 1, 1, 0, std::string{1, 0}) + biff2_cell(0x0005, 1, 2, 0, std::string{7, 1}) +
           biff2_cell(0x0006, 2, 0, 0, dbl(7.25) + std::string{0, 0}) +
           biff2_cell(0x0006, 2, 1, 0, special(0) + std::string{0, 0}) + rec(0x0007, bstr("abc", 1)) +
           biff2_cell(0x0001, 2, 2, 1, "") + kEofRecord;
}

std::string biff3_sheet() {
    std::string formula_tail = le(0, 2) + le(0, 2);
    // The two XF records choose formats 0 and 1, so cells with xf 1 read as "yyyy-mm-dd". The RK
    // value 123<<2|2 is 494: bit 1 marks an integer and bit 0, being clear, means no division by
    // 100, so it reads as 123.
    return rec(0x0209, le(0, 2) + le(0x10, 2)) + rec(0x001E, bstr("General", 1)) + rec(0x001E, bstr("yyyy-mm-dd", 1)) +
           rec(0x0243, std::string{0, 0} + std::string(10, '\0')) +
           rec(0x0243, std::string{0, 1} + std::string(10, '\0')) + biff34_cell(0x0203, 0, 0, 1, dbl(44539)) +
           biff34_cell(0x0204, 0, 1, 0, bstr("text", 2)) + biff34_cell(0x0205, 0, 2, 0, std::string{0x2A, 1}) +
           biff34_cell(0x027E, 1, 0, 0, le(123 << 2 | 2, 4)) + biff34_cell(0x0206, 1, 1, 0, special(0) + formula_tail) +
           rec(0x0207, bstr("from formula", 2)) + biff34_cell(0x0206, 1, 2, 0, special(1, 1) + formula_tail) +
           biff34_cell(0x0201, 2, 0, 1, "") + kEofRecord;
}

std::string biff4_sheet(uint16_t xf_format, double number) {
    // Each format record has two bytes before its length-prefixed code. The only XF record takes
    // xf_format, and the formula cell uses XF 0, so 1 selects "0.0" and 0 selects "General".
    return rec(0x0409, le(0, 2) + le(0x10, 2) + le(0, 2)) + rec(0x041E, le(0, 2) + bstr("General", 1)) +
           rec(0x041E, le(0, 2) + bstr("0.0", 1)) +
           rec(0x0443, std::string{0, char(xf_format)} + std::string(10, '\0')) +
           biff34_cell(0x0406, 0, 0, 0, dbl(number) + le(0, 2) + le(0, 2)) + kEofRecord;
}

// Excel 4.0's workbook: each sheet behind a header with its size and name.
std::string biff4_workbook() {
    std::string first = biff4_sheet(1, 2.5), second = biff4_sheet(0, 9);
    // The label is inserted before the EOF record, and before the sheet header is built, so the
    // size in the header counts it.
    second.insert(second.size() - kEofRecord.size(), biff34_cell(0x0204, 3, 3, 0, bstr("caf\xE9", 2)));
    // The header sets code page 1252, so \xE9 and \xF6 read as é and ö. Record 0x0022 holds 1, and
    // date1904 is expected true. Each following 0x008F record gives its sheet's byte size and
    // name, and the sheet's records follow it.
    return rec(0x0409, le(0, 2) + le(0x100, 2) + le(0, 2)) + rec(0x0042, le(1252, 2)) + rec(0x0022, le(1, 2)) +
           rec(0x008E, le(0, 4)) + kEofRecord + rec(0x008F, le(first.size(), 4) + bstr("Erste", 1)) + first +
           rec(0x008F, le(second.size(), 4) + bstr("Zw\xF6lf", 1)) + second;
}

TEST(OldBiff, ExcelTwoToFourCells) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> sheets;
        bool date1904;
        size_t sheet;
        std::vector<Expect> cells;
        std::vector<std::pair<Expect, std::string>> formats;  // a cell's format code
    } cases[] = {
        {"BIFF2",
         biff2_sheet(),
         {"Sheet1"},
         false,
         0,
         {{0, 0, "N:42"},
          {0, 1, "N:0.125"},
          {1, 0, u8"S:中文"},
          {1, 1, "B:1"},
          {1, 2, "E:7"},
          {2, 0, "N:7.25", -1, true},
          {2, 1, "S:abc", -1, true},
          {2, 2, ""}},
         {{{0, 1, ""}, "0.00%"}, {{2, 2, ""}, "0.00%"}, {{0, 0, ""}, "General"}}},
        {"BIFF3",
         biff3_sheet(),
         {"Sheet1"},
         false,
         0,
         {{0, 0, "N:44539"},
          {0, 1, "S:text"},
          {0, 2, "E:42"},
          {1, 0, "N:123"},
          {1, 1, "S:from formula", -1, true},
          {1, 2, "B:1", -1, true},
          {2, 0, ""}},
         {{{0, 0, ""}, "yyyy-mm-dd"}, {{2, 0, ""}, "yyyy-mm-dd"}, {{0, 1, ""}, "General"}}},
        {"BIFF4", biff4_sheet(1, 0.5), {"Sheet1"}, false, 0, {{0, 0, "N:0.5", -1, true}}, {{{0, 0, ""}, "0.0"}}},
        {"BIFF4W first sheet",
         biff4_workbook(),
         {"Erste", u8"Zwölf"},
         true,
         0,
         {{0, 0, "N:2.5", -1, true}},
         {{{0, 0, ""}, "0.0"}}},
        {"BIFF4W second sheet",
         biff4_workbook(),
         {"Erste", u8"Zwölf"},
         true,
         1,
         {{0, 0, "N:9", -1, true}, {3, 3, u8"S:café"}},
         {{{0, 0, ""}, "General"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bare records with no compound file around them must still be recognised as Xls.
        EXPECT_EQ(reader::sniff_format(c.bytes.data(), c.bytes.size()), Format::Xls);
        std::string error;
        auto book = reader::open_workbook_memory(c.bytes.data(), c.bytes.size(), error);
        ASSERT_TRUE(book) << error;
        ASSERT_EQ(book->sheet_count(), c.sheets.size());
        for (size_t i = 0; i < c.sheets.size(); ++i) EXPECT_EQ(book->sheet(i).name(), c.sheets[i]);
        EXPECT_EQ(book->date1904(), c.date1904);
        expect_cells(book->sheet(c.sheet), c.cells);
        for (const auto& [at, code] : c.formats)
            EXPECT_EQ(format_of(*book, book->sheet(c.sheet).cell(at.row, at.col)), code) << at.row << "," << at.col;
    }
}

TEST(OldBiff, DamagedFilesAreRefused) {
    std::string sheet = biff2_sheet();
    std::string bad_label = biff3_sheet();
    // The body is 10 bytes, but the text inside it claims 9 bytes when only "ab" follows, so the
    // text runs past its record.
    bad_label.insert(bad_label.size() - kEofRecord.size(),
                     rec(0x0204, le(5, 2) + le(0, 2) + le(0, 2) + le(9, 2) + "ab"));
    // "no EOF" drops the whole four-byte EOF record. "record past the end" keeps only its type
    // bytes. The last case is a workbook header with no sheet after its EOF.
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"no EOF", sheet.substr(0, sheet.size() - 4), "truncated"},
        {"record past the end", sheet.substr(0, sheet.size() - 2), "truncated"},
        {"encrypted", rec(0x0009, le(2, 2) + le(0x10, 2)) + rec(0x002F, le(0, 4)) + kEofRecord, "encrypted"},
        {"text longer than its record", bad_label, "LABEL"},
        {"workbook without sheets", rec(0x0409, le(0, 2) + le(0x100, 2) + le(0, 2)) + kEofRecord, "no sheet"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto book = reader::open_workbook_memory(c.bytes.data(), c.bytes.size(), error);
        EXPECT_FALSE(book) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

// A workbook damaged in part opens with what is sound, and says what it left out.
TEST(OpenWorkbook, DamagedInPartReadsTheRest) {
    const struct {
        const char* file;
        std::vector<std::string> sheets;  // names, in order
        size_t sheet;                     // whose cells are checked
        std::vector<Expect> cells;
        std::vector<std::string> skipped;  // part of each message, in order
    } cases[] = {
        {"bad_sst_index.xls",
         {"S"},
         0,
         {{0, 0, ""}, {0, 1, "S:two"}},
         {"sheet \"S\": 1 cell skipped (text cell refers to a shared string that does not exist)"}},
        {"column_out_of_range.xls",
         {"S"},
         0,
         {{1, 0, "N:5"}},
         {"sheet \"S\": 1 cell skipped (cell column out of range)"}},
        {"common_cells_damaged.xls",
         {"S"},
         0,
         {{0, 1, ""}, {0, 3, ""}, {1, 0, "N:5"}, {1, 1, "S:two"}},
         {"sheet \"S\": 5 cells skipped (the first: cell column out of range)"}},
        {"sheets_overlap.xls",
         {"S", "T"},
         0,
         {{0, 0, "S:one"}, {0, 1, "S:two"}},
         {"sheet \"T\": its data overlaps another sheet's; the sheet was not read"}},
        {"bad_shared_index.xlsx",
         {"S"},
         0,
         {{0, 0, ""}, {0, 1, "S:plain"}},
         {"sheet \"S\": 1 cell skipped (text cell refers to a shared string that does not exist (3))"}},
        {"bad_ref.xlsx", {"S"}, 0, {{0, 0, "N:4"}}, {"1 cell skipped (cell reference out of range (XFE1))"}},
        {"missing_second_sheet.xlsx",
         {"S", "Gone", "Unnamed"},
         0,
         {{0, 0, "N:1"}},
         {"sheet \"Gone\": its part wb/sheets/s2.xml is missing from the archive; the sheet was not read",
          "sheet \"Unnamed\": the workbook names no part for it; the sheet was not read"}},
        // Cut inside its last sheet.
        {"biff5_truncated.xls",
         {u8"中文表", "Sheet2"},
         0,
         {{0, 0, u8"S:中文字符"}},
         {"sheet \"Sheet2\": Workbook stream truncated"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Every sheet other than the checked one is expected empty, and each skipped note must
        // contain its fragment, in the listed order.
        auto book = open_fixture(c.file);
        ASSERT_TRUE(book);
        ASSERT_EQ(book->sheet_count(), c.sheets.size());
        for (size_t i = 0; i < c.sheets.size(); ++i) {
            EXPECT_EQ(book->sheet(i).name(), c.sheets[i]);
            if (i != c.sheet) {
                EXPECT_TRUE(book->sheet(i).empty());
            }
        }
        expect_cells(book->sheet(c.sheet), c.cells);
        ASSERT_EQ(book->skipped().size(), c.skipped.size());
        for (size_t i = 0; i < c.skipped.size(); ++i)
            EXPECT_NE(book->skipped()[i].find(c.skipped[i]), std::string::npos) << book->skipped()[i];
    }
    // Sound workbooks list nothing.
    for (const char* name : {"same.xls", "same.xlsx", "crafted.xls", "crafted.xlsx"}) {
        auto book = open_fixture(name);
        ASSERT_TRUE(book);
        EXPECT_TRUE(book->skipped().empty()) << name;
    }
}

TEST(OpenWorkbook, FailuresGiveClearErrors) {
    const struct {
        const char* file;
        const char* error;  // part of the message
    } cases[] = {
        {"no_such_file.xls", "cannot open"},
        {"empty.xls", "empty"},
        {"text.xls", "not an Excel workbook"},
        {"encrypted.xls", "encrypted"},
        {"encrypted_package.xlsx", "encrypted"},
        {"no_workbook_stream.xls", "no Workbook stream"},
        {"record_past_end.xls", "past the end of the stream"},
        {"sheet_offset_bad.xls", "past the end of the stream"},
        {"no_eof.xls", "truncated"},
        {"doctype.xlsx", "DOCTYPE"},
        {"deep.xlsx", "nested too deeply"},
        {"missing_sheet.xlsx", "missing from the archive"},
        {"bad_number.xlsx", "not a number"},
        {"bad_xml.xlsx", "XML damaged"},
        {"no_workbook.xlsx", "no workbook part"},
        {"bomb.xlsx", "out of proportion"},
        {"lying_size.xlsx", "beyond its declared size"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Opened by path, so failures before any bytes are read, such as a missing file, are
        // covered too.
        auto book = reader::open_workbook(fixture(c.file), error);
        EXPECT_FALSE(book) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
    }
    // A password on a BIFF workbook or on an .xlsx package reads alike.
    std::string biff, package;
    reader::open_workbook(fixture("encrypted.xls"), biff);
    reader::open_workbook(fixture("encrypted_package.xlsx"), package);
    // The two messages must be identical, not just share the word "encrypted".
    EXPECT_EQ(package, biff);
}

#ifdef _WIN32
// Windows opens these names as the serial device, whose read waits for good;
// a workbook stored under such a name is refused unread.
TEST(OpenWorkbook, DeviceNamesAreRefusedUnread) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The directory name includes the process id, so runs at the same time don't share it.
    std::string dir = std::string(temp) + "reader_device_" + std::to_string(GetCurrentProcessId());
    std::string raw = "\\\\?\\" + dir + "\\com1.xls";  // past the device names
    CreateDirectoryA(dir.c_str(), nullptr);
    std::vector<uint8_t> book = load("same.xlsx");
    HANDLE h = CreateFileA(raw.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, book.data(), DWORD(book.size()), &written, nullptr);
    CloseHandle(h);
    // aux.xls is never created, so its refusal must come from the name alone.
    for (const char* name : {"com1.xls", "aux.xls"}) {
        // Opens on its own thread so that a read which blocks cannot stop the test from timing
        // out.
        auto opened = std::async(std::launch::async, [&] {
            std::string error;
            auto workbook = reader::open_workbook(dir + "\\" + name, error);
            return workbook ? std::string("opened") : error;
        });
        if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            std::fprintf(stderr, "FAILED: opening %s blocked\n", name);
            // Ends the process at once, because leaving the scope would run the future's
            // destructor, which waits for the blocked task.
            std::_Exit(3);
        }
        EXPECT_NE(opened.get().find("device"), std::string::npos) << name;
    }
    DeleteFileA(raw.c_str());
    RemoveDirectoryA(dir.c_str());
}
#endif

}  // namespace
