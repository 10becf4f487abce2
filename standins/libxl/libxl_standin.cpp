// Stand-in "libxl.dll": the exports the library edition's search uses, over
// the workbook reader. A book made by xlCreateXMLBookCA loads .xlsx files, one
// made by xlCreateBookCA .xls files; each refuses the other format with a
// message saying so. Texts go out in code page 936 ("?" for what it cannot
// hold); a cell's text stays valid until the book's next cell read or load
// (the program copies it at once), names and messages until the next load.
// Paths come in as code page 936 bytes. Only the exports named in this folder's CMakeLists.txt exist:
// calling any other ends the program at its binding.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reader/workbook_reader.h"
#include "xl/libxl_kinds.h"

// Every definition below must match its row of the table.
using namespace libxl::kind;
#define XL_EXPORT(name, ...) extern "C" Function<__VA_ARGS__> name;
#include "xl/libxl_exports.inc"
#undef XL_EXPORT

namespace {

struct Book;

// What a sheet handle points at. It outlives its workbook: after the book's
// next load it reads as an empty sheet instead of dangling.
struct Sheet {
    Book* book;
    const reader::Sheet* data;
};

struct Book {
    explicit Book(reader::Format f) : format(f) {}

    reader::Format format;  // the only one it loads
    std::unique_ptr<reader::Workbook> workbook;
    std::vector<std::unique_ptr<Sheet>> sheets;
    std::vector<std::unique_ptr<Sheet>> retired;   // handed out by earlier loads
    std::vector<std::string> names;                // code page 936
    // The last cell text read, converted in place: the search reads every
    // cell, and a converting cache (by content or by address) cost more than
    // converting again. Both buffers keep their room between reads.
    std::string text;
    std::wstring wide;
    std::string error = "ok";

    void clear() {
        for (auto& s : sheets) {
            s->data = nullptr;
            retired.push_back(std::move(s));
        }
        sheets.clear();
        names.clear();
        workbook.reset();
    }
};

std::set<Book*>& books() {
    static std::set<Book*> live;
    return live;
}

Book* AsBook(XlHandle handle) {
    Book* book = reinterpret_cast<Book*>(handle);
    return books().count(book) ? book : nullptr;
}

const reader::Sheet* AsSheet(XlHandle handle) {
    return handle ? reinterpret_cast<Sheet*>(handle)->data : nullptr;
}

reader::Cell CellAt(XlHandle sheet, int row, int col) {
    const reader::Sheet* s = AsSheet(sheet);
    if (!s || row < 0 || col < 0) return reader::Cell{};
    return s->cell(row, col);
}

// UTF-8 to code page 936 into gbk, through wide; every character it lacks
// becomes one "?". Reused buffers make a conversion allocate nothing.
void ToGbk(std::string_view utf8, std::string& gbk, std::wstring& wide) {
    bool ascii = true;
    for (char c : utf8) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        gbk.assign(utf8);
        return;
    }
    // UTF-16 never needs more units than UTF-8 has bytes.
    wide.resize(utf8.size());
    wide.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], static_cast<int>(wide.size()))));
    // A surrogate pair is one character outside the code page.
    size_t n = 0;
    for (size_t i = 0; i < wide.size(); ++i) {
        wchar_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            c = L'?';
            ++i;
        }
        wide[n++] = c;
    }
    gbk.resize(2 * n);
    gbk.resize(static_cast<size_t>(WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(n),
                                                       &gbk[0], static_cast<int>(gbk.size()), "?", nullptr)));
}

std::string ToGbk(std::string_view utf8) {
    std::string gbk;
    std::wstring wide;
    ToGbk(utf8, gbk, wide);
    return gbk;
}

// What the file's first bytes say it is; NotWorkbook when it cannot be read.
// A device (a name such as com1.xls) is not read: its read can block for good,
// and the reader refuses it with its own message.
reader::Format SniffFile(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return reader::Format::NotWorkbook;
    unsigned char head[8];
    DWORD got = 0;
    BOOL ok = GetFileType(file) == FILE_TYPE_DISK && ReadFile(file, head, sizeof head, &got, nullptr);
    CloseHandle(file);
    return ok ? reader::sniff_format(head, got) : reader::Format::NotWorkbook;
}

XlHandle NewBook(reader::Format format) {
    Book* book = new (std::nothrow) Book(format);
    if (!book) return nullptr;
    books().insert(book);
    return reinterpret_cast<XlHandle>(book);
}

