// The stand-in "Excel.Application", created by its ProgID and driven
// through the program's own automation layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/automation.h"
#include "tests/reader/processor_time.h"

namespace {

Text fixture(const char* name) { return Text(STANDIN_FIXTURES "/") + name; }

// A search of one workbook, opening included, in processor time: well
// under a second for every test workbook, hours for a walk over 17 billion
// cells; wide, for a loaded machine.
const double kSearchBudget = 3.0;

bool failed() { return !com_last_error_text().empty(); }
// The last failure's text holds the server's description, or the HRESULT.
bool failed_with(const char* what) { return com_last_error_text().find(what) != Text::npos; }

class StandinExcel : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        app = create_object("Excel.Application");
        ASSERT_FALSE(app.empty()) << com_last_error_text();
    }
    void TearDown() override {
        app.release();
        CoUninitialize();
    }
    ComObject open(const char* name) { return app.get("Workbooks").call("Open", {fixture(name)}); }
    // A sheet of the active workbook, made the active sheet.
    ComObject activate(const Text& sheet) {
        ComObject s = app.get("ActiveWorkbook").get("Sheets").get("Item", {sheet});
        s.call("Activate");
        return s;
    }
    // Range.Find with all eight arguments, as the program passes them; the
    // found cell's address, "" for Nothing, "!" for a failure.
    Text find(const ComObject& range, const Text& what, const char* after, int look_at = 2, int order = 1,
              int direction = 1, bool match_case = false, bool match_byte = false) {
        ComObject start = app.get("Range", {after});
        ComObject found = range.call("FIND", {what, start, -4163, look_at, order, direction, match_case, match_byte});
        return address_of(found);
    }
    static Text address_of(const ComObject& found) {
        if (failed()) return "!";
        return found.empty() ? "" : found.get_text("Address", {false, false});
    }
    ComObject app;
};

// ---------------------------------------------------------------- Find

TEST_F(StandinExcel, FindFollowsExcelsOrderAndMatching) {
    ASSERT_FALSE(open("find.xls").empty());
    // "Find": A1 apple, C1 Pineapple, B2 APPLE, A3 pear, D3 apple pie, E4 Apple.
    const struct {
        const char* sheet;
        const char* range;
        const char* what;
        const char* after;
        int look_at, order, direction;
        bool match_case, match_byte;
        const char* found;
    } cases[] = {
        {"Find", "A1:E4", "apple", "A1", 2, 1, 1, false, false, "C1"},  // starts after After
        {"Find", "A1:E4", "apple", "E4", 2, 1, 1, false, false, "A1"},  // wraps to the start
        {"Find", "A1:E4", "apple", "A1", 1, 1, 1, false, false, "B2"},  // whole
        {"Find", "A1:E4", "apple", "A1", 1, 1, 1, true, false, "A1"},   // After itself last
        {"Find", "A1:E4", "Apple", "A1", 2, 1, 1, true, false, "E4"},   // case
        {"Find", "A1:E4", "Apple", "A1", 2, 1, 1, false, false, "C1"},
        {"Find", "A1:E4", "apple", "A1", 2, 2, 1, false, false, "B2"},   // by columns
        {"Find", "A1:E4", "apple", "A1", 2, 1, 2, false, false, "E4"},   // backwards, wrapping
        {"Find", "A1:E4", "p?ar", "A1", 1, 1, 1, false, false, "A3"},    // wildcards
        {"Find", "A1:E4", "banana", "A1", 2, 1, 1, false, false, ""},    // nothing
        {"Find", "A1:E4", "", "A1", 2, 1, 1, false, false, "B1"},        // an empty What: empty cells
        {"Find", "B2:E4", "apple", "B2", 2, 1, 1, false, false, "D3"},   // only inside the range
        {"Single", "A1:C3", "only", "B2", 2, 1, 1, false, false, "B2"},  // a single hit is itself
        {"Offset", "A1:C8", "target", "A1", 2, 1, 1, false, false, "C8"},
        {"Values", "A1:B11", "0.3", "A1", 1, 1, 1, false, false, "B1"},  // numbers as displayed
        {"Values", "A1:B11", "0.30000000000000004", "A1", 2, 1, 1, false, false, ""},
        {"Values", "A1:B11", "#div", "A1", 2, 1, 1, false, false, "A8"},
        {"Values", "A1:B11", "true", "A1", 1, 1, 1, false, false, "A6"},
        {"中文表", "A1:B2", "苹果", "A1", 2, 1, 1, false, false, "B1"},
        {"中文表", "A1:B2", "abc", "A1", 1, 1, 1, false, false, "A2"},  // full-width ＡＢＣ
        {"中文表", "A1:B2", "abc", "A1", 1, 1, 1, false, true, "B2"},
        {"Empty", "A1:C3", "x", "A1", 2, 1, 1, false, false, ""},
    };
    for (const auto& c : cases) {
        activate(c.sheet);
        ComObject range = app.get("ActiveWorkbook").get("Sheets").get("Item", {Text(c.sheet)}).get("Range", {c.range});
        EXPECT_EQ(find(range, c.what, c.after, c.look_at, c.order, c.direction, c.match_case, c.match_byte), c.found)
            << c.sheet << " " << c.what << " after " << c.after;
    }
}

