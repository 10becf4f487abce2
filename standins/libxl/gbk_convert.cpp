// The platform's halves of the stand-in's text conversion: Windows' own
// conversions, and on the host (the fuzz build) a decoder and iconv.
#include "standins/libxl/standin_book.h"

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace libxl_standin {

#ifdef _WIN32

void Utf8ToUtf16(std::string_view utf8, std::wstring& wide) {
    // UTF-16 never needs more units than UTF-8 has bytes.
    wide.resize(utf8.size());
    if (utf8.empty()) return;
    // The count MultiByteToWideChar returns trims the buffer; a failed conversion returns 0 and
    // leaves wide empty.
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                        &wide[0], static_cast<int>(wide.size()))));
}

void Utf16ToGbk(const wchar_t* units, size_t count, std::string& gbk) {
    if (count == 0) return;
    size_t at = gbk.size();
    // Code page 936 needs at most two bytes per UTF-16 unit, so 2 * count is room enough;
    // unmappable characters become "?", with no best-fit substitutes.
    gbk.resize(at + 2 * count);
    gbk.resize(at + static_cast<size_t>(WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, units, static_cast<int>(count),
                                                            &gbk[at], static_cast<int>(2 * count), "?", nullptr)));
}

#else

void Utf8ToUtf16(std::string_view s, std::wstring& wide) {
    wide.clear();
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The sequence length comes from the lead byte: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3,
        // 11110xxx 4; anything else is 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        bool ok = n != 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k) {
            unsigned char t = static_cast<unsigned char>(s[i + k]);
            ok = (t & 0xC0) == 0x80;
            cp = cp << 6 | (t & 0x3F);
        }
        // A bad lead byte, a sequence cut off by the end, or a bad continuation byte gives U+FFFD
        // and moves one byte on. A trailing "\xE4\xB8" therefore gives two U+FFFD.
        if (!ok) {
            wide += wchar_t(0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 gives 0xF600 after the subtraction, so D800 + 0x3D = D83D and DC00 + 0x200 =
            // DE00.
            wide += wchar_t(0xD800 + ((cp - 0x10000) >> 10));
            wide += wchar_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            wide += wchar_t(cp);
        }
        i += n;
    }
}

void Utf16ToGbk(const wchar_t* units, size_t count, std::string& gbk) {
    // One descriptor is opened on the first call and kept for the process.
    static iconv_t to_gbk = iconv_open("CP936", "UTF-16LE");
    for (size_t i = 0; i < count; ++i) {
        char in[2] = {char(units[i] & 0xFF), char(units[i] >> 8 & 0xFF)};
        char out[8];
        char* in_at = in;
        char* out_at = out;
        size_t in_left = 2, out_left = sizeof out;
        // The state is reset before each unit, so a failed unit leaves nothing pending for the
        // next.
        iconv(to_gbk, nullptr, nullptr, nullptr, nullptr);
        // Each unit is converted alone, and a unit with no mapping becomes one "?".
        if (units[i] < 0x10000 && iconv(to_gbk, &in_at, &in_left, &out_at, &out_left) != size_t(-1))
            gbk.append(out, size_t(out_at - out));
        else gbk += '?';
    }
}

#endif

}  // namespace libxl_standin
