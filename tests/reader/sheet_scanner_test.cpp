// Worksheet and shared strings parts through the scanner and through expat
// alone: the same cells, texts and errors, and which shapes the scanner reads
// itself.
#include "reader_test_util.h"
#include "sheet_reading.h"
#include "xlsx_values.h"
#include "xml_reader.h"
#include "zip_archive.h"

#include <charconv>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using reader::detail::SheetParser;
using namespace reader_test;

namespace {

// Concatenates n copies of s, and n of 0 gives an empty string; the shapes use it to build deep
// nesting and long texts around the limits.
std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// "A1 N:1.5 f #14" per stored cell: position, value ("-" when blank), " f"
// for a formula, the format when not 0; or "!" and the error.
std::string Dump(const SheetReading& r) {
    // A failed reading dumps as ! followed by the error message, so error shapes compare by their
    // message.
    if (!r.ok) return "!" + r.error;
    std::string out;
    if (r.book->sheet_count() == 0) {  // a shared strings part: its texts, | between
        // A bar goes before every text but the first, so the texts a, empty and b dump as a||b.
        for (uint32_t i = 0; i < r.book->strings.size(); ++i)
            out += (i ? "|" : "") + std::string(r.book->strings.get(i));
        return out;
    }
    // rows[i] is the row of the i-th stored cell and stored()[i] gives its column, so cells come
    // out in stored order.
    std::vector<int> rows = r.sheet().stored_rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        int row = rows[i], col = r.sheet().stored()[i].col();
        std::string ref;
        // Converts the zero-based column to letters in bijective base 26. Column 0 gives c = 1 and
        // A. Column 27 gives c = 28: 27 % 26 = 1 adds B, then c = 27 / 26 = 1 adds A in front,
        // making AB.
        for (int c = col + 1; c > 0; c = (c - 1) / 26) ref.insert(ref.begin(), char('A' + (c - 1) % 26));
        // The cell lookup yields the type and value, the formula flag and the format that the line
        // below shows.
        reader::Cell cell = r.sheet().cell(row, col);
        std::string value = describe(cell);
        // Rows are zero-based, hence row + 1. An empty cell's empty description shows as -, and
        // format 0 is left out, which gives texts such as B2 - #170.
        out += (out.empty() ? "" : ", ") + ref + std::to_string(row + 1) + " " + (value.empty() ? "-" : value) +
               (cell.formula ? " f" : "") + (cell.format ? " #" + std::to_string(cell.format) : "");
    }
    return out;
}

// One entry of the table below: the text is read twice, by the scanner and by expat alone, and
// both readings must match expected and each other.
struct Shape {
    const char* name;
    std::string xml;       // a whole part when it names the worksheet, else what sheetData holds
    std::string expected;  // Dump()'s text; for an error "!" and part of the message
    bool scanned;          // the scanner's result stands (false: it gives up and expat reads the part)
    bool shared = false;   // a shared strings part (what sst holds unless it names sst)
};