// The search's loop: Find, then FindNext over the used range after each hit
// until it comes back to the first.
TEST_F(StandinExcel, FindNextKeepsTheSettingsAndComesBackToTheFirstHit) {
    ASSERT_FALSE(open("find.xls").empty());
    const struct {
        const char* sheet;
        const char* range;
        const char* what;
        int look_at;
        std::vector<Text> hits;
    } cases[] = {
        {"Find", "A1:E4", "apple", 2, {"C1", "B2", "D3", "E4", "A1"}},
        {"Find", "A1:E4", "apple", 1, {"B2", "E4", "A1"}},  // whole carries over
        {"Single", "A1:C3", "only", 2, {"B2"}},
        // Find covers A1:C8 only; FindNext runs over the used range C3:E10.
        {"Offset", "A1:C8", "target", 2, {"C8", "E10", "D5"}},
    };
    for (const auto& c : cases) {
        ComObject sheet = activate(c.sheet);
        std::vector<Text> hits;
        Text hit = find(sheet.get("Range", {c.range}), c.what, "A1", c.look_at);
        Text first = hit;
        while (!hit.empty() && hit != "!" && hits.size() < 20) {
            hits.push_back(hit);
            Text used = sheet.get("UsedRange").get_text("Address", {false, false});
            hit = address_of(app.get("Range", {used}).call("FindNext", {app.get("Range", {hit})}));
            if (hit == first) break;
        }
        EXPECT_EQ(hits, c.hits) << c.sheet;
    }
}

// Ends the test program, failing, once it has spent `seconds` of processor
// time while the budget lives: a walk over a sheet's whole area (17 billion
// cells) would otherwise hold the test for hours.
class ProcessorBudget {
public:
    ProcessorBudget(double seconds, std::string what) : limit_(ProcessorSeconds() + seconds) {
        watch_ = std::thread([this, what] {
            while (!over_) {
                if (ProcessorSeconds() > limit_) {
                    std::fprintf(stderr, "%s: over its budget of processor time\n", what.c_str());
                    std::fflush(stderr);
                    TerminateProcess(GetCurrentProcess(), 3);
                }
                Sleep(100);
            }
        });
    }
    ~ProcessorBudget() {
        over_ = true;
        watch_.join();
    }

private:
    double limit_;
    std::atomic<bool> over_{false};
    std::thread watch_;
};

// What cellhound_com's search reads of a workbook, in its calls: per sheet
// the used range, Find after its first cell and FindNext until the first hit
// comes back; per hit its row's texts up to the last used column, at most 50.
struct Hit {
    int sheet;
    Text address;
    std::map<int, Text> shown;  // the row's cells that show a text, by column
    int columns;                // cells read
    bool operator==(const Hit& o) const {
        return sheet == o.sheet && address == o.address && shown == o.shown && columns == o.columns;
    }
};

void PrintTo(const Hit& h, std::ostream* os) { *os << h.sheet << " " << h.address << " (" << h.shown.size() << ")"; }

