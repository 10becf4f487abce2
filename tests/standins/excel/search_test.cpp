// A whole workbook search against the stand-in through the program's
// automation layer, with the member chains and arguments cellhound_com's
// search uses (operations named after ExcelApp's and ExcelSheet's), each
// chain walked anew from the Application.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/automation.h"

namespace {

Text fixture(const char* name) { return Text(STANDIN_FIXTURES "/") + name; }

Text column_letters(int n) {
    Text s;
    for (; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

// What the program's ExcelApp/ExcelSheet operations send for the search.
struct Excel {
    ComObject app;

    bool create_application() {
        app = create_object("Excel.Application");
        return !app.empty();
    }
    void disable_compatibility_check() { app.get("ActiveWorkbook").put("CheckCompatibility", {false}); }
    void disable_alerts() { app.put("DisplayAlerts", {false}); }
    bool open_workbook(const Text& path) {
        app.get("Workbooks").call("open", {path, 0, true});
        return com_last_error_text().empty();
    }
    void activate_workbook(const Text& name) { app.get("Workbooks").get("Item", {name}).call("Activate"); }
    int sheet_count() { return app.get("ActiveWorkbook").get("Sheets").get_int("Count"); }
    void activate_sheet(int i) { app.get("ActiveWorkbook").get("Sheets").get("Item", {i}).call("Activate"); }
    Text sheet_name(int i) { return app.get("Sheets").get("Item", {i}).get_text("name"); }
    int active_index() { return app.get("ActiveSheet").get_int("Index"); }
    int used_row_count() { return app.get("ActiveWorkbook").get("ActiveSheet").get("UsedRange").get("Rows").get_int("Count"); }
    int used_column_count() {
        return app.get("ActiveWorkbook").get("ActiveSheet").get("UsedRange").get("Columns").get_int("Count");
    }
    Text last_used_cell_address() {
        int rows = used_row_count(), columns = used_column_count();
        return rows && columns ? column_letters(columns) + std::to_string(rows) : "";
    }
    Text used_range_address() {
        return app.get("ActiveWorkbook").get("Sheets").get("Item", {active_index()}).get("UsedRange").get_text("Address", {false, false});
    }
    Text find(const Text& what) {
        int sheet = active_index();
        ComObject target = app.get("ActiveWorkbook").get("Sheets").get("Item", {sheet}).get("Range", {"A1:" + last_used_cell_address()});
        ComObject start = app.get("Range", {"A1"});
        return target.call("FIND", {what, start, -4163, 2, 1, 1, false, false}).get_text("Address", {false, false});
    }
    Text find_next(const Text& after, const Text& range) {
        return app.get("Range", {range}).call("FindNext", {app.get("Range", {after})}).get_text("Address", {false, false});
    }
    int range_row(const Text& range) { return app.get("Range", {range}).get_int("row"); }
    Text cell_text(int sheet, int row, int column) {
        return app.get("ActiveWorkbook").get("Sheets").get("Item", {sheet}).get("cells").get("item", {row, column}).get_text("Text");
    }
    void set_saved() { app.get("ActiveWorkbook").put("Saved", {true}); }
    void close_workbook(const Text& name) { app.get("Workbooks").get("Item", {name}).call("Close"); }
    void quit() { app.call("Quit"); }
};

struct Row {
    Text sheet, address;
    std::vector<Text> cells;
    bool operator==(const Row& o) const { return sheet == o.sheet && address == o.address && cells == o.cells; }
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.sheet << " " << r.address; }

// SearchWorkbook: every hit of `what` in every sheet, or false when the
// workbook does not open.
bool search_workbook(Excel& excel, const Text& folder, const Text& name, const Text& what, std::vector<Row>& rows) {
    if (!excel.open_workbook(folder + name)) return false;
    excel.activate_workbook(name);
    int n = excel.sheet_count();
    for (int i = 1; i <= n; ++i) {
        excel.activate_sheet(i);
        Text hit = excel.find(what), first = hit;
        while (!hit.empty() && rows.size() < 100) {
            int row = excel.range_row(hit);
            int columns = std::min(excel.used_column_count(), 50);
            Row r{std::to_string(i) + " " + excel.sheet_name(i), hit, {}};
            for (int j = 1; j <= columns; ++j) r.cells.push_back(excel.cell_text(i, row, j));
            rows.push_back(r);
            hit = excel.find_next(hit, excel.used_range_address());
            if (hit == first) break;
        }
    }
    excel.set_saved();
    excel.close_workbook(name);
    return true;
}

TEST(StandinExcelSearch, FindsEveryOccurrenceInAWorkbook) {
    Text journal = fixture("search-journal.txt");
    DeleteFileA(journal.c_str());
    SetEnvironmentVariableA("CELLHOUND_EXCEL_JOURNAL", journal.c_str());
    CoInitialize(nullptr);
    std::vector<Row> rows;
    bool opened = false, missing_opened = true;
    {
        Excel excel;
        ASSERT_TRUE(excel.create_application());
        excel.disable_compatibility_check();  // no workbook yet: fails quietly, as in the program
        excel.disable_alerts();
        Text folder = fixture("");
        missing_opened = search_workbook(excel, folder, "missing.xls", "目标", rows);
        opened = search_workbook(excel, folder, "search.xls", "目标", rows);
        excel.quit();
    }
    CoUninitialize();
    SetEnvironmentVariableA("CELLHOUND_EXCEL_JOURNAL", nullptr);

    EXPECT_FALSE(missing_opened);
    EXPECT_TRUE(opened);
    // By rows within each sheet, a hit in A1 last; the Offset sheet's used
    // range B2:E7 starts the Find in A1:D6, FindNext finds the rest.
    const std::vector<Row> expected = {
        {"1 一月", "C2", {"", "", "这是目标文字"}},
        {"1 一月", "B3", {"无", "目标目标", ""}},
        {"1 一月", "A1", {"目标", "x", ""}},
        {"3 Offset", "D2", {"", "x", "", "目标在此"}},
        {"3 Offset", "C3", {"", "", "目标", ""}},
        {"3 Offset", "E7", {"", "", "", ""}},
    };
    EXPECT_EQ(rows, expected);

    std::ifstream in(journal);
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(line.find('\t') + 1);
        events.push_back(line.substr(0, line.find('\t')));
    }
    const std::vector<std::string> expected_events = {"start", "open-failed", "open", "close", "quit", "release"};
    EXPECT_EQ(events, expected_events);  // nothing left open or referenced
    DeleteFileA(journal.c_str());
}

}  // namespace
