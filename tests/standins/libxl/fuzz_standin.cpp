// libFuzzer entry (host clang build, READER_FUZZ=ON; see tests/reader/native):
// the stand-in library's exports as the library edition calls them, on a book
// loaded from the input, and its text conversion on the input as text. Every
// text it hands out must be well-formed code page 936, every bound must hold.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "standins/libxl/standin_book.h"

using namespace libxl::kind;
#define XL_EXPORT(name, ...) extern "C" Function<__VA_ARGS__> name;
#include "xl/libxl_exports.inc"
#undef XL_EXPORT

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

// Lead bytes 0x81-0xFE take a trail byte 0x40-0xFE other than 0x7F; the
// text ends at its first zero byte. Returns the number of characters.
size_t GbkChars(const char* text) {
    Require(text != nullptr);
    size_t chars = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++chars) {
        if (*p >= 0x81 && *p <= 0xFE) {
            Require(p[1] >= 0x40 && p[1] <= 0xFE && p[1] != 0x7F);
            p += 2;
        } else {
            ++p;
        }
    }
    return chars;
}

// Code points of valid UTF-8, or -1 when it is not.
long Utf8Chars(std::string_view s) {
    long chars = 0;
    for (size_t i = 0; i < s.size(); ++chars) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size() || c == 0) return -1;
        uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < n; ++k) {
            unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return -1;
            cp = cp << 6 | (t & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return -1;
        i += n;
    }
    return chars;
}

void ReadCell(XlHandle sheet, int row, int col) {
    int type = xlSheetCellTypeA(sheet, row, col);
    Require(type == 0 || type == 1 || type == 2 || type == 3 || type == 5);
    XlHandle format = reinterpret_cast<XlHandle>(1);
    const char* text = xlSheetReadStrA(sheet, row, col, &format);
    Require(format == nullptr);
    Require((text != nullptr) == (type == 2));
    if (text) {
        GbkChars(text);
        // A kept conversion is the cell's own text, converted now.
        const reader::Sheet* data = reinterpret_cast<libxl_standin::Sheet*>(sheet)->data;
        Require(std::strcmp(text, libxl_standin::ToGbk(data->cell(row, col).text).c_str()) == 0);
    }
    (void)xlSheetReadNumA(sheet, row, col, nullptr);
    int boolean = xlSheetReadBoolA(sheet, row, col, nullptr);
    Require(boolean == 0 || boolean == 1);
    int error = xlSheetReadErrorA(sheet, row, col);
    Require((error != -1) == (type == 5));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static XlHandle books[] = {xlCreateXMLBookCA(), xlCreateBookCA()};
    for (XlHandle handle : books) {
        libxl_standin::Book* book = libxl_standin::AsBook(handle);
        Require(book != nullptr);
        bool loaded = libxl_standin::LoadMemory(*book, data, size);
        const char* message = xlBookErrorMessageA(handle);
        Require(GbkChars(message) > 0);
        int sheets = xlBookSheetCountA(handle);
        Require(loaded || sheets == 0);
        Require(xlBookGetSheetA(handle, sheets) == nullptr && xlBookGetSheetA(handle, -1) == nullptr);
        for (int s = 0; s < sheets; ++s) {
            XlHandle sheet = xlBookGetSheetA(handle, s);
            Require(sheet != nullptr);
            GbkChars(xlBookGetSheetNameA(handle, s));
            int first_row = xlSheetFirstRowA(sheet), last_row = xlSheetLastRowA(sheet);
            int first_col = xlSheetFirstColA(sheet), last_col = xlSheetLastColA(sheet);
            Require(0 <= first_row && first_row <= last_row && 0 <= first_col && first_col <= last_col);
            Require((last_row == 0) == (last_col == 0));
            // Every cell the search reads, a sample of a huge area.
            long long area = (long long)last_row * last_col;
            int step = area > 1000000 ? 997 : 1;
            for (int y = 0; y < last_row; y += step)
                for (int x = 0; x < last_col; ++x) ReadCell(sheet, y, x);
            ReadCell(sheet, last_row, 0);
            ReadCell(sheet, 0, last_col);
            ReadCell(sheet, -1, -1);
        }
    }
    // The conversion on its own: one character out for every one in.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    long chars = Utf8Chars(text);
    if (chars >= 0) {
        std::string gbk = libxl_standin::ToGbk(text);
        Require(long(GbkChars(gbk.c_str())) == chars && gbk.size() == std::string(gbk.c_str()).size());
    }
    // Any bytes: the table's conversion, runs and all, as the platform's
    // conversion of the whole text.
    std::string whole;
    std::wstring wide;
    libxl_standin::AppendGbkThroughUtf16(text, whole, wide);
    Require(libxl_standin::ToGbk(text) == whole);
    return 0;
}