std::vector<Hit> SearchAsTheProgramDoes(ComObject& app, const Text& path, const Text& what) {
    std::vector<Hit> hits;
    ComObject book = app.get("Workbooks").call("Open", {path, 0, true});
    int sheets = book.get("Sheets").get_int("Count");
    for (int i = 1; i <= sheets; ++i) {
        ComObject sheet = book.get("Sheets").get("Item", {i});
        sheet.call("Activate");
        ComObject used = sheet.get("UsedRange");
        Text address = used.get_text("Address", {false, false});
        int columns = std::min(used.get_int("Column") + used.get("Columns").get_int("Count") - 1, 50);
        // Its first cell: the address may be whole rows or columns ("1:1048576", "A:A").
        ComObject corner = sheet.get("Cells").get("Item", {used.get_int("Row"), used.get_int("Column")});
        ComObject found = used.call("FIND", {what, corner, -4163, 2, 1, 1, false, false});
        Text hit = found.empty() ? Text() : found.get_text("Address", {false, false});
        Text first = hit;
        while (!hit.empty() && hits.size() < 2000) {
            Hit h{i, hit, {}, columns};
            int row = app.get("Range", {hit}).get_int("Row");
            for (int j = 1; j <= columns; ++j) {
                Text shown = sheet.get("Cells").get("Item", {row, j}).get_text("Text");
                if (!shown.empty()) h.shown[j] = shown;
            }
            hits.push_back(h);
            found = app.get("Range", {address}).call("FindNext", {app.get("Range", {hit})});
            hit = found.empty() ? Text() : found.get_text("Address", {false, false});
            if (hit == first) break;
        }
    }
    book.call("Close", {false});
    return hits;
}

