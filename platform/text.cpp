#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Bytes of the character that starts at byte i: 2 for a lead byte with a
// byte after it, else 1.
size_t char_width(std::string_view s, size_t i) {
    return is_gbk_lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Does sought match text at i, a character start, character for character?
// Only single-byte characters are folded. No allocation: the search calls
// this for every cell it reads.
bool match_at(std::string_view text, size_t i, std::string_view sought, bool ignore_case) {
    if (i + sought.size() > text.size()) return false;
    for (size_t k = 0; k < sought.size();) {
        size_t width = char_width(text, i + k);
        if (width != char_width(sought, k)) return false;
        unsigned char a = text[i + k], b = sought[k];
        if (width == 2) {
            if (a != b || text[i + k + 1] != sought[k + 1]) return false;
        } else if (a != b && (!ignore_case || a >= 0x80 || b >= 0x80 || fold(a) != fold(b))) {
            return false;
        }
        k += width;
    }
    return true;
}

// The first character start at or after byte from.
size_t char_start_from(std::string_view text, size_t from) {
    size_t i = 0;
    while (i < from) i += char_width(text, i);
    return i;
}

bool is_blank_at(std::string_view s, size_t i, size_t* width) {
    unsigned char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        *width = 1;
        return true;
    }
    if (c == 0xA1 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA1) {
        *width = 2;
        return true;
    }
    return false;
}

// Reads one character as an ASCII equivalent: full-width A3 xx maps to xx - 0x80.
char ascii_at(std::string_view s, size_t i, size_t* width) {
    unsigned char c = s[i];
    if (c == 0xA3 && i + 1 < s.size()) {
        unsigned char t = s[i + 1];
        *width = 2;
        if (t >= 0xA1 && t <= 0xFE) return static_cast<char>(t - 0x80);
        return '\0';
    }
    if (is_gbk_lead(c) && i + 1 < s.size()) {
        *width = 2;
        return '\0';
    }
    *width = 1;
    return static_cast<char>(c);
}

}  // namespace

int text_length(std::string_view text) { return static_cast<int>(text.size()); }

Text text_left(std::string_view text, int n) {
    if (n <= 0) return {};
    return Text(text.substr(0, static_cast<size_t>(n)));
}

Text text_right(std::string_view text, int n) {
    if (n <= 0) return {};
    size_t k = static_cast<size_t>(n);
    return Text(k >= text.size() ? text : text.substr(text.size() - k));
}

Text text_mid(std::string_view text, int start, int n) {
    if (start < 1) start = 1;
    if (n == 0 || static_cast<size_t>(start) > text.size()) return {};
    size_t from = static_cast<size_t>(start - 1);
    return Text(n < 0 ? text.substr(from) : text.substr(from, static_cast<size_t>(n)));
}

int find_text(std::string_view text, std::string_view sought, int start, bool ignore_case) {
    if (text.empty()) return -1;
    if (start < 1) start = 1;
    if (static_cast<size_t>(start) > text.size()) return -1;
    if (sought.empty()) return start;
    if (sought.size() > text.size()) return -1;
    // The search calls this for every cell: a match is tried only where the
    // first byte fits (either case). The bytes are scanned here, not with
    // memchr: cell texts are short, and a library call per text costs more.
    unsigned char first = sought[0], other = first;
    if (ignore_case && first >= 'a' && first <= 'z') other = first - 32;
    if (ignore_case && first >= 'A' && first <= 'Z') other = first + 32;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(text.data());
    size_t last = text.size() - sought.size();  // the last byte a match can start at
    size_t i = char_start_from(text, static_cast<size_t>(start - 1));
    while (i <= last) {
        size_t j = i;
        while (j <= last && data[j] != first && data[j] != other) ++j;
        if (j > last) return -1;
        while (i < j) i += char_width(text, i);  // to the character start at or past j
        if (i == j) {
            if (match_at(text, i, sought, ignore_case)) return static_cast<int>(i + 1);
            i += char_width(text, i);
        }
    }
    return -1;
}

int find_text_reverse(std::string_view text, std::string_view sought, int start, bool ignore_case) {
    if (text.empty()) return -1;
    if (start < 1 || static_cast<size_t>(start) > text.size()) start = static_cast<int>(text.size());
    if (sought.empty()) return start;
    if (sought.size() > text.size()) return -1;
    size_t last = std::min(static_cast<size_t>(start - 1), text.size() - sought.size());
    int found = -1;
    for (size_t i = 0; i <= last; i += char_width(text, i))
        if (match_at(text, i, sought, ignore_case)) found = static_cast<int>(i + 1);
    return found;
}

