#include "xlsx_values.h"

namespace reader::detail {

void unescape(std::string& s) {
    if (s.find("_x") == std::string::npos)
        return;
    std::string out;
    auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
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
    while (!s.empty() && (s.front() == ' ' || s.front() == '+'))
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace reader::detail
