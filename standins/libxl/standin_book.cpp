#include "standins/libxl/standin_book.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <set>

// Every definition below must match its row of the table.
using namespace libxl::kind;
#define XL_EXPORT(name, ...) extern "C" Function<__VA_ARGS__> name;
#include "xl/libxl_exports.inc"
#undef XL_EXPORT

namespace libxl_standin {

namespace {

std::set<Book*>& books() {
    static std::set<Book*> live;
    return live;
}

}  // namespace

Book* AsBook(XlHandle handle) {
    Book* book = reinterpret_cast<Book*>(handle);
    return books().count(book) ? book : nullptr;
}

bool AcceptsFormat(Book& book, reader::Format found) {
    if (found == reader::Format::NotWorkbook || found == book.format) return true;
    book.error = book.format == reader::Format::Xlsx
                     ? "the file is an xls workbook: a book made by xlCreateXMLBookCA loads xlsx workbooks only"
                     : "the file is an xlsx workbook: a book made by xlCreateBookCA loads xls workbooks only";
    return false;
}

bool TakeWorkbook(Book& book, std::unique_ptr<reader::Workbook> workbook, const std::string& error) {
    std::string why = error;
    if (workbook && workbook->format() != book.format) {
        workbook.reset();
        why = "the file changed while it was loaded";
    }
    if (!workbook) {
        book.error = ToGbk(why);
        return false;
    }
    for (size_t i = 0; i < workbook->sheet_count(); ++i) {
        const reader::Sheet& data = workbook->sheet(i);
        book.sheets.push_back(std::make_unique<Sheet>(Sheet{&book, &data}));
        book.names.push_back(ToGbk(data.name()));
    }
    // LibXL says "ok" after a load. A workbook read in part loads too, but
    // says what was left out instead, so that a search can show it.
    std::string skipped;
    for (const std::string& what : workbook->skipped()) skipped += (skipped.empty() ? "" : "; ") + what;
    book.error = skipped.empty() ? "ok" : ToGbk("damaged workbook read in part, skipped: " + skipped);
    book.workbook = std::move(workbook);
    return true;
}

bool LoadMemory(Book& book, const void* data, size_t size) {
    book.clear();
    if (!AcceptsFormat(book, reader::sniff_format(data, size))) return false;
    std::string error;
    std::unique_ptr<reader::Workbook> workbook = reader::open_workbook_memory(data, size, error);
    return TakeWorkbook(book, std::move(workbook), error);
}

namespace {

// Code point -> its code page 936 bytes (one byte b as b, two as lead |
// trail << 8), 0 until first met. The platform converts each character once;
// two system calls for every text cost more than the rest of reading it.
std::atomic<uint16_t> g_gbk_of[0x10000];

// The platform's conversion of a character not met yet, kept in the table;
// false when the code page has none. Apart: it runs once a character.
[[gnu::noinline]] bool ConvertAndKeep(uint32_t code_point, uint16_t& bytes) {
    wchar_t unit = static_cast<wchar_t>(code_point);
    std::string one;
    Utf16ToGbk(&unit, 1, one);
    uint16_t kept;
    if (one.size() == 1 && one[0] != 0) kept = static_cast<unsigned char>(one[0]);
    else if (one.size() == 2)
        kept = static_cast<uint16_t>(static_cast<unsigned char>(one[0]) | static_cast<unsigned char>(one[1]) << 8);
    else return false;
    g_gbk_of[code_point].store(kept, std::memory_order_relaxed);
    bytes = kept;
    return true;
}

bool GbkOf(uint32_t code_point, uint16_t& bytes) {
    uint16_t kept = g_gbk_of[code_point].load(std::memory_order_relaxed);
    if (kept == 0) return ConvertAndKeep(code_point, bytes);
    bytes = kept;
    return true;
}

// The three-byte character at p (all of CJK) when p has three bytes left,
// else 0x10000 (no such character) or 0xFFFF (none the table takes).
inline uint32_t ThreeByteAt(const unsigned char* p) {
    unsigned c = p[0], c1 = p[1], c2 = p[2];
    // The lead 1110xxxx, then two 10xxxxxx.
    if ((c & 0xF0u) != 0xE0u || ((c1 ^ 0x80u) | (c2 ^ 0x80u)) >= 0x40u) return 0x10000;
    uint32_t cp = (c & 0x0Fu) << 12 | (c1 & 0x3Fu) << 6 | (c2 & 0x3Fu);
    // Overlong forms and encoded surrogates are no characters.
    return cp < 0x800 || cp - 0xD800 < 0x800 ? 0xFFFF : cp;
}

// Well-formed UTF-8 through the table, written to out, which has room for
// utf8.size() bytes (a character never takes more bytes than in UTF-8, so
// out never runs ahead of the input): the end of what it wrote, or null for
// anything else (the platform's own conversion then decides).
[[gnu::always_inline]] inline char* PutKnownGbk(std::string_view utf8, char* out) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* end = p + utf8.size();
    auto follows = [&](int n) {
        if (end - p <= n) return false;
        for (int k = 1; k <= n; ++k)
            if ((p[k] & 0xC0) != 0x80) return false;
        return true;
    };
    while (p < end) {
        if (*p < 0x80) {
            // ASCII is the same in both, copied a word at a time. A word is
            // copied whole (out has room: it is never ahead of p) and kept
            // up to its first other byte: bytes in memory order, from the
            // lowest bit up.
            size_t left = static_cast<size_t>(end - p);
            if (left >= 8) {
                uint64_t high;
                for (;;) {
                    uint64_t eight;
                    std::memcpy(&eight, p, 8);
                    std::memcpy(out, &eight, 8);
                    high = eight & 0x8080808080808080u;
                    size_t ascii = high ? static_cast<size_t>(__builtin_ctzll(high)) / 8 : 8;
                    p += ascii;
                    out += ascii;
                    left -= ascii;
                    if (high || left < 8) break;
                }
                if (high || left == 0) continue;
                // Fewer than eight left after eight ASCII bytes: the last
                // eight, copied again where they go, when all are ASCII.
                uint64_t last;
                std::memcpy(&last, end - 8, 8);
                if ((last & 0x8080808080808080u) == 0) {
                    std::memcpy(out + left - 8, &last, 8);
                    out += left;
                    p = end;
                    continue;
                }
            } else if (left >= 4) {
                // The first four and the last four, overlapping.
                uint32_t first, last;
                std::memcpy(&first, p, 4);
                std::memcpy(&last, end - 4, 4);
                if (((first | last) & 0x80808080u) == 0) {
                    std::memcpy(out, &first, 4);
                    std::memcpy(out + left - 4, &last, 4);
                    out += left;
                    p = end;
                    continue;
                }
            }
            while (p < end && *p < 0x80) *out++ = static_cast<char>(*p++);
            continue;
        }
        // Three-byte characters while they run on.
        while (end - p >= 3) {
            uint32_t cp = ThreeByteAt(p);
            if (cp > 0xFFFF) break;
            uint16_t bytes;
            if (cp == 0xFFFF || !GbkOf(cp, bytes)) return nullptr;
            // Both bytes written, the second kept only for a two-byte
            // character: the character took three bytes, so there is room.
            out[0] = static_cast<char>(bytes & 0xFF);
            out[1] = static_cast<char>(bytes >> 8);
            out += bytes >= 0x100 ? 2 : 1;
            p += 3;
        }
        if (p == end || *p < 0x80) continue;
        uint32_t cp;
        if (*p >= 0xC2 && *p <= 0xDF && follows(1)) {
            cp = (*p & 0x1Fu) << 6 | (p[1] & 0x3Fu);
            p += 2;
        } else if (*p >= 0xF0 && *p <= 0xF4 && follows(3)) {
            cp = (*p & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
            if (cp < 0x10000 || cp > 0x10FFFF) return nullptr;
            *out++ = '?';  // outside the code page, as a surrogate pair is
            p += 4;
            continue;
        } else {
            // A three-byte character cut short, or no UTF-8.
            return nullptr;
        }
        uint16_t bytes;
        if (!GbkOf(cp, bytes)) return nullptr;
        // A two-byte character: room for both bytes.
        out[0] = static_cast<char>(bytes & 0xFF);
        out[1] = static_cast<char>(bytes >> 8);
        out += bytes >= 0x100 ? 2 : 1;
    }
    return out;
}

// The same added to gbk; false, with gbk as it was, for anything else.
bool AppendKnownGbk(std::string_view utf8, std::string& gbk) {
    size_t start = gbk.size();
    gbk.resize(start + utf8.size());
    char* end = PutKnownGbk(utf8, &gbk[start]);
    gbk.resize(end ? static_cast<size_t>(end - gbk.data()) : start);
    return end != nullptr;
}

}  // namespace

void AppendGbk(std::string_view utf8, std::string& gbk, std::wstring& wide) {
    if (AppendKnownGbk(utf8, gbk)) return;
    AppendGbkThroughUtf16(utf8, gbk, wide);
}

void AppendGbkThroughUtf16(std::string_view utf8, std::string& gbk, std::wstring& wide) {
    Utf8ToUtf16(utf8, wide);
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
    Utf16ToGbk(wide.data(), n, gbk);
}

void ToGbk(std::string_view utf8, std::string& gbk, std::wstring& wide) {
    gbk.clear();
    AppendGbk(utf8, gbk, wide);
}

const char* Book::CellText(const reader::Cell& cell) {
    try {
        // Never more code page 936 bytes than UTF-8 ones (and its zero).
        size_t need = cell.text.size() + 1;
        if (read.size() < need) read.resize(std::max(need, 2 * read.size()));
        if (char* end = PutKnownGbk(cell.text, &read[0])) {
            *end = '\0';
            return read.c_str();
        }
    } catch (const std::bad_alloc&) {
        // No room for the longer text: the platform's conversion below.
    }
    // The table could not: the platform's conversion decides.
    text.clear();
    AppendGbkThroughUtf16(cell.text, text, wide);
    return text.c_str();
}

std::string ToGbk(std::string_view utf8) {
    std::string gbk;
    std::wstring wide;
    ToGbk(utf8, gbk, wide);
    return gbk;
}

namespace {

const reader::Sheet* AsSheet(XlHandle handle) { return handle ? reinterpret_cast<Sheet*>(handle)->data : nullptr; }

reader::Cell CellAt(XlHandle sheet, int row, int col) {
    const reader::Sheet* s = AsSheet(sheet);
    if (!s || row < 0 || col < 0) return reader::Cell{};
    return s->cell(row, col);
}

XlHandle NewBook(reader::Format format) {
    Book* book = new (std::nothrow) Book(format);
    if (!book) return nullptr;
    books().insert(book);
    return reinterpret_cast<XlHandle>(book);
}

}  // namespace

}  // namespace libxl_standin

using namespace libxl_standin;

extern "C" XlHandle xlCreateBookCA() { return NewBook(reader::Format::Xls); }

extern "C" XlHandle xlCreateXMLBookCA() { return NewBook(reader::Format::Xlsx); }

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
    return reinterpret_cast<Sheet*>(sheet)->book->CellText(cell);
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
