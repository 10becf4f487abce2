// The stand-in libxl.dll, next to this program, driven through the wrapper
// and the export table the way the library edition drives the real one.
#include <gtest/gtest.h>

#include <string>

#include "platform/handle.h"
#include "tests/support/test_support.h"
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

using namespace xl;

namespace {

// Both formats share one fixture folder. Load adds the extension, so one base name covers the xls
// and xlsx copies.
Text Fixture(const Text& name) { return Text(STANDIN_FIXTURES) + "/" + name; }

// One kind of book: create makes it, ext is the fixture extension it must load, and other_ext is
// the one it must refuse.
struct Format {
    const char* name;
    XlHandle (*create)();
    const char* ext;        // what the book loads
    const char* other_ext;  // what it refuses
};

XlHandle CreateXml() { return libxl::xlCreateXMLBookCA(); }
XlHandle CreateBinary() { return libxl::xlCreateBookCA(); }

const Format kFormats[] = {
    {"xlsx", CreateXml, ".xlsx", ".xls"},
    {"xls", CreateBinary, ".xls", ".xlsx"},
};

// Each test gets a fresh book from the parameter's create, released in TearDown.
class StandinTest : public testing::TestWithParam<Format> {
protected:
    void SetUp() override {
        book = GetParam().create();
        ASSERT_NE(book, nullptr);
    }
    void TearDown() override { libxl::xlBookReleaseA(book); }

    bool Load(const Text& name) { return wrapper.book_load(book, Fixture(name + GetParam().ext)); }

