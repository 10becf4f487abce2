#include "standins/excel/find.h"

#include <windows.h>

namespace excel_standin {

TextMatcher::TextMatcher(const FindSettings& settings)
    : match_case_(settings.match_case), match_byte_(settings.match_byte) {
    const std::wstring& what = settings.what;
    for (size_t i = 0; i < what.size(); ++i) {
        wchar_t c = what[i];
        if (c == L'~' && i + 1 < what.size()) {
            pattern_.push_back({Token::Char, what[++i]});
        } else if (c == L'*') {
            pattern_.push_back({Token::Many, 0});
        } else if (c == L'?') {
            pattern_.push_back({Token::Any, 0});
        } else {
            pattern_.push_back({Token::Char, c});
        }
    }
    std::wstring chars;
    for (const Token& t : pattern_) chars += t.ch;
    chars = fold(chars);
    for (size_t i = 0; i < pattern_.size(); ++i) pattern_[i].ch = chars[i];
    if (!settings.whole) {  // a part match is a whole match of "*what*"
        pattern_.insert(pattern_.begin(), Token{Token::Many, 0});
        pattern_.push_back({Token::Many, 0});
    }
}

std::wstring TextMatcher::fold(std::wstring_view text) const {
    std::wstring out(text);
    if (!match_byte_) {
        for (wchar_t& c : out) {
            if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<wchar_t>(c - 0xFEE0);
            else if (c == 0x3000) c = L' ';
        }
    }
    if (!match_case_ && !out.empty()) CharLowerBuffW(&out[0], static_cast<DWORD>(out.size()));
    return out;
}

bool TextMatcher::matches(std::wstring_view raw) const {
    std::wstring text = fold(raw);
    // Greedy matching with one backtrack point at the last "*".
    size_t p = 0, t = 0, star_p = std::wstring::npos, star_t = 0;
    while (t < text.size()) {
        if (p < pattern_.size() && pattern_[p].kind == Token::Many) {
            star_p = p++;
            star_t = t;
        } else if (p < pattern_.size() && (pattern_[p].kind == Token::Any || pattern_[p].ch == text[t])) {
            ++p;
            ++t;
        } else if (star_p != std::wstring::npos) {
            p = star_p + 1;
            t = ++star_t;
        } else {
            return false;
        }
    }
    while (p < pattern_.size() && pattern_[p].kind == Token::Many) ++p;
    return p == pattern_.size();
}

}  // namespace excel_standin
