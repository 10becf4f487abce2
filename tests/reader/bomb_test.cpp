// Small files that would cost a lot: giant cells, parts that unpack far out of
// proportion, parts several sheets share, and content quoted in messages. The
// packages are written here, with zlib, so no big file lies in the tree.
#include "processor_time.h"
#include "reader_test_util.h"

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#endif

namespace {

// Sanitizers make the host build several times slower: times are not checked there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTimed = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kTimed = false;
#else
constexpr bool kTimed = true;
#endif
#else
constexpr bool kTimed = true;
#endif

// The process's working set, now and at its peak (what it has touched; Wine
// counts committed memory loosely); 0 where the platform does not tell (the
// host build, whose sanitizers change the figures).
struct Memory {
    size_t now = 0, peak = 0;
};
Memory ProcessMemory() {
    Memory c;
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS m{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m)) {
        c.now = m.WorkingSetSize;
        c.peak = m.PeakWorkingSetSize;
    }
#endif
    return c;
}

// One zip entry: head + fill_count times fill + tail, deflated unless stored.
struct Part {
    std::string name;
    std::string head;
    char fill = ' ';
    size_t fill_count = 0;
    std::string tail;
    // Junk after the data that the headers count as packed too: the packed
    // size then claims more than the deflate stream takes.
    size_t claimed_extra = 0;
};

void put16(std::string& out, uint32_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8 & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Deflates the part's bytes. The fill is deflated one megabyte at a time
// after a full flush, which makes the packed megabyte stand on its own: it is
// packed once and repeated, so a big fill costs the test next to nothing.
std::string Deflate(const Part& part, uint32_t& crc, uint32_t& size) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE), Z_OK);
    crc = uint32_t(crc32(0, nullptr, 0));
    size = 0;
    auto pack = [&](const std::string& bytes, int flush) {
        crc = uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
        size += uint32_t(bytes.size());
        std::string packed;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        z.avail_in = uInt(bytes.size());
        char out[1 << 16];
        int rc;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            rc = deflate(&z, flush);
            packed.append(out, sizeof out - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        return packed;
    };
    std::string packed = pack(part.head, Z_FULL_FLUSH);
    const size_t mb = size_t(1) << 20;
    size_t whole = part.fill_count / mb;
    if (whole > 0) {
        std::string chunk(mb, part.fill);
        uint32_t before = crc;
        crc = uint32_t(crc32(0, nullptr, 0));
        std::string block = pack(chunk, Z_FULL_FLUSH);
        uint32_t chunk_crc = crc;
        crc = before;
        for (size_t i = 0; i < whole; ++i) {
            packed += block;
            crc = uint32_t(crc32_combine(crc, chunk_crc, z_off_t(mb)));
        }
        size += uint32_t((whole - 1) * mb);
    }
    packed += pack(std::string(part.fill_count % mb, part.fill) + part.tail, Z_FINISH);
    deflateEnd(&z);
    return packed;
}

std::vector<uint8_t> Zip(const std::vector<Part>& parts) {
    std::string out, directory;
    for (const Part& part : parts) {
        uint32_t crc, size;
        std::string data = Deflate(part, crc, size);
        data += std::string(part.claimed_extra, 'J');
        auto header = [&](std::string& to, bool central) {
            put32(to, central ? 0x02014B50 : 0x04034B50);
            if (central) put16(to, 20);
            put16(to, 20);  // version needed
            put16(to, 0);   // flags
            put16(to, 8);   // deflated
            put32(to, 0);   // time and date
            put32(to, crc);
            put32(to, uint32_t(data.size()));
            put32(to, size);
            put16(to, uint32_t(part.name.size()));
            put16(to, 0);  // extra
        };
        std::string central;
        header(central, true);
        put16(central, 0);  // comment
        put32(central, 0);  // disk, internal attributes
        put32(central, 0);  // external attributes
        put32(central, uint32_t(out.size()));
        central += part.name;
        directory += central;
        header(out, false);
        out += part.name;
        out += data;
    }
    uint32_t at = uint32_t(out.size());
    out += directory;
    put32(out, 0x06054B50);
    put32(out, 0);
    put16(out, uint32_t(parts.size()));
    put16(out, uint32_t(parts.size()));
    put32(out, uint32_t(directory.size()));
    put32(out, at);
    put16(out, 0);
    return std::vector<uint8_t>(out.begin(), out.end());
}

