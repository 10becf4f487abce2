// Stand-in "libxl.dll": the exports the library edition's search uses, over
// the workbook reader. A book made by xlCreateXMLBookCA loads .xlsx files, one
// made by xlCreateBookCA .xls files; each refuses the other format with a
// message saying so. Texts go out in code page 936 ("?" for what it cannot
// hold); a cell's text stays valid until the book's next cell read or load
// (the search tests it in place before its next read), names and messages
// until the next load.
// Paths come in as code page 936 bytes. Only the exports named in this folder's CMakeLists.txt exist:
// calling any other ends the program at its binding. This file holds the file
// access; the books, sheets and conversions are in standin_book.cpp.
#include <windows.h>

#include <new>
#include <string>

#include "reader/disk_file.h"
#include "standins/libxl/standin_book.h"

using namespace libxl::kind;
using namespace libxl_standin;

extern "C" Function<Bool, Handle, Str> xlBookLoadA;
extern "C" Function<Bool, Handle, Bytes, Int> xlBookLoadRawA;

namespace {

// What the file's first bytes say it is; NotWorkbook when it cannot be read.
// A device (a name such as com1.xls) is not read: its read can block for good.
reader::Format SniffFile(const char* path) {
    reader::DiskFile file(path);
    unsigned char head[8];
    return reader::sniff_format(head, file.read_start(head, sizeof head));
}

bool Load(Book& book, const char* path) {
    book.clear();
    if (!path) {
        book.error = "no file name given";
        return false;
    }
    // One open: the whole file is read and its format told from those bytes.
    reader::KeptFileBuffer buffer;
    size_t size = 0;
    std::string error;
    if (reader::read_workbook_file(path, *buffer, size, error)) return LoadMemory(book, buffer->room(size), size);
    // A file of the other format is refused as such, even when it is too
    // large to be read whole; the reader refuses the rest (a device among them).
    return AcceptsFormat(book, SniffFile(path)) && TakeWorkbook(book, nullptr, error);
}

}  // namespace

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

// The file's bytes, as xlBookLoadA would have read them: the search reads
// each file once itself and hands the bytes over, one open instead of two.
extern "C" int xlBookLoadRawA(XlHandle handle, const char* data, int size) {
    Book* book = AsBook(handle);
    if (!book) return 0;
    try {
        if (!data || size <= 0) {
            book->clear();
            book->error = "the file is empty";
            return 0;
        }
        return LoadMemory(*book, data, static_cast<size_t>(size)) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        book->clear();
        book->error = "out of memory loading the workbook";
        return 0;
    }
}