    LibXlWrapper wrapper;
    XlHandle book = nullptr;
};

TEST_P(StandinTest, SearchReadsSheetsBoundsAndStrings) {
    ASSERT_TRUE(Load("book")) << wrapper.book_error_message(book);
    ASSERT_EQ(wrapper.book_sheet_count(book), 3);
    EXPECT_EQ(wrapper.book_get_sheet_name(book, 0), "数据");
    EXPECT_EQ(wrapper.book_get_sheet_name(book, 1), "Offset");
    EXPECT_EQ(wrapper.book_get_sheet_name(book, 2), "空表");
    // A sheet index past the last gives "", not a failure.
    EXPECT_EQ(wrapper.book_get_sheet_name(book, 3), "");

    struct Bounds {
        int last_row, last_col;
    };
    // Last row and column are one past the last used index: "末尾" sits at (4, 4), so sheet 0
    // reports 5, 5. An empty sheet reports 0, 0.
    const Bounds bounds[] = {{5, 5}, {4, 3}, {0, 0}};
    for (int s = 0; s < 3; ++s) {
        XlHandle sheet = wrapper.book_get_sheet(book, s);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(wrapper.sheet_last_row(sheet), bounds[s].last_row) << "sheet " << s;
        EXPECT_EQ(wrapper.sheet_last_col(sheet), bounds[s].last_col) << "sheet " << s;
    }
    EXPECT_EQ(wrapper.book_get_sheet(book, 3), nullptr);

    XlHandle sheet = wrapper.book_get_sheet(book, 0);
    struct Read {
        int row, col;
        const char* text;
    };
    const Read reads[] = {
        {0, 0, "名称"}, {1, 0, "苹果 Apple"}, {4, 4, "末尾"}, {2, 0, "??? 中文"},  // Korean is not in code page 936
        {2, 3, "a?b"},  // nor is anything outside the basic plane
        {1, 1, ""},     // number
        {1, 2, ""},     // bool
        {2, 2, ""},     // error
        {3, 3, ""},     // empty
        {100, 0, ""},   {0, 300, ""},         {-1, 0, ""},
    };
    for (const Read& r : reads)
        EXPECT_EQ(wrapper.sheet_read_str(sheet, r.row, r.col), r.text) << "cell " << r.row << "," << r.col;
}

TEST_P(StandinTest, CellTypesAndValues) {
    ASSERT_TRUE(Load("book"));
    XlHandle sheet = wrapper.book_get_sheet(book, 0);
    struct Case {
        int row, col, type;
    };
    // Type codes as the reads show them: 2 text, 1 number, 3 bool, 5 error, 0 empty; (50, 50) lies
    // outside the data and is empty.
    const Case cases[] = {{0, 0, 2}, {1, 1, 1}, {1, 2, 3}, {2, 2, 5}, {3, 0, 3}, {3, 3, 0}, {50, 50, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(libxl::xlSheetCellTypeA(sheet, c.row, c.col), c.type) << "cell " << c.row << "," << c.col;
    EXPECT_EQ(libxl::xlSheetReadNumA(sheet, 1, 1, nullptr), 3.0);
    EXPECT_EQ(libxl::xlSheetReadNumA(sheet, 2, 1, nullptr), 2.5);
    // Reading a number from a text cell gives 0.0 rather than an error.
    EXPECT_EQ(libxl::xlSheetReadNumA(sheet, 0, 0, nullptr), 0.0);
    EXPECT_TRUE(libxl::xlSheetReadBoolA(sheet, 1, 2, nullptr));
    EXPECT_FALSE(libxl::xlSheetReadBoolA(sheet, 3, 0, nullptr));
    EXPECT_EQ(libxl::xlSheetReadErrorA(sheet, 2, 2), 0x07);  // #DIV/0!
    // -1 marks a cell that holds no error.
    EXPECT_EQ(libxl::xlSheetReadErrorA(sheet, 1, 1), -1);

    XlHandle offset = wrapper.book_get_sheet(book, 1);
    // First row and column give the first used cell: Offset starts at row 2, column 1, and an
    // empty sheet reports 0, 0.
    EXPECT_EQ(libxl::xlSheetFirstRowA(offset), 2);
    EXPECT_EQ(libxl::xlSheetFirstColA(offset), 1);
    XlHandle empty = wrapper.book_get_sheet(book, 2);
    EXPECT_EQ(libxl::xlSheetFirstRowA(empty), 0);
    EXPECT_EQ(libxl::xlSheetFirstColA(empty), 0);
}

TEST_P(StandinTest, FormatVariableReceivesNoFormat) {
    ASSERT_TRUE(Load("book"));
    XlHandle sheet = wrapper.book_get_sheet(book, 0);
    // Preset to a non-null value so the check proves the read writes null instead of leaving the
    // variable untouched.
    XlHandle format = reinterpret_cast<XlHandle>(1);
    EXPECT_EQ(wrapper.sheet_read_str(sheet, 0, 0, &format), "名称");
    EXPECT_EQ(format, nullptr);
}

TEST_P(StandinTest, LoadsOnlyItsOwnFormat) {
    Text path = Fixture(Text("book") + GetParam().other_ext);
    EXPECT_FALSE(wrapper.book_load(book, path));
    Text message = wrapper.book_error_message(book);
    // other_ext + 1 skips the dot, so the message must name the refused kind, "xls" or "xlsx".
    EXPECT_NE(message.find(GetParam().other_ext + 1), Text::npos) << message;
    EXPECT_NE(message.find("loads"), Text::npos) << message;
    EXPECT_EQ(wrapper.book_sheet_count(book), 0);
}

// A file of start followed by zeros up to over the reader's limit, sparse:
// nothing but the start is written.
bool WriteOversizeFile(const Text& path, const Text& start) {
    if (!WriteBytes(path, start)) return false;
    KernelHandle h(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    // 513 << 20 is 513 MiB, one MiB past the 512 MiB limit that kTooLarge names. The start bytes
    // decide which format each book takes the file for.
    size.QuadPart = (513LL << 20);
    return h && SetFilePointerEx(h.get(), size, nullptr, FILE_BEGIN) && SetEndOfFile(h.get());
}

// Each load, with the message each book gives for it ("ok" when it loads).
TEST_P(StandinTest, LoadsGiveTheLibraryMessage) {
    const char* const kUnknown = "not an Excel workbook: unknown file format";
    const char* const kXlsRefused =
        "the file is an xls workbook: a book made by xlCreateXMLBookCA loads xlsx workbooks only";
    const char* const kXlsxRefused =
        "the file is an xlsx workbook: a book made by xlCreateBookCA loads xls workbooks only";
    const char* const kTooLarge = "the file is too large to be read (over 512 MiB)";
    TempDir dir;
    ASSERT_TRUE(WriteOversizeFile(dir / "large.xlsx", Text("PK\3\4", 4)));
    ASSERT_TRUE(WriteOversizeFile(dir / "large.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
    const struct {
        Text path;
        const char* xlsx_book;
        const char* xls_book;
    } cases[] = {
        {Fixture("book.xlsx"), "ok", kXlsxRefused},
        {Fixture("book.xls"), kXlsRefused, "ok"},
        {Fixture("missing.xlsx"), "cannot open the file", "cannot open the file"},
        {Fixture("empty.xls"), "the file is empty", "the file is empty"},
        {Fixture("not_a_book.xls"), kUnknown, kUnknown},
        {Fixture("compound_start.xls"), kUnknown, kUnknown},  // short of the signature's 8 bytes
        {Fixture("zip_start.xls"), "zip archive damaged or truncated: no central directory", kXlsxRefused},
        // A compound file, as the .xls books take it.
        {Fixture("encrypted.xlsx"), kXlsRefused, "workbook is encrypted (password protected): it cannot be read"},
        // The format is refused before the size.
        {dir / "large.xlsx", kTooLarge, kXlsxRefused},
        {dir / "large.xls", kXlsRefused, kTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Picks the column for this parameter's book: the xlsx book or the xls book.
        const Text message = GetParam().ext == Text(".xlsx") ? c.xlsx_book : c.xls_book;
        // A good workbook is loaded before each case, so a failed load is shown to leave the book
        // with zero sheets, not the previous ones.
        ASSERT_TRUE(Load("book"));
        EXPECT_EQ(wrapper.book_load(book, c.path), message == "ok");
        EXPECT_EQ(wrapper.book_error_message(book), message);
        if (message != "ok") {
            EXPECT_EQ(wrapper.book_sheet_count(book), 0);
        }
    }
}

// The bytes of a file load as the file itself does, with the same message;
// no bytes at all are an empty file.
TEST_P(StandinTest, BytesLoadAsTheFileDoes) {
    // Each file is loaded once by path and once from its bytes, starting from the same loaded
    // book; the result, message and sheet count must all match.
    for (const char* name : {"book.xlsx", "book.xls", "not_a_book.xls", "compound_start.xls", "zip_start.xls"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load("book"));
        bool from_file = wrapper.book_load(book, Fixture(name));
        Text file_message = wrapper.book_error_message(book);
        int file_sheets = wrapper.book_sheet_count(book);
        ASSERT_TRUE(Load("book"));
        Text bytes = ReadBytes(Fixture(name));
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(wrapper.book_load_raw(book, bytes, static_cast<int>(bytes.size())), from_file);
        EXPECT_EQ(wrapper.book_error_message(book), file_message);
        EXPECT_EQ(wrapper.book_sheet_count(book), file_sheets);
    }
    ASSERT_TRUE(Load("book"));
    // Zero bytes give the same message as an empty file on disk.
    EXPECT_FALSE(wrapper.book_load_raw(book, "", 0));
    EXPECT_EQ(wrapper.book_error_message(book), "the file is empty");
    EXPECT_EQ(wrapper.book_sheet_count(book), 0);
}

TEST_P(StandinTest, DeviceNamesAreRefusedUnread) {
    // Windows opens both as the serial device, whose read waits for good.
    for (const char* name : {"com1", "aux"}) {
        // The load runs under RunWithin with a 20000 limit, and the expected message says the
        // device name is refused before any read.
        RunWithin(
            20000, [&] { EXPECT_FALSE(Load(name)) << name; }, name);
        EXPECT_EQ(wrapper.book_error_message(book),
                  "not a file on disk: the name stands for a device (such as COM1 or AUX)")
            << name;
    }
}

TEST_P(StandinTest, PathInCodePage936Loads) {
    // The path's folder and file names are non-ASCII, passed to the wrapper as code page 936 text.
    EXPECT_TRUE(Load("中文目录/表格")) << wrapper.book_error_message(book);
    EXPECT_EQ(wrapper.book_get_sheet_name(book, 0), "数据");
}

TEST_P(StandinTest, SheetOfAnEarlierLoadReadsAsEmpty) {
    ASSERT_TRUE(Load("book"));
    XlHandle old_sheet = wrapper.book_get_sheet(book, 0);
    ASSERT_TRUE(Load("other"));
    // The old handle stays usable after the reload but reads as an empty sheet; a handle fetched
    // afterwards reads the new workbook.
    EXPECT_EQ(wrapper.sheet_last_row(old_sheet), 0);
    EXPECT_EQ(wrapper.sheet_last_col(old_sheet), 0);
    EXPECT_EQ(wrapper.sheet_read_str(old_sheet, 0, 0), "");
    XlHandle sheet = wrapper.book_get_sheet(book, 0);
    EXPECT_EQ(wrapper.book_get_sheet_name(book, 0), "第二");
    EXPECT_EQ(wrapper.sheet_read_str(sheet, 0, 0), "second");
}

// A text read again, from another cell, beside another book's or after the
// book loads another workbook must read as its own each time.
TEST_P(StandinTest, TextsReadAgainStayTheirOwn) {
    // A second book of the same kind. Reads alternate between the two books so that each text is
    // checked against the one read just before it from the other book.
    XlHandle second = GetParam().create();
    ASSERT_TRUE(Load("book"));
    ASSERT_TRUE(wrapper.book_load(second, Fixture(Text("other") + GetParam().ext)));
    XlHandle mine = wrapper.book_get_sheet(book, 0), theirs = wrapper.book_get_sheet(second, 0);
    const struct {
        XlHandle* sheet;
        int row, col;
        const char* text;
    } reads[] = {
        {&mine, 0, 0, "名称"},     {&theirs, 0, 0, "second"}, {&mine, 0, 0, "名称"},
        {&theirs, 2, 1, "second"}, {&mine, 4, 4, "末尾"},     {&theirs, 0, 0, "second"},
    };
    for (const auto& r : reads)
        EXPECT_EQ(wrapper.sheet_read_str(*r.sheet, r.row, r.col), r.text) << "cell " << r.row << "," << r.col;
    libxl::xlBookReleaseA(second);

    // Reloading back and forth shows each load's text replaces the previous workbook's in the same
    // book.
    for (const char* name : {"other", "book"}) {
        ASSERT_TRUE(Load(name));
        EXPECT_EQ(wrapper.sheet_read_str(wrapper.book_get_sheet(book, 0), 0, 0),
                  Text(name) == "book" ? "名称" : "second");
    }
}

// Excel 5.0/95 workbooks, their texts in the workbook's own code page.
TEST(StandinExcel95, TextsOfEachCodePageReadInCodePage936) {
    // Only the xls book takes these files, so this test runs outside the per-format suite.
    const struct {
        const char* file;
        const char* sheet_name;
        int row, col;
        const char* text;
    } cases[] = {
        {"excel95_gbk.xls", "中文表", 0, 0, "中文字符"},
        {"excel95_gbk.xls", "中文表", 1, 1, "第二行"},
        {"excel95_gbk.xls", "中文表", 1, 2, ""},  // number
        {"excel95_sjis.xls", "シート", 0, 0, "漢字テキスト"},
        {"excel95_sjis.xls", "シート", 0, 1, "????"},  // half-width katakana are not in code page 936
    };
    LibXlWrapper wrapper;
    XlHandle book = libxl::xlCreateBookCA();
    for (const auto& c : cases) {
        ASSERT_TRUE(wrapper.book_load(book, Fixture(c.file))) << c.file << ": " << wrapper.book_error_message(book);
        EXPECT_EQ(wrapper.book_get_sheet_name(book, 0), c.sheet_name) << c.file;
        XlHandle sheet = wrapper.book_get_sheet(book, 0);
        EXPECT_EQ(wrapper.sheet_read_str(sheet, c.row, c.col), c.text) << c.file << " " << c.row << "," << c.col;
    }
    libxl::xlBookReleaseA(book);
}

// The generator names the instances after Format::name, e.g.
// BothFormats/StandinTest.CellTypesAndValues/xlsx.
INSTANTIATE_TEST_SUITE_P(BothFormats, StandinTest, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<Format>& info) { return std::string(info.param.name); });

}  // namespace