TEST(SheetScanner, SameCellsAndErrorsAsExpat) {
    // Nesting shapes count from this limit. A fragment is wrapped in worksheet and sheetData, two
    // levels, so kDepth - 4 extra elements put c at kDepth - 1 and v at kDepth. With kDepth - 3
    // extra elements, v lands one level past the limit.
    const size_t kDepth = reader::detail::kMaxXmlDepth;
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    // The entries run from what writers produce, through cells near the scanner's common shape and
    // faults the cell logic reports, to input the scanner hands to expat, and end with shared
    // strings parts.
    const Shape shapes[] = {
        // What writers write.
        {"numbers, shared strings and styles",
         "<row r=\"1\"><c r=\"A1\"><v>1.5</v></c><c r=\"B1\" t=\"s\"><v>2</v></c><c r=\"C1\" s=\"1\"><v>45000</v></c>"
         "<c r=\"D1\" s=\"9\"><v>-0.25</v></c></row>",
         "A1 N:1.5, B1 S:two, C1 N:45000 #14, D1 N:-0.25", true},
        {"Excel's shape",
         declaration +
             "\r\n<worksheet xmlns=\"main\" xmlns:r=\"rel\" xmlns:mc=\"mc\" mc:Ignorable=\"x14ac\" xmlns:x14ac=\"ac\">"
             "<dimension ref=\"A1:B2\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
             "<sheetFormatPr defaultRowHeight=\"15\" x14ac:dyDescent=\"0.25\"/><sheetData>"
             "<row r=\"1\" spans=\"1:2\" x14ac:dyDescent=\"0.25\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
             "<c r=\"B1\"><f>SUM(1,2)</f><v>3</v></c></row><row r=\"2\" spans=\"1:2\">"
             "<c r=\"A2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"B2\" s=\"2\"/></row></sheetData>"
             "<pageMargins left=\"0.7\" right=\"0.7\"/><pageSetup r:id=\"rId1\"/></worksheet>",
         "A1 S:zero, B1 N:3 f, A2 E:7 f, B2 - #170", true},
        {"LibreOffice's shape",
         declaration +
             "\n<worksheet xmlns=\"main\"><sheetData><row r=\"1\" customFormat=\"false\" ht=\"12.8\" hidden=\"false\">"
             "<c r=\"A1\" s=\"0\" t=\"n\"><v>1.5</v></c><c r=\"B1\" s=\"0\" t=\"str\"><f aca=\"false\">A1*2</f>"
             "<v>3</v></c><c r=\"C1\" s=\"0\" t=\"b\"><v>1</v></c></row></sheetData><headerFooter><oddHeader>"
             "&amp;C&amp;&quot;Times&quot;</oddHeader></headerFooter></worksheet>",
         "A1 N:1.5, B1 S:3 f, C1 B:1", true},
        {"rows and cells without r follow the last ones",
         "<row><c><v>1</v></c><c r=\"C1\"><v>2</v></c><c><v>3</v></c></row><row r=\"5\"><c><v>4</v></c></row>"
         "<row><c r=\"B6\"/></row>",
         "A1 N:1, C1 N:2, D1 N:3, A5 N:4, B6 -", true},
        {"a cell outside any row", "<c><v>7</v></c>", "A1 N:7", true},
        // Cells of the common shape beside shapes just off it.
        {"cells written in the common shape and close to it",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" s=\"1\"/><c r=\"C1\"></c>"
         "<c r=\"D1\"  t=\"s\"><v>0</v></c><c r='E1'><v>2</v></c><c r=\"F1\" t=\"s\" ><v>1</v></c>"
         "<c r=\"G1\"><v>3</v> </c><c r=\"H1\" x=\"1\"><v>4</v></c><c r=\"I1\"><v/></c><c r=\"J1\"><v></v></c>"
         "<c t=\"s\" s=\"2\" r=\"K1\"><v>2</v></c><c t=\"str\"><v>a\tb\n\"c'</v></c></row>",
         "A1 S:one, B1 - #14, C1 -, D1 S:zero, E1 N:2, F1 S:one, G1 N:3, H1 N:4, I1 -, J1 -, K1 S:two #170, "
         "L1 S:a\tb\n\"c'",
         true},
        {"a cell inside a value, then cells of the common shape and inline text",
         "<row><c r=\"A1\"><v><c/>3</v></c><c r=\"B1\"><v>1</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>x</t></is>"
         "</c></row>",
         "A1 -, B1 N:1, C1 S:x", true},
        {"an attribute of a cell given twice", "<row><c r=\"A1\" r=\"B1\"><v>1</v></c></row>", "!XML damaged", false},
        {"a value longer than any cell's text",
         "<row><c r=\"A1\"><v>" + std::string(reader::detail::kMaxCellRawBytes + 1, '1') + "</v></c></row>",
         "!32767 characters", true},
        {"a cell at the nesting limit",
         Repeat("<a>", kDepth - 4) + "<c r=\"A1\"><v>1</v></c>" + Repeat("</a>", kDepth - 4), "A1 N:1", true},
        {"a cell's value past the nesting limit",
         Repeat("<a>", kDepth - 3) + "<c r=\"A1\"><v>1</v></c>" + Repeat("</a>", kDepth - 3), "!nested too deeply",
         false},
        {"every type",
         "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>0</v></c><c r=\"B1\" t=\"b\"><v>true</v></c>"
         "<c r=\"C1\" t=\"e\"><v>#N/A</v></c><c r=\"D1\" t=\"e\"><v>#BOGUS</v></c>"
         "<c r=\"E1\" t=\"d\"><v>2024-01-02T12:00:00Z</v></c><c r=\"F1\" t=\"str\"><v>x_x0041_</v></c>"
         "<c r=\"G1\"><f>NOW()</f><v></v></c><c r=\"H1\"><f>NOW()</f></c></row>",
         "A1 B:0, B1 B:1, C1 E:42, D1 E:42, E1 N:45293.5, F1 S:xA, G1 - f, H1 - f", true},
        {"inline rich text without its phonetic run",
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t xml:space=\"preserve\">rich </t></r>"
         "<r><t>text</t></r><rPh sb=\"0\" eb=\"1\"><t>ruby</t></rPh><phoneticPr fontId=\"1\"/></is></c></row>",
         "A1 S:rich text", true},
        {"references, CDATA and line ends in text",
         "<row r=\"1\"><c r=\"A1\"><v>&#49;&#x32;</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>"
         "&lt;&gt;&amp;&quot;&apos;&#x4E2D;<![CDATA[<&\r\n]]>\r\na\rb</t></is></c></row>",
         "A1 N:12, B1 S:<>&\"'\xE4\xB8\xAD<&\n\na\nb", true},
        {"comments and instructions inside a value",
         "<row r=\"1\"><c r=\"A1\"><v>1<!-- x -->2<?pi data?>3</v></c></row>", "A1 N:123", true},
        {"comments and instructions around the root",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\n<!-- before -->\n<?pi x?>\n<worksheet><sheetData><row>"
         "<c><v>1</v></c></row></sheetData></worksheet>\n<!-- after -->\n",
         "A1 N:1", true},
        {"attribute values with references, either quote and space around =",
         "<row r='1'><c r=\"&#65;1\" t=\"inline&#83;tr\"><is><t>x</t></is></c><c r=\"B1\"   t = \"s\" "
         "><v>1</v></c></row>",
         "A1 S:x, B1 S:one", true},
        {"white space in an attribute value is a space", "<row r=\"\r\n1\"/>", "!row number out of range ( 1)", true},
        {"prefixed elements",
         "<x:worksheet xmlns:x=\"main\"><x:sheetData><x:row r=\"2\"><x:c r=\"B2\"><x:v>5</x:v></x:c></x:row>"
         "</x:sheetData></x:worksheet>",
         "B2 N:5", true},
        // As the cell logic takes names: by what follows the prefix, xmlns
        // aside for a row's number.
        {"prefixed attributes", "<row xmlns:r=\"u\" r=\"3\"><c x:r=\"C3\"><v>1</v></c></row>", "C3 N:1", true},
        {"cells outside sheetData", "<worksheet><c r=\"A1\"><v>1</v></c><sheetData/></worksheet>", "", true},
        // worksheet and sheetData are two levels of it
        {"nesting at the limit", Repeat("<a>", kDepth - 2) + Repeat("</a>", kDepth - 2), "", true},
        // Faults the cell logic finds, told as expat's reading tells them.
        {"a value that is not a number", "<row r=\"1\"><c r=\"A1\"><v>12abc</v></c></row>",
         "!part xl/worksheets/sheet1.xml: cell value is not a number (12abc)", true},
        {"a reference out of range", "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>",
         "!cell reference out of range (XFE1)", true},
        {"a shared string that does not exist", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>",
         "!shared string that does not exist (3)", true},
        {"references at the edges of their range",
         "<row><c r=\"A01\"><v>1</v></c><c r=\"B00000002\"><v>2</v></c><c r=\"XFD1048576\"><v>3</v></c></row>",
         "A1 N:1, B2 N:2, XFD1048576 N:3", true},
        {"a reference past the last row", "<row><c r=\"A1048577\"><v>1</v></c></row>",
         "!cell reference out of range (A1048577)", true},
        {"a reference to row 0", "<row><c r=\"A0\"/></row>", "!cell reference out of range (A0)", true},
        {"a reference of four letters", "<row><c r=\"AAAA1\"/></row>", "!cell reference out of range (AAAA1)", true},
        {"a reference in lower case", "<row><c r=\"a1\"/></row>", "!cell reference out of range (a1)", true},
        {"a reference of digits first", "<row><c r=\"1A\"/></row>", "!cell reference out of range (1A)", true},
        {"a row out of range", "<row r=\"1048577\"/>", "!row number out of range (1048577)", true},
        {"a cell past the last column", "<row r=\"1\"><c r=\"XFD1\"/><c/></row>", "!too many cells in a row", true},
        {"a text cell too long", "<row><c t=\"str\"><v>" + std::string(32768, 'a') + "</v></c></row>",
         "!32767 characters", true},
        {"the first fault is told, damage after it aside", "<row r=\"1\"><c r=\"A1\"><v>x</v></c></row><bad",
         "!cell value is not a number (x)", true},
        // What the scanner leaves to expat.
        {"a DOCTYPE", "<!DOCTYPE worksheet><worksheet/>", "!DOCTYPE", false},
        {"another encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row><c t=\"inlineStr\"><is><t>\xE9"
         "</t></is></c></row></sheetData></worksheet>",
         "A1 S:\xC3\xA9", false},
        // The cells and texts the scanner stored before giving up are taken back.
        {"a name beyond ASCII",
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c><c r=\"B1\"><v>2</v></c><\xC3\xA9/></row>",
         "A1 S:a, B1 N:2", false},
        {"bytes that are not UTF-8", "<row><c t=\"inlineStr\"><is><t>\xE9</t></is></c></row>", "!XML damaged", false},
        {"a character XML forbids", "<row><c><v>1\x01</v></c></row>", "!XML damaged", false},
        {"a reference to a character XML forbids", "<row><c><v>&#1;</v></c></row>", "!XML damaged", false},
        {"a hexadecimal reference with X", "<row><c><v>&#X31;</v></c></row>", "!XML damaged", false},
        {"an entity XML does not define", "<row><c><v>&nbsp;</v></c></row>", "!XML damaged", false},
        {"]]> in text", "<row><c><v>1]]>2</v></c></row>", "!XML damaged", false},
        {"-- in a comment", "<!-- a -- b -->", "!XML damaged", false},
        {"an end tag that does not match", "<row><c><v>1</v></row></c>", "!XML damaged", false},
        {"an attribute given twice", "<row r=\"1\" r=\"2\"/>", "!XML damaged", false},
        {"text after the root", "<worksheet/>x", "!XML damaged", false},
        {"two roots", "<worksheet/><worksheet/>", "!XML damaged", false},
        {"an XML declaration out of place", "\n<?xml version=\"1.0\"?><worksheet/>", "!XML damaged", false},
        {"the part cut short", "<worksheet><sheetData><row><c><v>1</v>", "!XML damaged", false},
        {"nesting past the limit", Repeat("<a>", kDepth - 1) + Repeat("</a>", kDepth - 1), "!nested too deeply", false},
        // Shared strings parts.
        {"Excel's shared strings",
         declaration + "\r\n<sst xmlns=\"main\" count=\"4\" uniqueCount=\"3\"><si><t>plain</t></si>"
                       "<si><t xml:space=\"preserve\"> spaced </t></si><si><t/></si></sst>",
         "plain| spaced |", true, true},
        {"rich runs without their phonetic runs",
         "<si><r><rPr><b/><sz val=\"11\"/></rPr><t>rich </t></r><r><t>text</t></r><rPh sb=\"0\" eb=\"1\"><t>ruby</t>"
         "</rPh><phoneticPr fontId=\"1\"/></si><si><t>a</t><rPh><t>b</t></rPh><t>c</t></si>",
         "rich text|ac", true, true},
        {"escapes, references, CDATA and line ends",
         "<si><t>_x0041__x00e9__x004G_ _x000D_&lt;&amp;&#x4E2D;<![CDATA[<&]]>\r\n</t></si>",
         "A\xC3\xA9_x004G_ \r<&\xE4\xB8\xAD<&\n", true, true},
        {"text outside si and t is left out", "<si>x<t>y</t>z</si><t>w</t>", "y", true, true},
        {"items written in the common shape and close to it",
         "<si><t>plain</t></si><si><t>\xE4\xB8\xAD\xF0\x9F\x98\x80</t></si><si><t></t></si><si><t>a</t><t>b</t></si>"
         "<si><t>a]b\t\"'</t></si><si ><t>c</t></si><si><t>d</t> </si><si><t>_x0041_</t></si>",
         "plain|\xE4\xB8\xAD\xF0\x9F\x98\x80||ab|a]b\t\"'|c|d|A", true, true},
        {"an item of bytes that are not UTF-8", "<si><t>a\xE4\xB8</t></si>", "!XML damaged", false, true},
        {"an item longer than any cell's text",
         "<si><t>" + std::string(reader::detail::kMaxCellRawBytes + 1, 'a') + "</t></si>",
         "!shared strings: a cell holds more than 32767", true, true},
        {"a prefixed part", "<x:sst xmlns:x=\"main\" x:uniqueCount=\"1\"><x:si><x:t>p</x:t></x:si></x:sst>", "p", true,
         true},
        {"a lying uniqueCount", "<sst uniqueCount=\"99999999999\"><si><t>p</t></si></sst>", "p", true, true},
        {"a shared string too long", "<si><t>" + std::string(32768, 'a') + "</t></si>",
         "!shared strings: a cell holds more than 32767", true, true},
        {"escapes counted as the characters they make",
         "<si><t>" + Repeat("_x0041_", 32767) + "</t></si><si><t>" + std::string(32767, 'b') + "</t></si>",
         Repeat("A", 32767) + "|" + std::string(32767, 'b'), true, true},
        {"a run of references longer than one batch", "<si><t>a" + Repeat("&#x4E2D;", 40) + "&amp;b</t></si>",
         "a" + Repeat("\xE4\xB8\xAD", 40) + "&b", true, true},
        {"a run of references ending in one the scanner does not read",
         "<si><t>" + Repeat("&#20013;", 20) + "&nbsp;</t></si>", "!XML damaged", false, true},
        {"a run of references past the length limit", "<si><t>" + Repeat("&#65;", 32768) + "</t></si>",
         "!shared strings: a cell holds more than 32767", true, true},
        {"shared strings the scanner leaves to expat",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><sst><si><t>\xE9</t></si></sst>", "\xC3\xA9", false, true},
        {"damaged shared strings", "<sst><si><t>a</t></si><si><t>b</si></sst>", "!XML damaged", false, true},
    };
    for (const Shape& shape : shapes) {
        // Labels every failure below with the shape's name.
        SCOPED_TRACE(shape.name);
        // Wraps a fragment into a whole part. Shared shapes go inside sst unless their text
        // already holds sst. Sheet shapes go inside worksheet and sheetData unless it holds
        // worksheet, so <c><v>7</v></c> is read inside <worksheet xmlns="main"><sheetData>. The
        // check is a plain substring search on the text.
        std::string xml =
            shape.shared ? (shape.xml.find("sst") != std::string::npos ? shape.xml
                                                                       : "<sst xmlns=\"main\">" + shape.xml + "</sst>")
            : shape.xml.find("worksheet") != std::string::npos
                ? shape.xml
                : "<worksheet xmlns=\"main\"><sheetData>" + shape.xml + "</sheetData></worksheet>";
        // Both readers take the same arguments, so one function serves the scanner run and the
        // expat run alike.
        auto read = shape.shared ? read_shared_part : read_sheet_part;
        // Auto lets the scanner read the part and fall back to expat when it gives up, recording
        // why in gave_up; Expat skips the scanner altogether.
        SheetReading scanned = read(xml, SheetParser::Auto);
        SheetReading expat = read(xml, SheetParser::Expat);
        // Each of the two readings must match the expected text on its own.
        for (const SheetReading* r : {&scanned, &expat}) {
            // The dump holds values, formula flags and formats, so those are what the readings are
            // compared on.
            std::string got = Dump(*r);
            // Expected errors match only in part. The dump must begin with ! and contain the rest
            // of the expected text somewhere, because messages can carry more, such as the part
            // name in front.
            if (shape.expected[0] == '!') {
                // rfind from position 0 can only match at the very start, so this is a prefix
                // test.
                EXPECT_EQ(got.rfind("!", 0), 0u) << got;
                // substr(1) drops the leading ! of the expected text.
                EXPECT_NE(got.find(shape.expected.substr(1)), std::string::npos) << got;
            } else {
                EXPECT_EQ(got, shape.expected);
            }
        }
        // The two readings must also agree with each other in full, error messages included.
        EXPECT_EQ(Dump(scanned), Dump(expat));
        // gave_up is null exactly when the scanner's own result stands, and this must match the
        // shape's scanned flag; the reason is printed on a mismatch.
        EXPECT_EQ(scanned.gave_up == nullptr, shape.scanned) << (scanned.gave_up ? scanned.gave_up : "scanned");
        // Strings and cells the scanner stored before giving up are taken back, so both books end
        // with the same counts. ASSERT ends the whole test on a mismatch, not just this shape.
        ASSERT_EQ(scanned.book->strings.size(), expat.book->strings.size());
        // The book-wide cell_total, which SheetBuilder is given, must agree as well.
        EXPECT_EQ(scanned.book->cell_total, expat.book->cell_total);
    }
}

// Numbers parsed straight from plain decimals are the doubles from_chars
// gives, bit for bit, and the same texts are refused.
TEST(SheetScanner, NumbersAsFromChars) {
    // Checks one text. parse_number must accept exactly what from_chars accepts once leading
    // spaces and plus signs and trailing spaces are trimmed, since from_chars takes neither.
    auto same = [](const std::string& text) {
        double fast = 0, slow = 0;
        bool ok = reader::detail::parse_number(text, fast);
        std::string_view s = text;
        while (!s.empty() && (s.front() == ' ' || s.front() == '+')) s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        auto r = std::from_chars(s.data(), s.data() + s.size(), slow);
        // The text counts as accepted only when the trimmed text is not empty, parses without
        // error and is consumed to its last character: 1e400 fails on range and 1ex on leftover
        // text.
        bool expected = !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
        EXPECT_EQ(ok, expected) << text;
        if (ok && expected) {
            // memcmp compares the bits, so 0 and -0, which == treats as equal, must also match in
            // sign.
            EXPECT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << text << ": " << fast << " vs " << slow;
        }
    };
    // The fixed texts cover signs, bare points, exponents without digits, numbers around 2^53
    // where doubles stop holding every integer, decimals doubles cannot hold exactly, subnormals,
    // overflow, underflow and texts from_chars refuses.
    for (const char* text : {"0",
                             "-0",
                             "0.0",
                             "-0.0",
                             ".5",
                             "5.",
                             "-.5",
                             ".",
                             "-",
                             "",
                             "+",
                             " 7 ",
                             "+1.5",
                             "1e5",
                             "1E+05",
                             "1e-5",
                             "00012.50",
                             "0.1",
                             "0.3",
                             "2.675",
                             "1.005",
                             "45000.0416666667",
                             "0.000000000000000000001",
                             "9007199254740992",
                             "9007199254740993",
                             "9007199254740991.5",
                             "123456789012345678",
                             "1234567890123456789",
                             "12345678901234567890",
                             "0.1234567890123456789",
                             "1e22",
                             "1e23",
                             "1e-22",
                             "1e-23",
                             "4.35e-20",
                             "9.999999999999999e22",
                             "8.98846567431158e307",
                             "2.2250738585072014e-308",
                             "4.9e-324",
                             "1e400",
                             "1e-400",
                             "1e",
                             "1e+",
                             "1e-",
                             "1ex",
                             "1.2.3",
                             "--1",
                             "-+1",
                             "1 2",
                             "0x10",
                             "inf",
                             "nan",
                             "1,5",
                             "\xD9\xA1",
                             "0e999",
                             "12e0000000000000000001"})
        same(text);
    // Random decimals of up to 20 digits and exponents around the exact range.
    std::mt19937_64 random(24);
    // The fixed seed makes the 200000 random texts the same on every run.
    for (int i = 0; i < 200000; ++i) {
        // About one text in four gets a leading minus.
        std::string text = random() % 4 == 0 ? "-" : "";
        // digits runs from 1 to 20 and point from -1 to digits. A point of -1 or digits never
        // equals a digit index, so no point is written. With digits = 3 and point = 1 a text looks
        // like 4.07, and point = 0 gives .407.
        int digits = 1 + int(random() % 20), point = int(random() % (digits + 2)) - 1;
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            // Digits are drawn independently, so leading zeros such as 007 occur too.
            text += char('0' + random() % 10);
        }
        // One text in three gets an exponent from -30 to 30, as in 4.07e-12.
        if (random() % 3 == 0) text += "e" + std::to_string(int(random() % 61) - 30);
        same(text);
    }
}