// Sheets whose used areas are huge and nearly empty cost by the cells they
// hold: the whole search of each, opening included, in well under a second
// of processor time, where a walk over their areas took from seconds to
// hours. Hits and texts as for any sheet: blank cells show nothing.
TEST_F(StandinExcel, HugeNearlyEmptyAreasCostByTheCellsHeld) {
    std::vector<Hit> tall;
    for (int i = 1; i <= 1000; ++i) tall.push_back({i, "A1048576", {{1, "目标在底"}}, 1});
    const struct {
        const char* file;
        std::vector<Hit> hits;
    } cases[] = {
        {"corners.xlsx", {{1, "XFD1048576", {}, 50}, {1, "A1", {{1, "目标在首"}}, 50}}},
        {"tall_sheets.xlsx", tall},
        {"last_corner.xlsx",
         {{1, "C2", {{3, "这是目标"}}, 5},
          {1, "A3", {{1, "目标目标"}, {5, "目标"}}, 5},
          {1, "E3", {{1, "目标目标"}, {5, "目标"}}, 5},
          {1, "D5", {{2, "无"}, {4, "目标 1"}}, 5},
          {1, "A6", {{1, "目标 2"}}, 5},
          {1, "A1", {{1, "目标"}, {2, "x"}}, 5},
          {2, "C2", {{2, "目标"}, {3, "目标"}, {4, "目标"}}, 8},
          {2, "D2", {{2, "目标"}, {3, "目标"}, {4, "目标"}}, 8},
          {2, "F3", {{2, "1"}, {6, "目标"}}, 8},
          {2, "B4", {{2, "目标"}}, 8},
          {2, "G9", {{7, "目标"}, {8, "目标"}}, 8},
          {2, "H9", {{7, "目标"}, {8, "目标"}}, 8},
          {2, "B2", {{2, "目标"}, {3, "目标"}, {4, "目标"}}, 8},
          {3, "XFD1048576", {}, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        double start = ProcessorSeconds();
        std::vector<Hit> hits;
        {
            ProcessorBudget budget(kSearchBudget, c.file);
            hits = SearchAsTheProgramDoes(app, fixture(c.file), "目标");
        }
        EXPECT_LT(ProcessorSeconds() - start, kSearchBudget);
        EXPECT_EQ(hits, c.hits);
    }
    // A range's one text, or Null, read from the cells it holds.
    ASSERT_FALSE(open("corners.xlsx").empty());
    ProcessorBudget budget(kSearchBudget, "texts");
    EXPECT_EQ(app.get("Range", {"A1:XFD1048576"}).get_variant("Text").type(), VT_NULL);
    EXPECT_EQ(app.get("Range", {"B1:XFD1048575"}).get_text("Text"), "");
    EXPECT_EQ(app.get("Range", {"A1:A1048575"}).get_variant("Text").type(), VT_NULL);
    EXPECT_EQ(app.get("Range", {"XFD1048576"}).get_text("Text"), "目标在尾");
    // By columns and backwards too.
    ComObject all = app.get("Range", {"A1:XFD1048576"});
    EXPECT_EQ(find(all, "目标", "A1", 2, 2, 1), "XFD1048576");
    EXPECT_EQ(find(all, "目标", "XFD1048576", 2, 2, 2), "A1");
    EXPECT_EQ(find(all, "目标在首", "XFD1048576", 2, 1, 2), "A1");
    EXPECT_EQ(find(all, "", "A1", 2, 1, 1), "B1");  // an empty What: the first empty cell
}

TEST_F(StandinExcel, FindRejectsAnAfterOutsideTheRange) {
    ASSERT_FALSE(open("find.xls").empty());
    EXPECT_EQ(find(app.get("Range", {"B2:C3"}), "apple", "A1"), "!");
    EXPECT_TRUE(failed_with("After"));
}

// ---------------------------------------------------------------- sheets, ranges, texts

TEST_F(StandinExcel, UsedRangeIsTheBoundingBoxOfUsedCells) {
    ASSERT_FALSE(open("find.xls").empty());
    const struct {
        const char* sheet;
        const char* address;
        int rows, columns;
    } cases[] = {{"Find", "A1:E4", 4, 5}, {"Offset", "C3:E10", 8, 3}, {"Empty", "A1", 1, 1}};
    for (const auto& c : cases) {
        ComObject used = app.get("ActiveWorkbook").get("Sheets").get("Item", {c.sheet}).get("UsedRange");
        EXPECT_EQ(used.get_text("Address", {false, false}), c.address);
        EXPECT_EQ(used.get("Rows").get_int("Count"), c.rows);
        EXPECT_EQ(used.get("Columns").get_int("Count"), c.columns);
    }
}

TEST_F(StandinExcel, SheetsCountChartSheetsWorksheetsDoNot) {
    ASSERT_FALSE(open("charts.xlsx").empty());  // Data, Chart (chart sheet), After
    ComObject book = app.get("ActiveWorkbook");
    EXPECT_EQ(book.get("Sheets").get_int("Count"), 3);
    EXPECT_EQ(book.get("Worksheets").get_int("Count"), 2);
    EXPECT_EQ(book.get("Sheets").get("Item", {2}).get_text("Name"), "Chart");
    EXPECT_EQ(book.get("Worksheets").get("Item", {2}).get_text("Name"), "After");
    EXPECT_EQ(book.get("Worksheets").get("Item", {2}).get_int("Index"), 3);
    EXPECT_EQ(app.get("Sheets").get("Item", {"chart"}).get_int("Index"), 2);  // names ignore case
    for (const Arg& missing : {Arg("Chart"), Arg(4), Arg(0)}) {
        EXPECT_TRUE(app.get("Worksheets").get("Item", {missing}).empty());
        EXPECT_TRUE(failed_with("subscript out of range"));
    }
    // A chart sheet can be activated but has no cells.
    book.get("Sheets").get("Item", {2}).call("Activate");
    EXPECT_FALSE(failed());
    EXPECT_EQ(app.get("ActiveSheet").get_text("Name"), "Chart");
    EXPECT_TRUE(app.get("Range", {"A1"}).empty());
    EXPECT_TRUE(failed());
    EXPECT_EQ(book.get("Sheets").get("Item", {3}).get("Range", {"B2"}).get_text("Text"), "after");
}

TEST_F(StandinExcel, AddressForms) {
    ASSERT_FALSE(open("find.xls").empty());
    const struct {
        const char* range;
        Arg row_abs, col_abs;
        const char* address;
    } cases[] = {
        {"B3", false, false, "B3"},         {"B3", kMissing, kMissing, "$B$3"},  // absolute unless told otherwise
        {"$B$3", false, false, "B3"},       {"b3", kMissing, false, "B$3"},       {"B3", false, true, "$B3"},
        {"A1:F20", false, false, "A1:F20"}, {"F20:A1", true, true, "$A$1:$F$20"}, {"IV65536", false, false, "IV65536"},
        {"2:3", false, false, "2:3"},       {"A:B", true, true, "$A:$B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app.get("Range", {c.range}).get_text("Address", {c.row_abs, c.col_abs}), c.address) << c.range;
    for (const char* bad : {"A1:", "", "A0", "IW1", "A65537", "A1:B", "A$", "1A"}) {
        EXPECT_TRUE(app.get("Range", {bad}).empty()) << bad;
        EXPECT_TRUE(failed_with("not a valid range address")) << bad;
    }
    ComObject cells = app.get("ActiveSheet").get("Cells");
    EXPECT_EQ(cells.get_text("Address", {false, false}), "1:65536");
    EXPECT_EQ(cells.get("item", {3, 2}).get_text("Address", {false, false}), "B3");
    ComObject block = app.get("Range", {"B2:D5"});
    EXPECT_EQ(block.get("Item", {2, 3}).get_text("Address", {false, false}), "D3");
    EXPECT_EQ(block.get("Rows").get("Item", {2}).get_text("Address", {false, false}), "B3:D3");
    EXPECT_EQ(block.get_int("Count"), 12);
    EXPECT_EQ(app.get("Range", {"C7"}).get_int("row"), 7);
    EXPECT_EQ(app.get("Range", {"C7"}).get_int("Column"), 3);
}

TEST_F(StandinExcel, TextShowsWhatExcelDisplays) {
    ASSERT_FALSE(open("find.xls").empty());
    activate("Values");
    const struct {
        const char* cell;
        const char* text;
    } cases[] = {
        {"A1", "0.3"},   {"A2", "1.23457E+12"}, {"A3", "12345678901"}, {"A4", "-1.5"}, {"A5", "0.333333333"},
        {"A6", "TRUE"},  {"A7", "FALSE"},       {"A8", "#DIV/0!"},     {"A9", "#N/A"}, {"A10", "100"},
        {"A11", "text"}, {"Z99", ""},           {"A1:B1", "0.3"},  // every cell shows the same
    };
    for (const auto& c : cases) EXPECT_EQ(app.get("Range", {c.cell}).get_text("Text"), c.text) << c.cell;
    EXPECT_EQ(app.get("Range", {"A1:A2"}).get_variant("Text").type(), VT_NULL);  // cells that differ
    EXPECT_EQ(app.get("Range", {"A11:A12"}).get_variant("Text").type(), VT_NULL);
    // The cell form the program reads rows with.
    ComObject sheet = app.get("ActiveWorkbook").get("Sheets").get("Item", {4});
    EXPECT_EQ(sheet.get("cells").get("item", {8, 1}).get_text("Text"), "#DIV/0!");
    ComObject chinese = app.get("ActiveWorkbook").get("Sheets").get("Item", {"中文表"});
    EXPECT_EQ(chinese.get("Range", {"B1"}).get_text("Text"), "青苹果汁");
}

TEST_F(StandinExcel, ValueGivesTypedValues) {
    ASSERT_FALSE(open("find.xls").empty());
    activate("Values");
    Variant a1 = app.get("Range", {"A1"}).get_variant("Value");
    ASSERT_EQ(a1.type(), VT_R8);
    EXPECT_DOUBLE_EQ(a1.number(), 0.1 + 0.2);
    EXPECT_EQ(app.get("Range", {"A6"}).get_variant("Value").type(), VT_BOOL);
    Variant error = app.get("Range", {"A8"}).get_variant("Value");
    ASSERT_EQ(error.type(), VT_ERROR);
    EXPECT_EQ(error.raw().scode & 0xFFFF, 2007);  // CVErr(xlErrDiv0)
    EXPECT_EQ(app.get("Range", {"A11"}).get_text("Value"), "text");
    EXPECT_EQ(app.get("Range", {"Z99"}).get_variant("Value").type(), VT_EMPTY);
    Variant block = app.get("Range", {"A10:B11"}).get_variant("Value");
    ASSERT_EQ(block.type(), VT_ARRAY | VT_VARIANT);
    SAFEARRAY* array = block.raw().parray;
    ASSERT_EQ(SafeArrayGetDim(array), 2u);
    LONG at[2] = {2, 1};  // A11
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(SafeArrayGetElement(array, at, &v), S_OK);
    EXPECT_EQ(v.vt, VT_BSTR);
    VariantClear(&v);
}

TEST_F(StandinExcel, DatesAreDateValuesAndShowAsTheirFormats) {
    for (const char* file : {"formats.xls", "formats.xlsx"}) {
        ASSERT_FALSE(open(file).empty()) << file;
        Variant date = app.get("Range", {"A1"}).get_variant("Value");
        EXPECT_EQ(date.type(), VT_DATE) << file;
        EXPECT_DOUBLE_EQ(date.raw().date, 42722) << file;
        EXPECT_EQ(app.get("Range", {"B1"}).get_variant("Value").type(), VT_R8) << file;
        EXPECT_EQ(app.get("Range", {"A2"}).get_text("Text"), "2016年12月18日") << file;
        EXPECT_EQ(app.get("Range", {"B3"}).get_text("Text"), "1.23E+07") << file;
        // Values are looked at as shown, formulas as entered.
        ComObject range = app.get("Range", {"A1:C3"}), a1 = app.get("Range", {"A1"});
        EXPECT_EQ(address_of(range.call("Find", {"123,456", a1, -4163, 1, 1, 1, false, false})), "B1") << file;
        EXPECT_EQ(address_of(range.call("Find", {"123,456", a1, -4123, 1, 1, 1, false, false})), "") << file;
        EXPECT_EQ(address_of(range.call("Find", {"123456", a1, -4123, 1, 1, 1, false, false})), "B1") << file;
        app.get("ActiveWorkbook").call("Close", {false});
    }
}

// Mac Excel's 1904 date system, and codes a workbook keeps under built-in
// indexes (0, 1 and 50 here), which show instead of the built-in ones.
TEST_F(StandinExcel, WorkbookDateSystemAndOwnCodesShow) {
    const struct {
        const char* file;
        const char* cell;
        const char* text;
    } cases[] = {
        {"date1904.xlsx", "A1", "04/28/2016 11:30:00 AM"},
        {"date1904.xlsx", "B1", "2016/12/18"},
        {"redefined.xlsx", "A1", "2.500"},
        {"redefined.xlsx", "B1", "2016-12-18"},
        {"redefined.xlsx", "C1", "1,234.5"},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(open(c.file).empty()) << c.file;
        EXPECT_EQ(app.get("Range", {c.cell}).get_text("Text"), c.text) << c.file << " " << c.cell;
        app.get("ActiveWorkbook").call("Close", {false});
    }
}

TEST_F(StandinExcel, Excel95WorkbooksShowTextsOfTheirCodePage) {
    const struct {
        const char* file;
        const char* cell;
        const char* text;
    } cases[] = {
        {"excel95_gbk.xls", "A1", "中文字符"},
        {"excel95_gbk.xls", "B1", "2016/12/18"},
        {"excel95_sjis.xls", "A1", "漢字テキスト"},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(open(c.file).empty()) << c.file;
        EXPECT_EQ(app.get("Range", {c.cell}).get_text("Text"), c.text) << c.file << " " << c.cell;
        app.get("ActiveWorkbook").call("Close", {false});
    }
    ASSERT_FALSE(open("excel95_gbk.xls").empty());
    EXPECT_EQ(app.get("ActiveWorkbook").get("Sheets").get("Item", {1}).get_text("Name"), "中文表");
    EXPECT_EQ(find(app.get("Range", {"A1:B2"}), "目标", "A1"), "A2");
}

// ---------------------------------------------------------------- workbooks

TEST_F(StandinExcel, OpenFailsForMissingFilesNonWorkbooksAndSameNames) {
    EXPECT_TRUE(app.get("ActiveWorkbook").empty());  // Nothing, not a failure
    EXPECT_FALSE(failed());
    EXPECT_TRUE(app.get("Sheets").empty());
    EXPECT_TRUE(failed());
    ASSERT_FALSE(open("find.xls").empty());
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"missing.xls", "could not be found"},
        {"notbook.xls", "cannot be opened as a workbook"},
        {"encrypted.xlsx", "cannot be opened as a workbook: workbook is encrypted (password protected)"},
        {"sub/find.xls", "already open"},
        {"", "could not be found"},
        // Names of the serial device: its read would wait for good.
        {"com1.xls", "not a file on disk"},
        {"aux.xls", "not a file on disk"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(open(c.name).empty()) << c.name;
        EXPECT_TRUE(failed_with(c.why)) << c.name << ": " << com_last_error_text();
    }
    EXPECT_EQ(app.get("Workbooks").get_int("Count"), 1);
    EXPECT_EQ(app.get("ActiveWorkbook").get_text("Name"), "find.xls");
    // The same file again just comes back.
    EXPECT_EQ(open("find.xls").get_text("Name"), "find.xls");
    EXPECT_EQ(app.get("Workbooks").get_int("Count"), 1);
}

TEST_F(StandinExcel, OpenTakesTheProgramsArgumentForms) {
    ComObject books = app.get("Workbooks");
    // Filename, UpdateLinks, ReadOnly as the search opens; with passwords as the password form does.
    books.call("open", {fixture("find.xls"), 0, true});
    EXPECT_FALSE(failed());
    ComObject second = books.call("Open", {fixture("charts.xlsx"), 0, false, kMissing, "pw", "pw"});
    EXPECT_EQ(second.get_text("Name"), "charts.xlsx");
    EXPECT_EQ(books.get_int("Count"), 2);
}

TEST_F(StandinExcel, WorkbooksByNumberOrNameActivationAndClose) {
    ComObject books = app.get("Workbooks");
    ASSERT_FALSE(open("find.xls").empty());
    ASSERT_FALSE(open("charts.xlsx").empty());
    EXPECT_EQ(app.get("ActiveWorkbook").get_text("Name"), "charts.xlsx");  // the one opened last
    EXPECT_EQ(books.get("Item", {1}).get_text("Name"), "find.xls");
    EXPECT_TRUE(books.get("Item", {3}).empty());
    EXPECT_TRUE(books.get("Item", {"2019"}).empty());  // a text is a name
    ComObject find = books.get("Item", {"FIND.XLS"});
    find.call("Activate");
    EXPECT_EQ(app.get("ActiveWorkbook").get_text("Name"), "find.xls");
    EXPECT_TRUE(find.get_bool("Saved"));
    EXPECT_TRUE(find.put("Saved", {true}));
    EXPECT_TRUE(find.put("CheckCompatibility", {false}));
    EXPECT_FALSE(find.get_bool("CheckCompatibility"));
    find.call("Close");
    EXPECT_FALSE(failed());
    // The workbook active before takes over; the closed one's objects are dead.
    EXPECT_EQ(app.get("ActiveWorkbook").get_text("Name"), "charts.xlsx");
    EXPECT_EQ(books.get_int("Count"), 1);
    EXPECT_EQ(find.get_text("Name"), "");
    EXPECT_TRUE(failed_with("closed"));
    books.get("Item", {1}).call("Close", {false});
    EXPECT_FALSE(failed());
    EXPECT_TRUE(app.get("ActiveWorkbook").empty());
    EXPECT_TRUE(app.get("ActiveSheet").empty());
}

TEST_F(StandinExcel, ActivateAndSelect) {
    ASSERT_FALSE(open("find.xls").empty());
    ComObject sheets = app.get("ActiveWorkbook").get("Sheets");
    EXPECT_EQ(app.get("ActiveSheet").get_text("Name"), "Find");
    sheets.get("Item", {"Hidden"}).call("Activate");
    EXPECT_TRUE(failed_with("hidden"));
    EXPECT_EQ(app.get("ActiveSheet").get_text("Name"), "Find");
    sheets.get("Item", {2}).get("Range", {"B2"}).call("Select");
    EXPECT_TRUE(failed_with("not on the active sheet"));
    sheets.get("Item", {2}).call("Activate");
    EXPECT_EQ(app.get("ActiveWorkbook").get("ActiveSheet").get_int("Index"), 2);
    app.get("ActiveWorkbook").get("ActiveSheet").get("Range", {"B2"}).call("Select");
    EXPECT_FALSE(failed());
}

// ---------------------------------------------------------------- the dispatch itself

TEST_F(StandinExcel, DispatchRules) {
    // Names ignore case; unknown ones are refused.
    EXPECT_EQ(app.get("WORKBOOKS").get_int("count"), 0);
    app.get("NoSuchMember");
    EXPECT_TRUE(failed_with("0x80020006"));  // DISP_E_UNKNOWNNAME
    // Property writes and reads.
    EXPECT_FALSE(app.get_bool("Visible"));
    EXPECT_TRUE(app.put("Visible", {true}));
    EXPECT_TRUE(app.get_bool("Visible"));
    EXPECT_TRUE(app.put("DisplayAlerts", {false}));
    EXPECT_FALSE(app.get_bool("DisplayAlerts"));
    EXPECT_TRUE(app.put("AutomationSecurity", {3}));
    EXPECT_EQ(app.get_int("AutomationSecurity"), 3);
    EXPECT_FALSE(app.put("AutomationSecurity", {7}));
    // Writing something that is no property; too many arguments.
    EXPECT_FALSE(app.put("Workbooks", {1}));
    app.call("Quit", {1});
    EXPECT_TRUE(failed_with("0x8002000E"));  // DISP_E_BADPARAMCOUNT
    // A required argument missing, and a wrong argument type.
    app.get("Workbooks").get("Item", {kMissing});
    EXPECT_TRUE(failed_with("0x8002000F"));  // DISP_E_PARAMNOTOPTIONAL
    ASSERT_FALSE(open("find.xls").empty());
    app.get("Range", {"A1"}).get_text("Address", {"maybe"});
    EXPECT_TRUE(failed_with("0x80020005"));  // DISP_E_TYPEMISMATCH
}

TEST_F(StandinExcel, QuitEndsEveryLaterCall) {
    ASSERT_FALSE(open("find.xls").empty());
    ComObject range = app.get("Range", {"A1"});
    app.call("Quit");
    EXPECT_FALSE(failed());
    EXPECT_TRUE(app.get("Workbooks").empty());
    EXPECT_TRUE(failed_with("quit"));
    range.get_text("Text");
    EXPECT_TRUE(failed_with("quit"));
    EXPECT_FALSE(app.put("Visible", {true}));
}

TEST_F(StandinExcel, EachApplicationIsAnExcelOfItsOwn) {
    ASSERT_FALSE(open("find.xls").empty());
    ComObject other = create_object("Excel.Application");
    ASSERT_FALSE(other.empty());
    EXPECT_EQ(other.get("Workbooks").get_int("Count"), 0);
    // So the same workbook name can be open in both.
    EXPECT_FALSE(other.get("Workbooks").call("Open", {fixture("sub/find.xls")}).empty());
}

// ---------------------------------------------------------------- the journal

std::vector<std::string> journal_lines(const Text& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('\t') + 1));
    return lines;
}

TEST(StandinExcelJournal, RecordsOpensClosesVisibilitySelectionAndLeftovers) {
    Text path = fixture("journal.txt");
    DeleteFileA(path.c_str());
    SetEnvironmentVariableA("CELLHOUND_EXCEL_JOURNAL", path.c_str());
    CoInitialize(nullptr);
    {
        ComObject held;
        {
            ComObject app = create_object("Excel.Application");
            ComObject books = app.get("Workbooks");
            books.call("Open", {fixture("find.xls")});
            books.call("Open", {fixture("missing.xls")});
            app.get("ActiveWorkbook").get("Sheets").get("Item", {2}).call("Activate");
            app.get("Range", {"B2"}).call("Select");
            app.put("Visible", {true});
            held = app.get("ActiveSheet").get("Range", {"C3"});
        }  // the caller lets go of the Application, keeping one Range
        ComObject app = create_object("Excel.Application");
        app.get("Workbooks").call("Open", {fixture("charts.xlsx")});
        app.get("ActiveWorkbook").call("Close");
        app.get("Workbooks").call("Open", {fixture("find.xls")});
        app.call("Quit");
    }
    CoUninitialize();
    SetEnvironmentVariableA("CELLHOUND_EXCEL_JOURNAL", nullptr);
    Text find = fixture("find.xls"), missing = fixture("missing.xls"), charts = fixture("charts.xlsx");
    for (Text* p : {&find, &missing, &charts})
        for (char& c : *p) c = c == '/' ? '\\' : c;
    std::vector<std::string> lines = journal_lines(path);
    const std::vector<std::string> expected = {
        "start",
        "open\t" + find,
        "open-failed\t" + missing + "\t'" + missing + "' could not be found or read.",
        "select\tfind.xls\tSingle\tB2",
        "visible\t1",
        "release\tvisible=1",
        "left-open\tfind.xls",
        "referenced\tRange\t[find.xls]Single!C3",
        "start",
        "open\t" + charts,
        "close\tcharts.xlsx",
        "open\t" + find,
        "quit",
        "close\tfind.xls",
        "release\tvisible=0",
    };
    EXPECT_EQ(lines, expected);
    DeleteFileA(path.c_str());
}

}  // namespace
