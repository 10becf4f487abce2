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

#include "reader/grow_buffer.h"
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
    // Each text of the workbook converted once, on its first read: the
    // search reads every cell, and most texts recur. The reader numbers the
    // texts, so the text's number finds its place without a look-up.
    static constexpr uint32_t kNotYet = UINT32_MAX;
    std::vector<uint32_t> places;  // by text number: where it is in texts, or kNotYet
    // Code page 936, each ending in a zero; unset room past texts_used, which
    // takes no pages until it is written.
    reader::detail::GrowBuffer texts{true};
    size_t texts_used = 0;
    std::string text;  // conversion buffers, kept from text to text
    std::wstring wide;
    std::string error = "ok";

    // A string cell's text in code page 936, zero-ended; valid until the next
    // text converts (texts may move as it grows) or the book loads again.
    const char* CellText(const reader::Cell& cell);
    // Room for need bytes past the last text (texts may move).
    char* TextRoom(size_t need);
    char* TextAt(size_t offset) const { return reinterpret_cast<char*>(texts.data()) + offset; }

    void clear() {
        for (auto& s : sheets) {
            s->data = nullptr;
            retired.push_back(std::move(s));
        }
        sheets.clear();
        names.clear();
        // Room kept for the next workbook.
        places.clear();
        texts_used = 0;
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
