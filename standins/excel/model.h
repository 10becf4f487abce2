// The state behind the stand-in's objects: one AppState per Application
// (what would be one Excel process), its open workbooks and Find settings.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reader/grow_buffer.h"
#include "reader/workbook_reader.h"
#include "standins/excel/address.h"
#include "standins/excel/find.h"
#include "standins/excel/held_cells.h"
#include "standins/excel/journal.h"
#include "standins/excel/number_format.h"

namespace excel_standin {

class ObjectBase;

struct SheetState {
    std::wstring name;
    reader::SheetKind kind;
    reader::Visibility visibility;
    std::wstring selection = L"A1";
};

struct BookState {
    std::wstring name;       // file name, "book.xls"
    std::wstring full_name;  // full path
    std::unique_ptr<reader::Workbook> workbook;
    Grid grid{65536, 256};
    std::vector<SheetState> sheets;
    size_t active_sheet = 0;
    bool open = true;
    bool saved = true;
    bool check_compatibility = true;

    const reader::Sheet& sheet(size_t i) const { return workbook->sheet(i); }
    bool has_cells(size_t i) const { return sheets[i].kind != reader::SheetKind::Chart; }
    // Bounding box of the used cells; false for a sheet without cells.
    bool used_area(size_t i, Area& area) const;
    std::wstring text(size_t i, int row, int col) const;
    // What a cell shows; a cell of a chart sheet shows nothing.
    std::wstring text(const reader::Cell& cell) const;
    // The number format of a format index: the workbook's own code, else
    // the built-in one, else General. Read once per index.
    const NumberFormat& format(uint16_t index) const;
    // Where sheet i holds cells, by columns; made on first use.
    const HeldByColumns& held_by_columns(size_t i) const;

private:
    mutable std::map<size_t, HeldByColumns> by_columns_;
    mutable std::map<uint16_t, NumberFormat> formats_;
    mutable const NumberFormat* last_format_ = nullptr;  // Find reads cell after cell of one format
    mutable uint16_t last_index_ = 0;
};

struct AppState {
    explicit AppState(int number);

    int number;
    Journal journal;
    std::vector<std::shared_ptr<BookState>> books;   // Workbooks order
    std::vector<std::shared_ptr<BookState>> recent;  // activation order, the active one last
    bool visible = false;
    bool display_alerts = true;
    bool quit = false;
    long automation_security = 1;      // msoAutomationSecurityLow
    FindSettings find;                 // of the last Find, for FindNext
    long look_in = -4123;              // xlFormulas until a Find says otherwise
    std::vector<ObjectBase*> objects;  // live objects other than the Application
    // Workbook files are read into it, kept from file to file: a fresh buffer
    // per file costs a page fault per page on every read.
    reader::detail::GrowBuffer file_buffer;

    std::shared_ptr<BookState> active() const { return recent.empty() ? nullptr : recent.back(); }
    void activate(const std::shared_ptr<BookState>& book);
    // Workbooks.Open; null with `error` set when it fails.
    std::shared_ptr<BookState> open(const std::wstring& filename, std::wstring& error);
    void close(BookState& book);
    void end();  // Quit
};

// Finds the next match in `range` of a sheet after (row, col), which lies in
// the range, by Excel's rules (see scan_held). as_shown: the cells' texts as
// their formats show them (LookIn xlValues), else numbers as entered.
bool find_in_range(const BookState& book, size_t sheet, const Area& range, int after_row, int after_col,
                   const FindSettings& settings, bool backward, bool as_shown, int& row, int& col);

}  // namespace excel_standin
