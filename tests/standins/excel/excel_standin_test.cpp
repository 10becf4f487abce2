// The stand-in "Excel.Application", created by its ProgID and driven with
// late-bound calls the way the program drives Excel.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "late_bound.h"

using late_bound::Missing;
using late_bound::Value;

namespace {

std::wstring fixture(const wchar_t* name) { return std::wstring(L"" STANDIN_FIXTURES L"/") + name; }

std::string narrow(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

class StandinExcel : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        app = late_bound::create(L"Excel.Application");
        ASSERT_TRUE(app.ok()) << std::hex << app.hr() << " " << narrow(app.error());
    }
    void TearDown() override {
        app = Value();
        CoUninitialize();
    }
    Value open(const wchar_t* name) { return app(L"Workbooks")(L"Open", {fixture(name)}); }
    // A sheet of the active workbook, made the active sheet.
    Value activate(const wchar_t* sheet) {
        Value s = app(L"ActiveWorkbook")(L"Sheets")(L"Item", {sheet});
        s(L"Activate");
        return s;
    }
    // Range.Find with all eight arguments, as the program passes them; the
    // found cell's address, "" for Nothing, "!" and the error for a failure.
    std::wstring find(const Value& range, const wchar_t* what, const wchar_t* after, int look_at = 2,
                      int order = 1, int direction = 1, bool match_case = false, bool match_byte = false) {
        Value start = app(L"Range", {after});
        Value found = range(L"FIND", {what, start, -4163, look_at, order, direction, match_case, match_byte});
        return address_of(found);
    }
    static std::wstring address_of(const Value& found) {
        if (!found.ok()) return L"!" + found.error();
        if (found.is_nothing()) return L"";
        return found(L"Address", {false, false}).text();
    }
    Value app;
};

// ---------------------------------------------------------------- Find

TEST_F(StandinExcel, FindFollowsExcelsOrderAndMatching) {
    ASSERT_TRUE(open(L"find.xls").ok());
    // "Find": A1 apple, C1 Pineapple, B2 APPLE, A3 pear, D3 apple pie, E4 Apple.
    const struct {
        const wchar_t* sheet;
        const wchar_t* range;
        const wchar_t* what;
        const wchar_t* after;
        int look_at, order, direction;
        bool match_case, match_byte;
        const wchar_t* found;
    } cases[] = {
        {L"Find", L"A1:E4", L"apple", L"A1", 2, 1, 1, false, false, L"C1"},  // starts after After
        {L"Find", L"A1:E4", L"apple", L"E4", 2, 1, 1, false, false, L"A1"},  // wraps to the start
        {L"Find", L"A1:E4", L"apple", L"A1", 1, 1, 1, false, false, L"B2"},  // whole
        {L"Find", L"A1:E4", L"apple", L"A1", 1, 1, 1, true, false, L"A1"},   // After itself last
        {L"Find", L"A1:E4", L"Apple", L"A1", 2, 1, 1, true, false, L"E4"},   // case
        {L"Find", L"A1:E4", L"Apple", L"A1", 2, 1, 1, false, false, L"C1"},
        {L"Find", L"A1:E4", L"apple", L"A1", 2, 2, 1, false, false, L"B2"},  // by columns
        {L"Find", L"A1:E4", L"apple", L"A1", 2, 1, 2, false, false, L"E4"},  // backwards, wrapping
        {L"Find", L"A1:E4", L"p?ar", L"A1", 1, 1, 1, false, false, L"A3"},   // wildcards
        {L"Find", L"A1:E4", L"banana", L"A1", 2, 1, 1, false, false, L""},   // nothing
        {L"Find", L"A1:E4", L"", L"A1", 2, 1, 1, false, false, L"B1"},       // an empty What: empty cells
        {L"Find", L"B2:E4", L"apple", L"B2", 2, 1, 1, false, false, L"D3"},  // only inside the range
        {L"Single", L"A1:C3", L"only", L"B2", 2, 1, 1, false, false, L"B2"},  // a single hit is itself
        {L"Offset", L"A1:C8", L"target", L"A1", 2, 1, 1, false, false, L"C8"},
        {L"Values", L"A1:B11", L"0.3", L"A1", 1, 1, 1, false, false, L"B1"},  // numbers as displayed
        {L"Values", L"A1:B11", L"0.30000000000000004", L"A1", 2, 1, 1, false, false, L""},
        {L"Values", L"A1:B11", L"#div", L"A1", 2, 1, 1, false, false, L"A8"},
        {L"Values", L"A1:B11", L"true", L"A1", 1, 1, 1, false, false, L"A6"},
        {L"中文表", L"A1:B2", L"苹果", L"A1", 2, 1, 1, false, false, L"B1"},
        {L"中文表", L"A1:B2", L"abc", L"A1", 1, 1, 1, false, false, L"A2"},  // full-width ＡＢＣ
        {L"中文表", L"A1:B2", L"abc", L"A1", 1, 1, 1, false, true, L"B2"},
        {L"Empty", L"A1:C3", L"x", L"A1", 2, 1, 1, false, false, L""},
    };
    for (const auto& c : cases) {
        activate(c.sheet);
        Value range = app(L"ActiveWorkbook")(L"Sheets")(L"Item", {c.sheet})(L"Range", {c.range});
        EXPECT_EQ(find(range, c.what, c.after, c.look_at, c.order, c.direction, c.match_case, c.match_byte), c.found)
            << narrow(c.sheet) << " " << narrow(c.what) << " after " << narrow(c.after);
    }
}