// A part whose bytes are all given.
Part Whole(const std::string& name, const std::string& content) {
    Part part;
    part.name = name;
    part.head = content;
    return part;
}

const char* const kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A workbook of sheets S1, S2, ... whose parts are the targets given (a
// target may repeat), the parts themselves, and a shared strings part when
// shared is not empty.
std::vector<Part> Book(const std::vector<std::string>& targets, std::vector<Part> parts, const std::string& shared = "",
                       const std::string& sheet_name = "") {
    std::string sheets, rels;
    for (size_t i = 0; i < targets.size(); ++i) {
        std::string n = std::to_string(i + 1);
        std::string name = sheet_name.empty() ? "S" + n : sheet_name;
        sheets += "<sheet name=\"" + name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRel + "/worksheet\" Target=\"" + targets[i] + "\"/>";
    }
    if (!shared.empty())
        rels += "<Relationship Id=\"rS\" Type=\"" + std::string(kRel) + "/sharedStrings\" Target=\"" + shared + "\"/>";
    parts.push_back(Whole("xl/workbook.xml", "<workbook xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" + kRel +
                                                 "\"><sheets>" + sheets + "</sheets></workbook>"));
    parts.push_back(Whole("xl/_rels/workbook.xml.rels",
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                              rels + "</Relationships>"));
    return parts;
}

std::string SheetHead(const std::string& cell_start) {
    return "<worksheet xmlns=\"" + std::string(kMain) + "\"><sheetData><row r=\"1\">" + cell_start;
}
const std::string kSheetTail = "</row></sheetData></worksheet>";

// One sheet whose cell A1 is head + fill + tail.
std::vector<Part> OneCell(const std::string& cell_head, char fill, size_t count, const std::string& cell_tail) {
    return Book({"worksheets/sheet1.xml"},
                {{"xl/worksheets/sheet1.xml", SheetHead(cell_head), fill, count, cell_tail + kSheetTail, 0}});
}

std::vector<Part> InlineCell(char fill, size_t count) {
    return OneCell("<c r=\"A1\" t=\"inlineStr\"><is><t>", fill, count, "</t></is></c>");
}

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

struct Bomb {
    const char* name;
    std::vector<Part> parts;
    const char* error;  // part of the message; "" for a workbook that opens
    size_t a1_chars;    // when it opens: UTF-16 length of A1
};

TEST(SmallFileBombs, CostStaysBoundedAndMessagesShort) {
    const size_t limit = 32767;
    const Bomb bombs[] = {
        {"cell of 32767 characters", InlineCell('a', limit), "", limit},
        {"cell of 32767 Chinese characters",
         OneCell("<c r=\"A1\" t=\"inlineStr\"><is><t>" + Repeat("\xE4\xB8\xAD", limit) /* 中 in UTF-8 */, ' ', 0,
                 "</t></is></c>"),
         "", limit},
        // Seven raw bytes for one character: still one character.
        {"escaped characters count once",
         OneCell("<c r=\"A1\" t=\"inlineStr\"><is><t>" + Repeat("_x0041_", limit), ' ', 0, "</t></is></c>"), "", limit},
        {"inline cell of 32768 characters", InlineCell('a', limit + 1), "32767 characters", 0},
        {"formula text of 32768 characters", OneCell("<c r=\"A1\" t=\"str\"><f>A2</f><v>", 'a', limit + 1, "</v></c>"),
         "32767 characters", 0},
        {"shared string of 32768 characters",
         [] {
             std::vector<Part> parts =
                 Book({"worksheets/sheet1.xml"},
                      {Whole("xl/worksheets/sheet1.xml", SheetHead("<c r=\"A1\" t=\"s\"><v>0</v></c>") + kSheetTail),
                       {"xl/sharedStrings.xml", "<sst xmlns=\"" + std::string(kMain) + "\"><si><t>", 'a', limit + 1,
                        "</t></si></sst>"}},
                      "sharedStrings.xml");
             return parts;
         }(),
         "32767 characters", 0},
        // A few kilobytes packed; read whole it would take the memory.
        {"cell of 8 MiB", InlineCell('a', size_t(8) << 20), "32767 characters", 0},
        // The headers claim more packed bytes than the stream takes, so the
        // declared sizes look proportionate; what is inflated is not.
        {"packed size overstated",
         [] {
             std::vector<Part> parts = OneCell("", ' ', size_t(72) << 20, "");
             parts[0].claimed_extra = 320 << 10;
             return parts;
         }(),
         "out of proportion", 0},
        // The headers overstate the packed size, so the declared gigabyte
        // looks proportionate: read whole, it was taken before the cell's
        // length was looked at.
        {"cell of 1 GiB",
         [] {
             std::vector<Part> parts = InlineCell('a', size_t(1) << 30);
             parts[0].claimed_extra = size_t(4) << 20;
             return parts;
         }(),
         "32767 characters", 0},
        {"30 sheets sharing a part of 1 GiB",
         [] {
             std::vector<Part> parts =
                 Book(std::vector<std::string>(30, "worksheets/sheet1.xml"),
                      {{"xl/worksheets/sheet1.xml", SheetHead("<c r=\"A1\" t=\"inlineStr\"><is><t>"), 'a',
                        size_t(1) << 30, "</t></is></c>" + kSheetTail, size_t(4) << 20}});
             return parts;
         }(),
         "32767 characters", 0},
        {"sheets sharing one part",
         Book({"worksheets/sheet1.xml", "worksheets/sheet1.xml", "worksheets/sheet1.xml"},
              {Whole("xl/worksheets/sheet1.xml", SheetHead("<c r=\"A1\"><v>1</v></c>") + kSheetTail)}),
         "second time", 0},
        {"shared strings that are a sheet",
         Book({"worksheets/sheet1.xml"},
              {Whole("xl/worksheets/sheet1.xml", SheetHead("<c r=\"A1\"><v>1</v></c>") + kSheetTail)},
              "worksheets/sheet1.xml"),
         "second time", 0},
        // Messages quote an excerpt, never the whole content.
        {"long number", OneCell("<c r=\"A1\"><v>1", 'x', 100000, "</v></c>"), "not a number", 0},
        {"long row number",
         Book({"worksheets/sheet1.xml"},
              {Whole("xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + std::string(kMain) +
                                                     "\"><sheetData><row r=\"1" + std::string(100000, '0') +
                                                     "\"/></sheetData></worksheet>")}),
         "row number out of range", 0},
        {"long cell reference", OneCell("<c r=\"A1" + std::string(100000, '0') + "\"><v>1</v></c>", ' ', 0, ""),
         "reference out of range", 0},
        {"long sheet name and part", Book({std::string(100000, 'p')}, {}, "", std::string(100000, 'n')),
         "missing from the archive", 0},
    };
    for (const Bomb& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        std::vector<uint8_t> data = Zip(bomb.parts);
        std::string error;
        double start = ProcessorSeconds();
        auto book = reader::open_workbook_memory(data.data(), data.size(), error);
        double seconds = ProcessorSeconds() - start;
        if (kTimed) {
            EXPECT_LT(seconds, 2.0);
        }
        EXPECT_LT(ProcessMemory().peak, size_t(500) << 20);
        // A workbook damaged in part opens; its list of what was left out says why.
        if (*bomb.error && book) {
            ASSERT_FALSE(book->skipped().empty());
            error = book->skipped()[0];
            for (const std::string& s : book->skipped()) EXPECT_LT(s.size(), 300u);
        }
        if (*bomb.error) {
            EXPECT_NE(error.find(bomb.error), std::string::npos) << error.substr(0, 300);
            EXPECT_LT(error.size(), 300u);
        } else {
            ASSERT_TRUE(book) << error.substr(0, 300);
            reader::Cell a1 = book->sheet(0).cell(0, 0);
            ASSERT_EQ(a1.type, reader::CellType::String);
            size_t units = 0;
            for (unsigned char c : a1.text) units += (c & 0xC0) != 0x80;
            EXPECT_EQ(units, bomb.a1_chars);
        }
    }
}

}  // namespace