// Shared string numbers are read as from_chars reads them, the same texts refused.
TEST(SheetScanner, IndicesAsFromChars) {
    // The texts include 4294967295, the largest uint32_t, and one past it, as well as leading
    // zeros, signs, spaces, a decimal point and a byte beyond ASCII.
    for (const char* text : {"", "0", "7", "007", "123456789", "999999999", "1234567890", "4294967295", "4294967296",
                             "000000000012", "+1", "-1", "1a", " 1", "1 ", "1.0", "\xB1"}) {
        uint32_t quick = 0, slow = 0;
        // Both parsers must accept or refuse each text alike, and the values are compared only
        // where parse_int accepts.
        bool quick_ok = reader::detail::parse_index(text, quick), slow_ok = reader::detail::parse_int(text, slow);
        EXPECT_EQ(quick_ok, slow_ok) << text;
        if (slow_ok) {
            EXPECT_EQ(quick, slow) << text;
        }
    }
}

// The worksheets openpyxl and the fixtures script write are read by the scanner.
TEST(SheetScanner, WritersPartsAreScanned) {
    // Each fixture must open as a zip, and the scanner must read every worksheet in it without
    // giving up.
    for (const char* file : {"same.xlsx", "chart.xlsx", "crafted.xlsx", "crafted_stored.xlsx"}) {
        std::vector<uint8_t> data = load(file);
        reader::detail::ZipArchive zip;
        std::string error;
        // An archive that will not open fails the test and shows the error.
        ASSERT_TRUE(zip.open(data.data(), data.size(), error)) << file << ": " << error;
        reader::detail::Inflater buffer;
        int parts = 0;
        // Worksheets are looked up under two naming layouts, numbered from 1 up to the first
        // missing entry.
        for (const char* folder : {"xl/worksheets/sheet", "wb/sheets/s"})
            for (int i = 1;; ++i) {
                // find gives null when no entry has the name, and that ends the numbering.
                const reader::detail::ZipArchive::Entry* e = zip.find(folder + std::to_string(i) + ".xml");
                if (!e) break;
                std::string_view bytes;
                ASSERT_TRUE(zip.read_whole(*e, bytes, buffer, error)) << error;
                SheetReading r = read_sheet_part(bytes, SheetParser::Auto);
                EXPECT_TRUE(r.ok) << file << " " << e->name << ": " << r.error;
                // A null gave_up means the scanner's own result stood, with no fallback to expat.
                EXPECT_EQ(r.gave_up, nullptr) << file << " " << e->name << ": " << r.gave_up;
                ++parts;
            }
        // At least one worksheet must be found, so a fixture that uses neither layout cannot pass
        // without any checks.
        EXPECT_GT(parts, 0) << file;
    }
}

}  // namespace