// The search's loop: Find, then FindNext over the used range after each hit
// until it comes back to the first.
TEST_F(StandinExcel, FindNextKeepsTheSettingsAndComesBackToTheFirstHit) {
    ASSERT_TRUE(open(L"find.xls").ok());
    const struct {
        const wchar_t* sheet;
        const wchar_t* range;
        const wchar_t* what;
        int look_at;
        std::vector<std::wstring> hits;
    } cases[] = {
        {L"Find", L"A1:E4", L"apple", 2, {L"C1", L"B2", L"D3", L"E4", L"A1"}},
        {L"Find", L"A1:E4", L"apple", 1, {L"B2", L"E4", L"A1"}},  // whole carries over
        {L"Single", L"A1:C3", L"only", 2, {L"B2"}},
        // Find covers A1:C8 only; FindNext runs over the used range C3:E10.
        {L"Offset", L"A1:C8", L"target", 2, {L"C8", L"E10", L"D5"}},
    };
    for (const auto& c : cases) {
        activate(c.sheet);
        Value sheet = app(L"ActiveWorkbook")(L"Sheets")(L"Item", {c.sheet});
        std::vector<std::wstring> hits;
        std::wstring hit = find(sheet(L"Range", {c.range}), c.what, L"A1", c.look_at);
        std::wstring first = hit;
        while (!hit.empty() && hits.size() < 20) {
            hits.push_back(hit);
            std::wstring used = sheet(L"UsedRange")(L"Address", {false, false}).text();
            hit = address_of(app(L"Range", {used})(L"FindNext", {app(L"Range", {hit})}));
            if (hit == first) break;
        }
        EXPECT_EQ(hits, c.hits) << narrow(c.sheet);
    }
}

TEST_F(StandinExcel, FindRejectsAnAfterOutsideTheRange) {
    ASSERT_TRUE(open(L"find.xls").ok());
    activate(L"Find");
    std::wstring result = find(app(L"Range", {L"B2:C3"}), L"apple", L"A1");
    EXPECT_EQ(result.substr(0, 1), L"!");
    EXPECT_GT(result.size(), 1u);
}

// ---------------------------------------------------------------- sheets, ranges, texts

TEST_F(StandinExcel, UsedRangeIsTheBoundingBoxOfUsedCells) {
    ASSERT_TRUE(open(L"find.xls").ok());
    const struct {
        const wchar_t* sheet;
        const wchar_t* address;
        int rows, columns;
    } cases[] = {{L"Find", L"A1:E4", 4, 5}, {L"Offset", L"C3:E10", 8, 3}, {L"Empty", L"A1", 1, 1}};
    for (const auto& c : cases) {
        Value used = app(L"ActiveWorkbook")(L"Sheets")(L"Item", {c.sheet})(L"UsedRange");
        EXPECT_EQ(used(L"Address", {false, false}).text(), c.address);
        EXPECT_EQ(used(L"Rows")(L"Count").number(), c.rows);
        EXPECT_EQ(used(L"Columns")(L"Count").number(), c.columns);
    }
}