bool Load(Book& book, const char* path) {
    book.clear();
    if (!path) {
        book.error = "no file name given";
        return false;
    }
    reader::Format found = SniffFile(path);
    if (found != reader::Format::NotWorkbook && found != book.format) {
        book.error = book.format == reader::Format::Xlsx
                         ? "the file is an xls workbook: a book made by xlCreateXMLBookCA loads xlsx workbooks only"
                         : "the file is an xlsx workbook: a book made by xlCreateBookCA loads xls workbooks only";
        return false;
    }
    std::string error;
    std::unique_ptr<reader::Workbook> workbook = reader::open_workbook(path, error);
    if (workbook && workbook->format() != book.format) {
        workbook.reset();
        error = "the file changed while it was loaded";
    }
    if (!workbook) {
        book.error = ToGbk(error);
        return false;
    }
    for (size_t i = 0; i < workbook->sheet_count(); ++i) {
        const reader::Sheet& data = workbook->sheet(i);
        book.sheets.push_back(std::make_unique<Sheet>(Sheet{&book, &data}));
        book.names.push_back(ToGbk(data.name()));
    }
    book.workbook = std::move(workbook);
    book.error = "ok";
    return true;
}

}  // namespace

extern "C" XlHandle xlCreateBookCA() { return NewBook(reader::Format::Xls); }

extern "C" XlHandle xlCreateXMLBookCA() { return NewBook(reader::Format::Xlsx); }

extern "C" int xlBookLoadA(XlHandle handle, const char* path) {
    Book* book = AsBook(handle);
    if (!book) return 0;
    try {
        return Load(*book, path) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        book->clear();
        book->error = "out of memory loading the workbook";
        return 0;
    }
}

extern "C" const char* xlBookErrorMessageA(XlHandle handle) {
    Book* book = AsBook(handle);
    return book ? book->error.c_str() : nullptr;
}

extern "C" int xlBookSheetCountA(XlHandle handle) {
    Book* book = AsBook(handle);
    return book ? static_cast<int>(book->sheets.size()) : 0;
}

extern "C" XlHandle xlBookGetSheetA(XlHandle handle, int index) {
    Book* book = AsBook(handle);
    if (!book || index < 0 || static_cast<size_t>(index) >= book->sheets.size()) return nullptr;
    return reinterpret_cast<XlHandle>(book->sheets[static_cast<size_t>(index)].get());
}

extern "C" const char* xlBookGetSheetNameA(XlHandle handle, int index) {
    Book* book = AsBook(handle);
    if (!book || index < 0 || static_cast<size_t>(index) >= book->names.size()) return nullptr;
    return book->names[static_cast<size_t>(index)].c_str();
}

extern "C" void xlBookReleaseA(XlHandle handle) {
    Book* book = AsBook(handle);
    if (!book) return;
    books().erase(book);
    delete book;
}

extern "C" int xlSheetFirstRowA(XlHandle sheet) {
    const reader::Sheet* s = AsSheet(sheet);
    return s && !s->empty() ? s->first_row() : 0;
}

// One past the last used row: the search reads rows 0 up to the one before.
extern "C" int xlSheetLastRowA(XlHandle sheet) {
    const reader::Sheet* s = AsSheet(sheet);
    return s && !s->empty() ? s->last_row() + 1 : 0;
}

extern "C" int xlSheetFirstColA(XlHandle sheet) {
    const reader::Sheet* s = AsSheet(sheet);
    return s && !s->empty() ? s->first_col() : 0;
}

extern "C" int xlSheetLastColA(XlHandle sheet) {
    const reader::Sheet* s = AsSheet(sheet);
    return s && !s->empty() ? s->last_col() + 1 : 0;
}

// 0 empty, 1 number, 2 string, 3 bool, 5 error (a formula cell by its value).
extern "C" int xlSheetCellTypeA(XlHandle sheet, int row, int col) {
    switch (CellAt(sheet, row, col).type) {
    case reader::CellType::Number: return 1;
    case reader::CellType::String: return 2;
    case reader::CellType::Bool: return 3;
    case reader::CellType::Error: return 5;
    default: return 0;
    }
}

// Null for a cell that holds no string. Formats are not kept: a format
// variable receives no format.
extern "C" const char* xlSheetReadStrA(XlHandle sheet, int row, int col, XlHandle* format) {
    if (format) *format = nullptr;
    reader::Cell cell = CellAt(sheet, row, col);
    if (cell.type != reader::CellType::String) return nullptr;
    Book* book = reinterpret_cast<Sheet*>(sheet)->book;
    ToGbk(cell.text, book->text, book->wide);
    return book->text.c_str();
}

extern "C" double xlSheetReadNumA(XlHandle sheet, int row, int col, XlHandle* format) {
    if (format) *format = nullptr;
    reader::Cell cell = CellAt(sheet, row, col);
    return cell.type == reader::CellType::Number ? cell.number : 0.0;
}

extern "C" int xlSheetReadBoolA(XlHandle sheet, int row, int col, XlHandle* format) {
    if (format) *format = nullptr;
    reader::Cell cell = CellAt(sheet, row, col);
    return cell.type == reader::CellType::Bool && cell.boolean ? 1 : 0;
}

// The cell's error code as the binary format writes it (7 #DIV/0!, 42 #N/A,
// ...); -1 for a cell that holds no error.
extern "C" int xlSheetReadErrorA(XlHandle sheet, int row, int col) {
    reader::Cell cell = CellAt(sheet, row, col);
    return cell.type == reader::CellType::Error ? cell.error : -1;
}
