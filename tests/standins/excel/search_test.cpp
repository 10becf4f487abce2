// cellhound_com's search of one workbook and its opening of a hit, step by
// step with the program's ExcelApp and ExcelSheet, against the stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "excel/constants.h"
#include "excel/excel_app.h"
#include "excel/excel_sheet.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace excel {

namespace {

Text fixture(const char* name) { return Text(STANDIN_FIXTURES "/") + name; }

struct Row {
    Text sheet, address;
    std::vector<Text> cells;
    bool operator==(const Row& o) const { return sheet == o.sheet && address == o.address && cells == o.cells; }
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.sheet << " " << r.address; }

// SearchWorkbook's calls: every hit of `what` in every sheet, or false when
// the workbook does not open.
bool search_workbook(ExcelApp& excel, const Text& folder, const Text& name, const Text& what, std::vector<Row>& rows) {
    ExcelSheet sheet;
    if (!excel.open_workbook(folder + name, {}, true, 0)) return false;
    excel.activate_workbook(name);
    int n = excel.sheet_count();
    for (int i = 1; i <= n; ++i) {
        excel.activate_sheet(to_text(i));
        Text hit = excel.find(what, {}, {}, i, {}, {}, 1, 1);
        Text first = hit;
        while (!hit.empty() && rows.size() < 100) {
            sheet.bind_app(excel);
            int row = excel.range_row(hit);
            int columns = std::min(excel.used_column_count(), 50);
            Row r{to_text(i) + " " + excel.sheet_name(i), hit, {}};
            for (int j = 1; j <= columns; ++j) r.cells.push_back(sheet.cell_text(i, row, j));
            rows.push_back(r);
            hit = excel.find_next(hit, excel.used_range_address());
            if (hit == first) break;
        }
    }
    excel.set_saved(true);
    excel.close_workbook(name);
    return true;
}

// The journal's lines without the Application numbers, or only their events.
std::vector<std::string> journal_lines(const Text& path, bool events_only = false) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(line.find('\t') + 1);
        lines.push_back(events_only ? line.substr(0, line.find('\t')) : line);
    }
    return lines;
}

class StandinSearch : public ::testing::Test {
protected:
    void SetUp() override {
        set_message_box_seam([this](const Text& text, unsigned, const Text&) {
            messages.push_back(text);
            return kAnswerOk;
        });
        journal =
            fixture((std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt").c_str());
        DeleteFileA(journal.c_str());
        SetEnvironmentVariableA("CELLHOUND_EXCEL_JOURNAL", journal.c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableA("CELLHOUND_EXCEL_JOURNAL", nullptr);
        DeleteFileA(journal.c_str());
        set_message_box_seam({});
        EXPECT_TRUE(messages.empty());
    }
    Text journal;
    std::vector<Text> messages;
};

TEST_F(StandinSearch, FindsEveryOccurrenceInAWorkbook) {
    std::vector<Row> rows;
    bool opened = false, missing_opened = true;
    {
        ExcelApp excel;  // OnSearchClicked's part
        ASSERT_TRUE(excel.create_application());
        excel.disable_compatibility_check();  // no workbook yet: fails quietly
        excel.disable_alerts();
        Text folder = fixture("");
        missing_opened = search_workbook(excel, folder, "missing.xls", "目标", rows);
        opened = search_workbook(excel, folder, "search.xls", "目标", rows);
        excel.quit();
    }
    EXPECT_FALSE(missing_opened);
    EXPECT_TRUE(opened);
    // By rows within each sheet, a hit in A1 last; the Offset sheet's used
    // range B2:E7 starts the Find in A1:D6, FindNext finds the rest.
    const std::vector<Row> expected = {
        {"1 一月", "C2", {"", "", "这是目标文字"}}, {"1 一月", "B3", {"无", "目标目标", ""}},
        {"1 一月", "A1", {"目标", "x", ""}},        {"3 Offset", "D2", {"", "x", "", "目标在此"}},
        {"3 Offset", "C3", {"", "", "目标", ""}},   {"3 Offset", "E7", {"", "", "", ""}},
    };
    EXPECT_EQ(rows, expected);
    // Nothing left open or referenced.
    const std::vector<std::string> events = {"start", "open-failed", "open", "close", "quit", "release"};
    EXPECT_EQ(journal_lines(journal, true), events);
}

// Find looks at what cells show: dates, thousands and percentages as their
// number formats show them, in workbooks written by xlwt and by openpyxl.
TEST_F(StandinSearch, FindsNumbersAsTheirFormatsShowThem) {
    const struct {
        const char* what;
        std::vector<Row> rows;
    } cases[] = {
        {"2016/12/18", {{"1 格式", "A1", {"2016/12/18", "123,456", "123456"}}}},
        {"123,456", {{"1 格式", "B1", {"2016/12/18", "123,456", "123456"}}}},
        {"123456", {{"1 格式", "C1", {"2016/12/18", "123,456", "123456"}}}},
        {"2016年12月", {{"1 格式", "A2", {"2016年12月18日", "12.50%", "1,234.50元"}}}},
        {"12.5", {{"1 格式", "B2", {"2016年12月18日", "12.50%", "1,234.50元"}}}},
        {"PM", {{"1 格式", "A3", {"6:00 PM", "1.23E+07", "(1,234.50)"}}}},
        {"(1,234.5", {{"1 格式", "C3", {"6:00 PM", "1.23E+07", "(1,234.50)"}}}},
        {"34.50元", {{"1 格式", "C2", {"2016年12月18日", "12.50%", "1,234.50元"}}}},
        {"42722", {}},  // the serial number itself shows nowhere
    };
    for (const char* file : {"formats.xls", "formats.xlsx"}) {
        ExcelApp excel;
        ASSERT_TRUE(excel.create_application());
        for (const auto& c : cases) {
            std::vector<Row> rows;
            EXPECT_TRUE(search_workbook(excel, fixture(""), file, c.what, rows)) << file;
            EXPECT_EQ(rows, c.rows) << file << ": " << c.what;
        }
        excel.quit();
    }
}

// OnGridDoubleClicked's calls for the row "3 Offset", C3.
TEST_F(StandinSearch, OpensAHitVisiblyWithItsCellSelected) {
    {
        ExcelApp app;
        ExcelSheet sheet;
        app.create_application();
        app.set_automation_security(msoAutomationSecurityByUI);
        app.disable_compatibility_check();
        app.disable_alerts();
        app.open_workbook(fixture("search.xls"));
        app.activate_workbook("search.xls");
        app.activate_sheet(to_text(to_int("3 Offset")));
        sheet.bind_app(app);
        sheet.select_range("C3");
        app.set_visible(true);
        app.release_application();
    }  // the sheet's copy is the last reference
    Text path = fixture("search.xls");
    std::replace(path.begin(), path.end(), '/', '\\');
    const std::vector<std::string> lines = {
        "start",      "security\t2",        "open\t" + path,         "select\tsearch.xls\tOffset\tC3",
        "visible\t1", "release\tvisible=1", "left-open\tsearch.xls",
    };
    EXPECT_EQ(journal_lines(journal), lines);
}

}  // namespace

}  // namespace excel