TEST_F(StandinExcel, SheetsCountChartSheetsWorksheetsDoNot) {
    ASSERT_TRUE(open(L"charts.xlsx").ok());  // Data, Chart (chart sheet), After
    Value book = app(L"ActiveWorkbook");
    EXPECT_EQ(book(L"Sheets")(L"Count").number(), 3);
    EXPECT_EQ(book(L"Worksheets")(L"Count").number(), 2);
    EXPECT_EQ(book(L"Sheets")(L"Item", {2})(L"Name").text(), L"Chart");
    EXPECT_EQ(book(L"Worksheets")(L"Item", {2})(L"Name").text(), L"After");
    EXPECT_EQ(book(L"Worksheets")(L"Item", {2})(L"Index").number(), 3);
    EXPECT_EQ(app(L"Sheets")(L"Item", {L"chart"})(L"Index").number(), 2);  // names ignore case
    EXPECT_EQ(app(L"Worksheets")(L"Item", {L"Chart"}).hr(), DISP_E_EXCEPTION);
    EXPECT_EQ(app(L"Sheets")(L"Item", {4}).hr(), DISP_E_EXCEPTION);
    EXPECT_EQ(app(L"Sheets")(L"Item", {0}).hr(), DISP_E_EXCEPTION);
    // A chart sheet can be activated but has no cells.
    Value chart = book(L"Sheets")(L"Item", {2});
    EXPECT_TRUE(chart(L"Activate").ok());
    EXPECT_EQ(app(L"ActiveSheet")(L"Name").text(), L"Chart");
    EXPECT_EQ(app(L"Range", {L"A1"}).hr(), DISP_E_EXCEPTION);
    EXPECT_EQ(book(L"Sheets")(L"Item", {3})(L"Range", {L"B2"})(L"Text").text(), L"after");
}