bool text_holds(const char* text, std::string_view sought) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    if (*p == 0) return false;
    if (sought.empty()) return true;
    // Candidates are the bytes equal to the first one but for bit 5: its
    // other case, for a letter, and else a byte that match_at turns down.
    // The scan for them is a short loop; character starts are walked to
    // only at a candidate (most texts have none).
    const unsigned key = static_cast<unsigned char>(sought[0]) | 0x20u;
    const unsigned char* start = p;  // a character start, never past the next candidate
    for (;; ++p) {
        unsigned c;
        while ((c = *p) != 0 && (c | 0x20u) != key) ++p;
        if (c == 0) return false;
        while (start < p) start += is_gbk_lead(start[0]) && start[1] ? 2 : 1;
        if (start != p) continue;
        // As much of the text as match_at looks at: sought's length and the
        // byte after, which decides whether the last character is double.
        const char* at = reinterpret_cast<const char*>(p);
        if (match_at(std::string_view(at, strnlen(at, sought.size() + 1)), 0, sought, true)) return true;
    }
}

Text replace_subtext(std::string_view text, std::string_view sought, std::string_view replacement, int start, int count,
                     bool case_sensitive) {
    if (sought.empty() || count == 0) return Text(text);
    if (start < 1) start = 1;
    Text out;
    out.reserve(text.size());
    size_t from = std::min(static_cast<size_t>(start - 1), text.size());
    out.append(text.substr(0, from));
    size_t i = char_start_from(text, from);
    out.append(text.substr(from, i - from));
    int done = 0;
    while (i < text.size()) {
        if ((count < 0 || done < count) && match_at(text, i, sought, !case_sensitive)) {
            out.append(replacement);
            i += sought.size();
            ++done;
        } else {
            size_t width = char_width(text, i);
            out.append(text.substr(i, width));
            i += width;
        }
    }
    return out;
}

std::vector<Text> split_text(std::string_view text, std::string_view delimiter) {
    std::vector<Text> pieces;
    if (text.empty()) return pieces;
    if (delimiter.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    // One pass over the characters: a piece ends where the delimiter matches
    // at a character start (a file's worth of lines stays linear).
    size_t from = 0;
    for (size_t i = 0; i + delimiter.size() <= text.size();) {
        if (match_at(text, i, delimiter, false)) {
            pieces.emplace_back(text.substr(from, i - from));
            i += delimiter.size();
            from = i;
            if (from >= text.size()) return pieces;  // empty last piece dropped
        } else {
            i += char_width(text, i);
        }
    }
    pieces.emplace_back(text.substr(from));
    return pieces;
}

Text remove_all_spaces(std::string_view text) {
    Text out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t w = 1;
        if (is_blank_at(text, i, &w)) {
            i += w;
            continue;
        }
        w = (is_gbk_lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
        out.append(text.substr(i, w));
        i += w;
    }
    return out;
}

bool text_starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

Text to_text(int value) { return std::to_string(value); }

Text to_text(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.13g", value);
    return buf;
}

Text to_text(bool value) { return value ? "真" : "假"; }
Text to_text(const char* value) { return value ? Text(value) : Text(); }
Text to_text(std::string_view value) { return Text(value); }

double to_number(std::string_view text) {
    // Normalise the leading number to ASCII, then let strtod read it.
    std::string ascii;
    size_t i = 0, w = 1;
    while (i < text.size() && is_blank_at(text, i, &w)) i += w;
    bool digits = false, dot = false, exp = false;
    while (i < text.size()) {
        char c = ascii_at(text, i, &w);
        bool take = false;
        if (c >= '0' && c <= '9') {
            take = true;
            digits = true;
        } else if ((c == '+' || c == '-') && (ascii.empty() || ascii.back() == 'e')) take = true;
        else if (c == '.' && !dot && !exp) {
            take = true;
            dot = true;
        } else if ((c == 'e' || c == 'E') && digits && !exp) {
            take = true;
            exp = true;
            c = 'e';
        }
        if (!take) break;
        ascii.push_back(c);
        i += w;
    }
    if (!digits) return 0;
    return std::strtod(ascii.c_str(), nullptr);  // stops before a dangling "e" or sign
}

int to_int(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);  // truncates toward zero
}

int to_int(std::string_view text) { return to_int(to_number(text)); }

Text format_text(std::string_view format, std::initializer_list<FormatArg> args) {
    Text out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        unsigned char c = format[i];
        if (is_gbk_lead(c) && i + 1 < format.size()) {  // a trail byte may look like ` or %
            out.append(format.substr(i, 2));
            ++i;
        } else if (c == '`') {
            out.push_back('"');
        } else if (c == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            if (next != args.end()) out.append((next++)->text());
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}
