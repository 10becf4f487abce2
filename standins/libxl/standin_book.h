// The stand-in library's books and sheets, its per-sheet reads and its text
// conversion, without Windows: the DLL adds the file access (xlBookLoadA),
// and the host build's fuzz target drives the same code from memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader/workbook_reader.h"
#include "xl/libxl_kinds.h"

namespace libxl_standin {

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
    std::vector<std::unique_ptr<Sheet>> retired;  // handed out by earlier loads
    std::vector<std::string> names;               // code page 936
    // A string cell's text is converted at each read into one buffer, kept
    // from read to read: a search reads each cell once and most of a
    // workbook's texts occur once, so keeping every conversion cost more (a
    // place per text, fresh pages as they pile up) than converting again.
    std::string read;  // sized up only: resizing down and up again would fill it
    std::string text;  // conversion buffers of the platform's conversion
    std::wstring wide;
    std::string error = "ok";

    // A string cell's text in code page 936, zero-ended; valid until the
    // book's next cell read or load.
    const char* CellText(const reader::Cell& cell);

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

// The live book behind a handle, or null.
Book* AsBook(XlHandle handle);

// Whether a file whose first bytes say found (NotWorkbook when they say
// nothing) may go to the book; otherwise the book's error says why.
bool AcceptsFormat(Book& book, reader::Format found);
// The workbook the reader opened into the book, or, for null, its error.
bool TakeWorkbook(Book& book, std::unique_ptr<reader::Workbook> workbook, const std::string& error);
// Loads from memory as xlBookLoadA loads from a file.
bool LoadMemory(Book& book, const void* data, size_t size);

// UTF-8 to code page 936, through UTF-16; every character the code page
// lacks becomes one "?". Reused buffers make a conversion allocate nothing.
// AppendGbk adds the text to what gbk holds.
void AppendGbk(std::string_view utf8, std::string& gbk, std::wstring& wide);
// The same, each text through the platform's two conversions as a whole.
void AppendGbkThroughUtf16(std::string_view utf8, std::string& gbk, std::wstring& wide);
void ToGbk(std::string_view utf8, std::string& gbk, std::wstring& wide);
std::string ToGbk(std::string_view utf8);

// The platform's halves of the conversion: UTF-8 to UTF-16 units (wide is
// resized to what it holds), and UTF-16 units without surrogates to code
// page 936 with "?" for what it lacks, added to what gbk holds.
void Utf8ToUtf16(std::string_view utf8, std::wstring& wide);
void Utf16ToGbk(const wchar_t* units, size_t count, std::string& gbk);

}  // namespace libxl_standin