TEST_F(StandinExcel, AddressForms) {
    ASSERT_TRUE(open(L"find.xls").ok());
    const struct {
        const wchar_t* range;
        Value row_abs, col_abs;
        const wchar_t* address;
    } cases[] = {
        {L"B3", false, false, L"B3"},
        {L"B3", Missing{}, Missing{}, L"$B$3"},  // absolute unless told otherwise
        {L"$B$3", false, false, L"B3"},
        {L"b3", Missing{}, false, L"B$3"},
        {L"B3", false, true, L"$B3"},
        {L"A1:F20", false, false, L"A1:F20"},
        {L"F20:A1", true, true, L"$A$1:$F$20"},
        {L"IV65536", false, false, L"IV65536"},
        {L"2:3", false, false, L"2:3"},
        {L"A:B", true, true, L"$A:$B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app(L"Range", {c.range})(L"Address", {c.row_abs, c.col_abs}).text(), c.address) << narrow(c.range);
    }
    for (const wchar_t* bad : {L"A1:", L"", L"A0", L"IW1", L"A65537", L"A1:B", L"A$", L"1A"}) {
        Value r = app(L"Range", {bad});
        EXPECT_EQ(r.hr(), DISP_E_EXCEPTION) << narrow(bad);
        EXPECT_FALSE(r.error().empty());
    }
    Value sheet_cells = app(L"ActiveSheet")(L"Cells");
    EXPECT_EQ(sheet_cells(L"Address", {false, false}).text(), L"1:65536");
    EXPECT_EQ(sheet_cells(L"item", {3, 2})(L"Address", {false, false}).text(), L"B3");
    EXPECT_EQ(app(L"Range", {L"B2:D5"})(L"Item", {2, 3})(L"Address", {false, false}).text(), L"D3");
    EXPECT_EQ(app(L"Range", {L"B2:D5"})(L"Rows")(L"Item", {2})(L"Address", {false, false}).text(), L"B3:D3");
    EXPECT_EQ(app(L"Range", {L"B2:D5"})(L"Count").number(), 12);
    EXPECT_EQ(app(L"Range", {L"C7"})(L"row").number(), 7);
    EXPECT_EQ(app(L"Range", {L"C7"})(L"Column").number(), 3);
}

TEST_F(StandinExcel, TextShowsWhatExcelDisplays) {
    ASSERT_TRUE(open(L"find.xls").ok());
    activate(L"Values");
    const struct {
        const wchar_t* cell;
        const wchar_t* text;
    } cases[] = {
        {L"A1", L"0.3"},         {L"A2", L"1.23457E+12"}, {L"A3", L"12345678901"}, {L"A4", L"-1.5"},
        {L"A5", L"0.333333333"}, {L"A6", L"TRUE"},        {L"A7", L"FALSE"},       {L"A8", L"#DIV/0!"},
        {L"A9", L"#N/A"},        {L"A10", L"100"},        {L"A11", L"text"},       {L"Z99", L""},
        {L"A1:B1", L"0.3"},  // every cell shows the same
    };
    for (const auto& c : cases) EXPECT_EQ(app(L"Range", {c.cell})(L"Text").text(), c.text) << narrow(c.cell);
    EXPECT_EQ(app(L"Range", {L"A1:A2"})(L"Text").type(), VT_NULL);  // cells that differ
    EXPECT_EQ(app(L"Range", {L"A11:A12"})(L"Text").type(), VT_NULL);
    // The cell form the program reads rows with.
    Value sheet = app(L"ActiveWorkbook")(L"Sheets")(L"Item", {4});
    EXPECT_EQ(sheet(L"cells")(L"item", {8, 1})(L"Text").text(), L"#DIV/0!");
    Value chinese = app(L"ActiveWorkbook")(L"Sheets")(L"Item", {L"中文表"});
    EXPECT_EQ(chinese(L"Range", {L"B1"})(L"Text").text(), L"青苹果汁");
}

TEST_F(StandinExcel, ValueGivesTypedValues) {
    ASSERT_TRUE(open(L"find.xls").ok());
    activate(L"Values");
    Value a1 = app(L"Range", {L"A1"})(L"Value");
    ASSERT_EQ(a1.type(), VT_R8);
    EXPECT_DOUBLE_EQ(V_R8(&a1.variant()), 0.1 + 0.2);
    EXPECT_EQ(app(L"Range", {L"A6"})(L"Value").type(), VT_BOOL);
    Value error = app(L"Range", {L"A8"})(L"Value");
    ASSERT_EQ(error.type(), VT_ERROR);
    EXPECT_EQ(V_ERROR(&error.variant()) & 0xFFFF, 2007);  // CVErr(xlErrDiv0)
    EXPECT_EQ(app(L"Range", {L"A11"})(L"Value").text(), L"text");
    EXPECT_EQ(app(L"Range", {L"Z99"})(L"Value").type(), VT_EMPTY);
    Value block = app(L"Range", {L"A10:B11"})(L"Value");
    ASSERT_EQ(block.type(), VT_ARRAY | VT_VARIANT);
    SAFEARRAY* array = V_ARRAY(&block.variant());
    ASSERT_EQ(SafeArrayGetDim(array), 2u);
    LONG at[2] = {2, 1};  // A11
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(SafeArrayGetElement(array, at, &v), S_OK);
    EXPECT_EQ(V_VT(&v), VT_BSTR);
    VariantClear(&v);
}

// ---------------------------------------------------------------- workbooks

TEST_F(StandinExcel, OpenFailsForMissingFilesNonWorkbooksAndSameNames) {
    EXPECT_TRUE(app(L"ActiveWorkbook").is_nothing());
    EXPECT_EQ(app(L"Sheets").hr(), DISP_E_EXCEPTION);
    ASSERT_TRUE(open(L"find.xls").ok());
    for (const wchar_t* name : {L"missing.xls", L"notbook.xls", L"sub/find.xls", L""}) {
        Value result = open(name);
        EXPECT_EQ(result.hr(), DISP_E_EXCEPTION) << narrow(name);
        EXPECT_FALSE(result.error().empty()) << narrow(name);
    }
    EXPECT_EQ(app(L"Workbooks")(L"Count").number(), 1);
    EXPECT_EQ(app(L"ActiveWorkbook")(L"Name").text(), L"find.xls");
    // The same file again just comes back.
    EXPECT_EQ(open(L"find.xls")(L"Name").text(), L"find.xls");
    EXPECT_EQ(app(L"Workbooks")(L"Count").number(), 1);
}

TEST_F(StandinExcel, OpenTakesTheProgramsArgumentForms) {
    Value books = app(L"Workbooks");
    // Filename, UpdateLinks, ReadOnly as the search opens; with passwords as the password form does.
    EXPECT_TRUE(books(L"open", {fixture(L"find.xls"), 0, true}).ok());
    Value second = books(L"Open", {fixture(L"charts.xlsx"), 0, false, Missing{}, L"pw", L"pw"});
    EXPECT_EQ(second(L"Name").text(), L"charts.xlsx");
    EXPECT_EQ(books(L"Count").number(), 2);
}

TEST_F(StandinExcel, WorkbooksByNumberOrNameActivationAndClose) {
    Value books = app(L"Workbooks");
    ASSERT_TRUE(open(L"find.xls").ok());
    ASSERT_TRUE(open(L"charts.xlsx").ok());
    EXPECT_EQ(app(L"ActiveWorkbook")(L"Name").text(), L"charts.xlsx");  // the one opened last
    EXPECT_EQ(books(L"Item", {1})(L"Name").text(), L"find.xls");
    EXPECT_EQ(books(L"Item", {3}).hr(), DISP_E_EXCEPTION);
    EXPECT_EQ(books(L"Item", {L"2019"}).hr(), DISP_E_EXCEPTION);  // a text is a name
    Value find = books(L"Item", {L"FIND.XLS"});
    EXPECT_TRUE(find(L"Activate").ok());
    EXPECT_EQ(app(L"ActiveWorkbook")(L"Name").text(), L"find.xls");
    EXPECT_TRUE(find(L"Saved").boolean());
    EXPECT_TRUE(find.put(L"Saved", true).ok());
    EXPECT_TRUE(find.put(L"CheckCompatibility", false).ok());
    EXPECT_FALSE(find(L"CheckCompatibility").boolean());
    EXPECT_TRUE(find(L"Close").ok());
    // The workbook active before takes over; the closed one's objects are dead.
    EXPECT_EQ(app(L"ActiveWorkbook")(L"Name").text(), L"charts.xlsx");
    EXPECT_EQ(books(L"Count").number(), 1);
    EXPECT_EQ(find(L"Name").hr(), DISP_E_EXCEPTION);
    EXPECT_TRUE(books(L"Item", {1})(L"Close", {false}).ok());
    EXPECT_TRUE(app(L"ActiveWorkbook").is_nothing());
    EXPECT_TRUE(app(L"ActiveSheet").is_nothing());
}

TEST_F(StandinExcel, ActivateAndSelect) {
    ASSERT_TRUE(open(L"find.xls").ok());
    Value sheets = app(L"ActiveWorkbook")(L"Sheets");
    EXPECT_EQ(app(L"ActiveSheet")(L"Name").text(), L"Find");
    EXPECT_EQ(sheets(L"Item", {L"Hidden"})(L"Activate").hr(), DISP_E_EXCEPTION);
    EXPECT_EQ(app(L"ActiveSheet")(L"Name").text(), L"Find");
    EXPECT_EQ(sheets(L"Item", {2})(L"Range", {L"B2"})(L"Select").hr(), DISP_E_EXCEPTION);  // not active
    EXPECT_TRUE(sheets(L"Item", {2})(L"Activate").ok());
    EXPECT_EQ(app(L"ActiveWorkbook")(L"ActiveSheet")(L"Index").number(), 2);
    EXPECT_TRUE(app(L"ActiveWorkbook")(L"ActiveSheet")(L"Range", {L"B2"})(L"Select").ok());
}

// ---------------------------------------------------------------- the dispatch itself

TEST_F(StandinExcel, DispatchRules) {
    // Names ignore case; unknown ones are refused.
    EXPECT_EQ(app(L"WORKBOOKS")(L"count").number(), 0);
    EXPECT_EQ(app(L"NoSuchMember").hr(), DISP_E_UNKNOWNNAME);
    // Property put and get.
    EXPECT_FALSE(app(L"Visible").boolean());
    EXPECT_TRUE(app.put(L"Visible", true).ok());
    EXPECT_TRUE(app(L"Visible").boolean());
    EXPECT_TRUE(app.put(L"DisplayAlerts", false).ok());
    EXPECT_FALSE(app(L"DisplayAlerts").boolean());
    EXPECT_TRUE(app.put(L"AutomationSecurity", 3).ok());
    EXPECT_EQ(app(L"AutomationSecurity").number(), 3);
    EXPECT_EQ(app.put(L"AutomationSecurity", 7).hr(), DISP_E_EXCEPTION);
    // A put on something that is no property, then too many arguments.
    EXPECT_EQ(app.put(L"Workbooks", 1).hr(), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(app(L"Quit", {1}).hr(), DISP_E_BADPARAMCOUNT);
    // A wrong argument type, and a required argument missing.
    EXPECT_EQ(app(L"Workbooks")(L"Item", {Missing{}}).hr(), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_TRUE(open(L"find.xls").ok());
    EXPECT_EQ(app(L"Range", {L"A1"})(L"Address", {L"maybe"}).hr(), DISP_E_TYPEMISMATCH);
}

TEST_F(StandinExcel, QuitEndsEveryLaterCall) {
    ASSERT_TRUE(open(L"find.xls").ok());
    Value range = app(L"Range", {L"A1"});
    EXPECT_TRUE(app(L"Quit").ok());
    Value after = app(L"Workbooks");
    EXPECT_EQ(after.hr(), DISP_E_EXCEPTION);
    EXPECT_FALSE(after.error().empty());
    EXPECT_EQ(range(L"Text").hr(), DISP_E_EXCEPTION);
    EXPECT_EQ(app.put(L"Visible", true).hr(), DISP_E_EXCEPTION);
}

TEST_F(StandinExcel, EachApplicationIsAnExcelOfItsOwn) {
    ASSERT_TRUE(open(L"find.xls").ok());
    Value other = late_bound::create(L"Excel.Application");
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other(L"Workbooks")(L"Count").number(), 0);
    // So the same workbook name can be open in both.
    EXPECT_TRUE(other(L"Workbooks")(L"Open", {fixture(L"sub/find.xls")}).ok());
}

// ---------------------------------------------------------------- the journal

std::vector<std::string> journal_lines(const std::wstring& path) {
    std::ifstream in(narrow(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('\t') + 1));
    return lines;
}

TEST(StandinExcelJournal, RecordsOpensClosesVisibilitySelectionAndLeftovers) {
    std::wstring path = fixture(L"journal.txt");
    DeleteFileW(path.c_str());
    SetEnvironmentVariableW(L"CELLHOUND_EXCEL_JOURNAL", path.c_str());
    CoInitialize(nullptr);
    {
        Value held;
        {
            Value app = late_bound::create(L"Excel.Application");
            Value books = app(L"Workbooks");
            books(L"Open", {fixture(L"find.xls")});
            books(L"Open", {fixture(L"missing.xls")});
            app(L"ActiveWorkbook")(L"Sheets")(L"Item", {2})(L"Activate");
            app(L"Range", {L"B2"})(L"Select");
            app.put(L"Visible", true);
            held = app(L"ActiveSheet")(L"Range", {L"C3"});
        }  // the caller lets go of the Application, keeping one Range
        Value app = late_bound::create(L"Excel.Application");
        app(L"Workbooks")(L"Open", {fixture(L"charts.xlsx")});
        app(L"ActiveWorkbook")(L"Close");
        app(L"Workbooks")(L"Open", {fixture(L"find.xls")});
        app(L"Quit");
    }
    CoUninitialize();
    SetEnvironmentVariableW(L"CELLHOUND_EXCEL_JOURNAL", nullptr);
    std::string find = narrow(fixture(L"find.xls")), missing = narrow(fixture(L"missing.xls"));
    for (std::string* p : {&find, &missing})
        for (char& c : *p) c = c == '/' ? '\\' : c;
    std::vector<std::string> lines = journal_lines(path);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "start");
    EXPECT_EQ(lines[1], "open\t" + find);
    EXPECT_EQ(lines[2].substr(0, 12 + missing.size()), "open-failed\t" + missing);
    EXPECT_EQ(lines[3], "select\tfind.xls\tSingle\tB2");
    EXPECT_EQ(lines[4], "visible\t1");
    EXPECT_EQ(lines[5], "release\tvisible=1");
    EXPECT_EQ(lines[6], "left-open\tfind.xls");
    EXPECT_EQ(lines[7], "referenced\tRange\t[find.xls]Single!C3");
    EXPECT_EQ(lines[8], "start");
    EXPECT_EQ(lines[9].substr(0, 5), "open\t");
    EXPECT_EQ(lines[10], "close\tcharts.xlsx");
    EXPECT_EQ(lines[11], "open\t" + find);
    EXPECT_EQ(lines[12], "quit");
    EXPECT_EQ(lines[13], "close\tfind.xls");
    EXPECT_EQ(lines[14], "release\tvisible=0");
    DeleteFileW(path.c_str());
}

}  // namespace
