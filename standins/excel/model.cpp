#include "standins/excel/model.h"

#include <windows.h>

#include <algorithm>

#include "reader/disk_file.h"
#include "standins/excel/display.h"

namespace excel_standin {
namespace {

// Compares the whole null-terminated strings ordinally with case ignored (the TRUE argument), so
// "Book.XLS" and "book.xls" count as one name.
bool same_text(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The whole file, its size bytes at the start of buffer; false with why set
// when it cannot be read.
bool read_file(const std::wstring& path, reader::detail::GrowBuffer& buffer, size_t& size, std::wstring& why) {
    // Preset so every failure has a reason; only a device name replaces it, and that check runs
    // whatever read_whole returned.
    why = L"could not be found or read.";
    reader::DiskFile file(path);
    // The lambda lets read_whole ask the shared buffer for room for n bytes, so the bytes land in
    // it and size reports how many.
    bool read = file.read_whole(
                    0x7FFFFFFE, [&buffer](size_t n) { return buffer.room(n); }, size) == reader::DiskFile::Whole::Read;
    if (file.device()) why = L"is not a file on disk: the name stands for a device (such as COM1 or AUX).";
    return read;
}

}  // namespace

bool BookState::used_area(size_t i, Area& area) const {
    const reader::Sheet& s = sheet(i);
    // Chart sheets and sheets without any cell both give false and leave area untouched.
    if (!has_cells(i) || s.empty()) return false;
    area = {s.first_row(), s.first_col(), s.last_row(), s.last_col()};
    return true;
}

std::wstring BookState::text(size_t i, int row, int col) const {
    return has_cells(i) ? text(sheet(i).cell(row, col)) : std::wstring();
}

std::wstring BookState::text(const reader::Cell& cell) const {
    if (cell.type != reader::CellType::Number && cell.type != reader::CellType::String) return display_text(cell);
    return display_text(cell, format(cell.format), workbook->date1904());
}

const NumberFormat& BookState::format(uint16_t index) const {
    // A one-entry cache in front of the map. The pointer stays valid because std::map never moves
    // its nodes on insert.
    if (last_format_ && last_index_ == index) return *last_format_;
    last_index_ = index;
    auto found = formats_.find(index);
    if (found != formats_.end()) return *(last_format_ = &found->second);
    // A code the workbook keeps for an index wins, also over a built-in one:
    // writers redefine built-in indexes (0-2, 50-52) with codes of their own.
    std::string_view own = workbook->format_code(index);
    // An index with neither its own code nor a built-in one gets an empty code, which NumberFormat
    // reads as General.
    std::wstring code = own.empty() ? std::wstring(builtin_format_code(index)) : utf16(own);
    return *(last_format_ = &formats_.emplace(index, NumberFormat(code)).first->second);
}

const HeldByColumns& BookState::held_by_columns(size_t i) const {
    auto found = by_columns_.find(i);
    // Built once per sheet index and kept; the returned reference lasts as long as the BookState,
    // since map nodes do not move.
    if (found == by_columns_.end()) found = by_columns_.emplace(i, HeldByColumns(sheet(i))).first;
    return found->second;
}

AppState::AppState(int number) : number(number), journal(number) { journal.write({L"start"}); }

void AppState::activate(const std::shared_ptr<BookState>& book) {
    // Removing before appending keeps each book in recent at most once, with the latest activated
    // last.
    recent.erase(std::remove(recent.begin(), recent.end(), book), recent.end());
    recent.push_back(book);
}

std::shared_ptr<BookState> AppState::open(const std::wstring& filename, std::wstring& error) {
    wchar_t full[MAX_PATH * 2];
    DWORD n = GetFullPathNameW(filename.c_str(), MAX_PATH * 2, full, nullptr);
    // If the full path cannot be formed or does not fit, the name as given is used unchanged.
    std::wstring path = n > 0 && n < MAX_PATH * 2 ? std::wstring(full, n) : filename;
    // With no slash or backslash, find_last_of gives npos, and npos + 1 wraps to 0, so name is the
    // whole path.
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    // For each book the same full path is tested before the same name; reopening by path writes no
    // journal line.
    for (const auto& book : books) {
        if (same_text(book->full_name, path)) {  // opening it again just brings it to the front
            activate(book);
            return book;
        }
        if (same_text(book->name, name)) {
            error = L"A workbook named '" + name +
                    L"' is already open; two workbooks of the same name cannot be open at once.";
            journal.write({L"open-failed", path, error});
            return nullptr;
        }
    }
    size_t size = 0;
    std::wstring unread = L"could not be found or read.";
    if (filename.empty() || !read_file(path, file_buffer, size, unread)) {
        error = L"'" + path + L"' " + unread;
        journal.write({L"open-failed", path, error});
        return nullptr;
    }
    std::string why;
    // The workbook keeps nothing of the file's bytes.
    std::unique_ptr<reader::Workbook> workbook = reader::open_workbook_memory(file_buffer.room(size), size, why);
    if (!workbook) {
        error = L"'" + name + L"' cannot be opened as a workbook: " + utf16(why);
        journal.write({L"open-failed", path, error});
        return nullptr;
    }
    auto book = std::make_shared<BookState>();
    book->name = name;
    book->full_name = path;
    // Xlsx books get the larger grid; every other format keeps the default of 65536 by 256.
    if (workbook->format() == reader::Format::Xlsx) book->grid = {1048576, 16384};
    for (size_t i = 0; i < workbook->sheet_count(); ++i) {
        const reader::Sheet& s = workbook->sheet(i);
        book->sheets.push_back({utf16(s.name()), s.kind(), s.visibility()});
    }
    // Opened damaged, read in part: what was left out goes to the journal.
    for (const std::string& what : workbook->skipped()) journal.write({L"repaired", path, utf16(what)});
    book->workbook = std::move(workbook);
    // The first visible sheet is the active one.
    for (size_t i = 0; i < book->sheets.size(); ++i) {
        if (book->sheets[i].visibility == reader::Visibility::Visible) {
            book->active_sheet = i;
            break;
        }
    }
    books.push_back(book);
    activate(book);
    journal.write({L"open", path});
    return book;
}

void AppState::close(BookState& book) {
    book.open = false;
    // Journal first: erasing the last reference frees the book.
    journal.write({L"close", book.name});
    auto is_it = [&](const std::shared_ptr<BookState>& b) { return b.get() == &book; };
    // After these erases book may already be destroyed; callers must not touch it again without
    // their own shared_ptr.
    books.erase(std::remove_if(books.begin(), books.end(), is_it), books.end());
    recent.erase(std::remove_if(recent.begin(), recent.end(), is_it), recent.end());
}

void AppState::end() {
    journal.write({L"quit"});
    while (!books.empty()) close(*books.front());
    quit = true;
}

bool find_in_range(const BookState& book, size_t sheet, const Area& range, int after_row, int after_col,
                   const FindSettings& settings, bool backward, bool as_shown, int& row, int& col) {
    if (!book.has_cells(sheet)) return false;
    TextMatcher matcher(settings);
    const reader::Sheet& cells = book.sheet(sheet);
    Area scan = range;
    // Example: range A1:Z100 over a used area B2:D10 scans only B2:D10, and a range wholly outside
    // the used area finds nothing.
    if (!settings.what.empty()) {  // only used cells can show a non-empty match
        Area used;
        if (!book.used_area(sheet, used)) return false;
        scan.row0 = std::max(scan.row0, used.row0);
        scan.col0 = std::max(scan.col0, used.col0);
        scan.row1 = std::min(scan.row1, used.row1);
        scan.col1 = std::min(scan.col1, used.col1);
        if (scan.row0 > scan.row1 || scan.col0 > scan.col1) return false;
    }
    auto text = [&](const reader::Cell& cell) { return as_shown ? book.text(cell) : display_text(cell); };
    // Empty cells may lie outside the used area, so every position of the range is tried. A cell
    // whose shown text is empty also counts.
    if (settings.what.empty()) {
        auto empty = [&](int r, int c) {
            reader::Cell cell = cells.cell(r, c);
            return cell.type == reader::CellType::Empty || text(cell).empty();
        };
        return scan_held(EveryPosition(), scan, after_row, after_col, settings.by_columns, backward, empty, row, col);
    }
    auto matches = [&](int r, int c) {
        reader::Cell cell = cells.cell(r, c);
        return cell.type != reader::CellType::Empty && matcher.matches(text(cell));
    };
    // The by-rows index is built on each call, while the by-columns one comes from the book's
    // cache.
    HeldByRows by_rows(cells);
    const HeldCells& held = settings.by_columns ? static_cast<const HeldCells&>(book.held_by_columns(sheet)) : by_rows;
    return scan_held(held, scan, after_row, after_col, settings.by_columns, backward, matches, row, col);
}

}  // namespace excel_standin
