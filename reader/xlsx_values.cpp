#include "xlsx_values.h"

#include <cfloat>
#include <cstdint>

namespace reader::detail {

namespace {

// A plain decimal ([-]digits[.digits][e[+-]digits]) whose digits make an
// integer below 2^53 and whose power of ten is exact as a double (10^22 at
// most): one multiplication or division of two exact doubles, rounded once,
// is the correctly rounded value from_chars gives. Anything else is left
// to from_chars. Where doubles are computed in x87's wider registers that
// result would be rounded twice: there only values that need no rounding
// (integers up to 2^53) are taken.
bool fast_decimal(std::string_view s, double& value) {
    const char *p = s.data(), *end = p + s.size();
    bool negative = p != end && *p == '-';
    p += negative;
    // At most 19 digits, so no overflow; leading zeros count too.
    uint64_t digits = 0;
    const char* first = p;
    for (; p != end && unsigned(*p - '0') < 10; ++p) digits = digits * 10 + unsigned(*p - '0');
    size_t count = size_t(p - first);
    int scale = 0;
    if (p != end && *p == '.') {
        const char* fraction = ++p;
        for (; p != end && unsigned(*p - '0') < 10; ++p) digits = digits * 10 + unsigned(*p - '0');
        scale = -int(p - fraction);
        count += size_t(p - fraction);
    }
    if (count == 0 || count > 19 || digits > (uint64_t(1) << 53)) return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool minus = p != end && *p == '-';
        p += p != end && (*p == '-' || *p == '+');
        if (p == end) return false;
        int e = 0;
        for (; p != end && unsigned(*p - '0') < 10; ++p)
            if ((e = e * 10 + (*p - '0')) > 1000) return false;
        scale += minus ? -e : e;
    }
    if (p != end || scale < -22 || scale > 22) return false;
#if FLT_EVAL_METHOD == 0
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double v = double(digits);
    v = scale < 0 ? v / kPowers[-scale] : v * kPowers[scale];
#else
    for (; scale < 0 && digits % 10 == 0; ++scale)  // a fraction of zeros: 12.00 is 12
        digits /= 10;
    for (; scale > 0 && digits <= (uint64_t(1) << 53) / 10; --scale) digits *= 10;
    if (scale != 0 && digits != 0) return false;
    double v = double(digits);
#endif
    value = negative ? -v : v;
    return true;
}

}  // namespace

void unescape(std::string& s) {
    if (s.find("_x") == std::string::npos) return;
    std::string out;
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
            int a = hex(s[i + 2]), b = hex(s[i + 3]), c = hex(s[i + 4]), d = hex(s[i + 5]);
            if (a >= 0 && b >= 0 && c >= 0 && d >= 0) {
                uint16_t unit = uint16_t(a << 12 | b << 8 | c << 4 | d);
                append_utf16(out, &unit, 1);
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    s.swap(out);
}

bool parse_number(std::string_view s, double& value) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '+')) s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (fast_decimal(s, value)) return true;
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace reader::detail
