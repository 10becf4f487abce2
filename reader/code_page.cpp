#include "code_page.h"

#include "text.h"

namespace reader::detail {
namespace {

struct CodePageTable {
    uint16_t code_page;
    const uint16_t* high;   // bytes 0x80-0xFF; 0 where the code page has no character
    const uint16_t* pairs;  // double-byte pages: [lead - 0x81][trail - 0x40]
};

#include "code_page_tables.inc"

constexpr int kTrails = 0xFF - 0x40;

const CodePageTable* table_of(uint16_t code_page) {
    for (const CodePageTable& t : kCodePages)
        if (t.code_page == code_page) return &t;
    return nullptr;
}

}  // namespace

uint16_t effective_code_page(uint16_t value) {
    if (value == 32768) return 10000;
    if (value == 367 || value == 32769)  // ASCII: its bytes above 0x7F are taken as Latin-1
        return 1252;
    return table_of(value) ? value : 1252;
}

void append_code_page(std::string& out, uint16_t code_page, const uint8_t* p, size_t n) {
    const CodePageTable* t = table_of(code_page);
    if (!t) t = table_of(1252);
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = p[i];
        if (b < 0x80) {
            out += char(b);
            continue;
        }
        uint16_t u = t->high[b - 0x80];
        if (u == 0 && t->pairs && b >= 0x81 && b <= 0xFE) {
            if (i + 1 < n && p[i + 1] >= 0x40 && p[i + 1] <= 0xFE) {
                u = t->pairs[(b - 0x81) * kTrails + (p[i + 1] - 0x40)];
                if (u != 0) ++i;
            }
        }
        append_utf8(out, u ? u : 0xFFFD);
    }
}

}  // namespace reader::detail
