#include "text.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace reader::detail {

size_t put_utf8(char* out, uint32_t cp) {
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | cp >> 6);
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | cp >> 12);
        out[1] = char(0x80 | (cp >> 6 & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | cp >> 18);
    out[1] = char(0x80 | (cp >> 12 & 0x3F));
    out[2] = char(0x80 | (cp >> 6 & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

void append_utf8(std::string& out, uint32_t cp) {
    char bytes[4];
    out.append(bytes, put_utf8(bytes, cp));
}

namespace {

// Units read by unit(i) into out, which has room for 3 bytes a unit; returns
// the bytes written.
template <typename Unit>
size_t put_units(char* out, size_t n, Unit unit) {
    char* o = out;
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = unit(i);
        if (c < 0x80) {
            *o++ = char(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            uint32_t d = i + 1 < n ? unit(i + 1) : 0;
            if (c <= 0xDBFF && d >= 0xDC00 && d <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
                ++i;
            } else {
                c = 0xFFFD;
            }
        }
        o += put_utf8(o, c);
    }
    return size_t(o - out);
}

uint64_t load64(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

}  // namespace

void append_utf16(std::string& out, const uint16_t* u, size_t n) {
    size_t at = out.size();
    out.resize(at + 3 * n);
    out.resize(at + put_units(&out[at], n, [u](size_t i) { return uint32_t(u[i]); }));
}

size_t put_utf16le(char* out, const uint8_t* bytes, size_t n) {
    // Runs of ASCII go four units at a time (little-endian load: low bytes first).
    size_t i = 0;
    char* o = out;
    for (; i + 4 <= n; i += 4, o += 4) {
        uint64_t w = load64(bytes + 2 * i);
        if (w & 0xFF80FF80FF80FF80u) break;
        o[0] = char(bytes[2 * i]);
        o[1] = char(bytes[2 * i + 2]);
        o[2] = char(bytes[2 * i + 4]);
        o[3] = char(bytes[2 * i + 6]);
    }
    // The rest one unit at a time, the BMP's three kinds written here (CJK
    // texts are all in it); from a surrogate on, the general path.
    const uint8_t* p = bytes + 2 * i;
    for (; i < n; ++i, p += 2) {
        uint32_t c = uint32_t(p[0] | p[1] << 8);
        if (c < 0x80) {
            *o++ = char(c);
        } else if (c < 0x800) {
            o[0] = char(0xC0 | c >> 6);
            o[1] = char(0x80 | (c & 0x3F));
            o += 2;
        } else if (c - 0xD800 >= 0x800) {
            o[0] = char(0xE0 | c >> 12);
            o[1] = char(0x80 | (c >> 6 & 0x3F));
            o[2] = char(0x80 | (c & 0x3F));
            o += 3;
        } else {
            break;
        }
    }
    return size_t(o - out) + put_units(o, n - i, [p](size_t k) { return uint32_t(p[2 * k] | p[2 * k + 1] << 8); });
}

size_t put_latin1(char* out, const uint8_t* bytes, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n && !(load64(bytes + i) & 0x8080808080808080u); i += 8) std::memcpy(out + i, bytes + i, 8);
    char* o = out + i;
    for (; i < n; ++i) {
        uint8_t c = bytes[i];
        if (c < 0x80) {
            *o++ = char(c);
        } else {
            *o++ = char(0xC0 | c >> 6);
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    return size_t(o - out);
}

#ifdef __SSE2__
size_t put_short_latin1(char* out, const uint8_t* bytes, size_t count) {
    if (count > 16) return kNoQuickForm;
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    if (unsigned(_mm_movemask_epi8(v)) & ((1u << count) - 1)) return kNoQuickForm;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    return count;
}

size_t put_short_utf16le(char* out, const uint8_t* bytes, size_t count) {
    if (count > 8) return kNoQuickForm;
    __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // Below U+0800 or a surrogate: the top five bits are 0 or 11011.
    __m128i top = _mm_and_si128(u, _mm_set1_epi16(short(0xF800)));
    __m128i other =
        _mm_or_si128(_mm_cmpeq_epi16(top, _mm_setzero_si128()), _mm_cmpeq_epi16(top, _mm_set1_epi16(short(0xD800))));
    if (unsigned(_mm_movemask_epi8(other)) & ((1u << (2 * count)) - 1)) return kNoQuickForm;
    // Each unit's three bytes, 1110xxxx 10xxxxxx 10xxxxxx, in a 32-bit lane.
    __m128i first = _mm_or_si128(_mm_srli_epi16(u, 12), _mm_set1_epi16(0xE0));
    __m128i second = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(u, 6), _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
    __m128i third = _mm_or_si128(_mm_and_si128(u, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
    __m128i pair = _mm_or_si128(first, _mm_slli_epi16(second, 8));
    uint32_t lanes[8];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), _mm_unpacklo_epi16(pair, third));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 4), _mm_unpackhi_epi16(pair, third));
    // All eight, whatever count: four bytes each, the next unit's overwriting
    // the fourth (25 bytes at most).
    // Spelled out: a loop of eight is not unrolled at -O2.
    std::memcpy(out, &lanes[0], 4);
    std::memcpy(out + 3, &lanes[1], 4);
    std::memcpy(out + 6, &lanes[2], 4);
    std::memcpy(out + 9, &lanes[3], 4);
    std::memcpy(out + 12, &lanes[4], 4);
    std::memcpy(out + 15, &lanes[5], 4);
    std::memcpy(out + 18, &lanes[6], 4);
    std::memcpy(out + 21, &lanes[7], 4);
    return 3 * count;
}
#else
size_t put_short_latin1(char*, const uint8_t*, size_t) { return kNoQuickForm; }
size_t put_short_utf16le(char*, const uint8_t*, size_t) { return kNoQuickForm; }
#endif

size_t utf16_length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? (c >= 0xF0 ? 2 : 1) : 0;
    return n;
}

std::string excerpt(std::string_view s) {
    constexpr size_t kMax = 40;
    if (s.size() <= kMax) return std::string(s);
    size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return std::string(s.substr(0, cut)) + "...";
}

}  // namespace reader::detail
