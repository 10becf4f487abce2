// A whole workbook search against the stand-in, with the member chains and
// arguments cellhound_com's search uses (operations named after ExcelApp's
// and ExcelSheet's), each chain walked anew from the Application.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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

std::wstring column_letters(int n) {
    std::wstring s;
    for (; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<wchar_t>(L'A' + (n - 1) % 26));
    return s;
}

// What the program's ExcelApp/ExcelSheet operations send for the search.
struct Excel {
    Value app;

    bool create_application() {
        app = late_bound::create(L"Excel.Application");
        return app.ok();
    }
    void disable_compatibility_check() { app(L"ActiveWorkbook").put(L"CheckCompatibility", false); }
    void disable_alerts() { app.put(L"DisplayAlerts", false); }
    bool open_workbook(const std::wstring& path) {
        return app(L"Workbooks")(L"open", {path, 0, true}).ok();
    }
    void activate_workbook(const std::wstring& name) { app(L"Workbooks")(L"Item", {name})(L"Activate"); }
    int sheet_count() { return app(L"ActiveWorkbook")(L"Sheets")(L"Count").number(); }
    void activate_sheet(int i) { app(L"ActiveWorkbook")(L"Sheets")(L"Item", {i})(L"Activate"); }
    std::wstring sheet_name(int i) { return app(L"Sheets")(L"Item", {i})(L"name").text(); }
    int active_index() { return app(L"ActiveSheet")(L"Index").number(); }
    int used_row_count() { return app(L"ActiveWorkbook")(L"ActiveSheet")(L"UsedRange")(L"Rows")(L"Count").number(); }
    int used_column_count() {
        return app(L"ActiveWorkbook")(L"ActiveSheet")(L"UsedRange")(L"Columns")(L"Count").number();
    }
    std::wstring last_used_cell_address() {
        int rows = used_row_count(), columns = used_column_count();
        return rows && columns ? column_letters(columns) + std::to_wstring(rows) : L"";
    }
    std::wstring used_range_address() {
        return app(L"ActiveWorkbook")(L"Sheets")(L"Item", {active_index()})(L"UsedRange")(L"Address", {false, false}).text();
    }
    static std::wstring address(const Value& found) {
        return found.ok() && !found.is_nothing() ? found(L"Address", {false, false}).text() : L"";
    }
    std::wstring find(const std::wstring& what) {
        int sheet = active_index();
        Value target = app(L"ActiveWorkbook")(L"Sheets")(L"Item", {sheet})(L"Range", {L"A1:" + last_used_cell_address()});
        Value start = app(L"Range", {L"A1"});
        return address(target(L"FIND", {what, start, -4163, 2, 1, 1, false, false}));
    }
    std::wstring find_next(const std::wstring& after, const std::wstring& range) {
        return address(app(L"Range", {range})(L"FindNext", {app(L"Range", {after})}));
    }
    int range_row(const std::wstring& range) { return app(L"Range", {range})(L"row").number(); }
    std::wstring cell_text(int sheet, int row, int column) {
        return app(L"ActiveWorkbook")(L"Sheets")(L"Item", {sheet})(L"cells")(L"item", {row, column})(L"Text").text();
    }
    void set_saved() { app(L"ActiveWorkbook").put(L"Saved", true); }
    void close_workbook(const std::wstring& name) { app(L"Workbooks")(L"Item", {name})(L"Close"); }
    void quit() { app(L"Quit"); }
};

struct Row {
    std::wstring sheet, address;
    std::vector<std::wstring> cells;
    bool operator==(const Row& o) const { return sheet == o.sheet && address == o.address && cells == o.cells; }
};

void PrintTo(const Row& r, std::ostream* os) { *os << narrow(r.sheet) << " " << narrow(r.address); }

// SearchWorkbook: every hit of `what` in every sheet, or false when the
// workbook does not open.
bool search_workbook(Excel& excel, const std::wstring& folder, const std::wstring& name, const std::wstring& what,
                     std::vector<Row>& rows) {
    if (!excel.open_workbook(folder + name)) return false;
    excel.activate_workbook(name);
    int n = excel.sheet_count();
    for (int i = 1; i <= n; ++i) {
        excel.activate_sheet(i);
        std::wstring hit = excel.find(what), first = hit;
        while (!hit.empty() && rows.size() < 100) {
            int row = excel.range_row(hit);
            int columns = std::min(excel.used_column_count(), 50);
            Row r{std::to_wstring(i) + L" " + excel.sheet_name(i), hit, {}};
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
    std::wstring journal = fixture(L"search-journal.txt");
    DeleteFileW(journal.c_str());
    SetEnvironmentVariableW(L"CELLHOUND_EXCEL_JOURNAL", journal.c_str());
    CoInitialize(nullptr);
    std::vector<Row> rows;
    bool opened = false, missing_opened = true;
    {
        Excel excel;
        ASSERT_TRUE(excel.create_application());
        excel.disable_compatibility_check();  // no workbook yet: fails quietly, as in the program
        excel.disable_alerts();
        std::wstring folder = fixture(L"");
        missing_opened = search_workbook(excel, folder, L"missing.xls", L"目标", rows);
        opened = search_workbook(excel, folder, L"search.xls", L"目标", rows);
        excel.quit();
    }
    CoUninitialize();
    SetEnvironmentVariableW(L"CELLHOUND_EXCEL_JOURNAL", nullptr);

    EXPECT_FALSE(missing_opened);
    EXPECT_TRUE(opened);
    // By rows within each sheet, a hit in A1 last; the Offset sheet's used
    // range B2:E7 starts the Find in A1:D6, FindNext finds the rest.
    const std::vector<Row> expected = {
        {L"1 一月", L"C2", {L"", L"", L"这是目标文字"}},
        {L"1 一月", L"B3", {L"无", L"目标目标", L""}},
        {L"1 一月", L"A1", {L"目标", L"x", L""}},
        {L"3 Offset", L"D2", {L"", L"x", L"", L"目标在此"}},
        {L"3 Offset", L"C3", {L"", L"", L"目标", L""}},
        {L"3 Offset", L"E7", {L"", L"", L"", L""}},
    };
    EXPECT_EQ(rows, expected);

    std::ifstream in(narrow(journal));
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(line.find('\t') + 1);
        events.push_back(line.substr(0, line.find('\t')));
    }
    const std::vector<std::string> expected_events = {"start", "open-failed", "open", "close", "quit", "release"};
    EXPECT_EQ(events, expected_events);  // nothing left open or referenced
    DeleteFileW(journal.c_str());
}

}  // namespace