namespace {

// Parts too big to hold whole are read a window at a time: cells that cross
// the windows' edges, a run of space longer than a window, the open
// elements' names across a slide, and, when the scanner gives up at the very
// end (a name it does not read), expat reading the entry anew with nothing
// of the scanner's reading left over.
TEST(BigParts, StreamedSheetGivesEveryCell) {
    const std::string pad = Repeat("SUM(A1:A2)+", 23);
    std::string body;
    body.reserve(size_t(72) << 20);
    int rows = 0;
    while (body.size() < (size_t(70) << 20)) {
        std::string r = std::to_string(++rows);
        body += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><t>t" + r + "</t></is></c><c r=\"B" + r +
                "\"><f>" + pad + "</f><v>" + r + "</v></c></row>";
        if (rows == 1000) body += std::string(size_t(9) << 20, ' ');
    }
    for (const char* after : {"", "<\xC3\xA4/>"}) {
        SCOPED_TRACE(*after ? "scanner gives up at the end" : "scanner reads it all");
        std::vector<uint8_t> data =
            Zip(Book({"worksheets/sheet1.xml"},
                     {Whole("xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + std::string(kMain) + "\"><sheetData>" +
                                                            body + "</sheetData>" + after + "</worksheet>")}));
        std::string error;
        auto book = reader::open_workbook_memory(data.data(), data.size(), error);
        ASSERT_TRUE(book) << error.substr(0, 300);
        const reader::Sheet& sheet = book->sheet(0);
        ASSERT_EQ(sheet.last_row(), rows - 1);
        ASSERT_EQ(sheet.last_col(), 1);
        for (int y = 0; y < rows; ++y) {
            reader::Cell a = sheet.cell(y, 0), b = sheet.cell(y, 1);
            ASSERT_EQ(reader_test::describe(a), "S:t" + std::to_string(y + 1)) << "row " << y + 1;
            ASSERT_EQ(b.number, y + 1) << "row " << y + 1;
            ASSERT_TRUE(b.formula);
        }
    }
}

// A sheet costs what its cells cost, however far apart they lie: a hundred
// sheets of two cells each, in the first and the last row.
TEST(SparseSheets, CostWhatTheirCellsCost) {
    std::vector<std::string> targets;
    std::vector<Part> parts;
    for (int i = 1; i <= 100; ++i) {
        std::string name = "worksheets/sheet" + std::to_string(i) + ".xml";
        targets.push_back(name);
        parts.push_back(Whole("xl/" + name, "<worksheet xmlns=\"" + std::string(kMain) +
                                                "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                                "<row r=\"1048576\"><c r=\"A1048576\"><v>2</v></c></row>"
                                                "</sheetData></worksheet>"));
    }
    std::vector<uint8_t> data = Zip(Book(targets, parts));
    Memory before = ProcessMemory();
    std::string error;
    auto book = reader::open_workbook_memory(data.data(), data.size(), error);
    ASSERT_TRUE(book) << error;
    Memory after = ProcessMemory();
    // Every row indexed, it took 4 MiB a sheet.
    EXPECT_LT(double(after.now) - double(before.now), double(32 << 20));
    ASSERT_EQ(book->sheet_count(), 100u);
    for (size_t i = 0; i < book->sheet_count(); ++i) {
        const reader::Sheet& sheet = book->sheet(i);
        EXPECT_EQ(sheet.last_row(), 1048575);
        EXPECT_EQ(sheet.cell(0, 0).number, 1);
        EXPECT_EQ(sheet.cell(1048575, 0).number, 2);
        EXPECT_EQ(sheet.cell(524288, 0).type, reader::CellType::Empty);
    }
}

}  // namespace
