// Values as .xlsx parts write them, shared by the part readers: _xHHHH_
// escapes, numbers, and the text of rich strings.
#pragma once
#include "text.h"

#include <charconv>
#include <string>
#include <string_view>

namespace reader::detail {

// The raw text of one cell may be longer than the cell's characters: an
// _xHHHH_ escape (7 bytes) is the longest form of one UTF-16 unit.
constexpr size_t kMaxCellRawBytes = kMaxCellChars * 7;
constexpr const char* kCellTooLong = "a cell holds more than 32767 characters (damaged)";

// Turns the _xHHHH_ escapes of OOXML strings back into characters.
void unescape(std::string& s);

template <typename T>
bool parse_int(std::string_view s, T& value) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// parse_int of the short numbers that index a table (shared strings),
// without from_chars' cost.
inline bool parse_index(std::string_view s, uint32_t& value) {
    if (s.empty() || s.size() > 9) return parse_int(s, value);
    uint32_t v = 0;
    for (char c : s) {
        unsigned digit = unsigned(uint8_t(c)) - '0';
        if (digit > 9) return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

bool parse_number(std::string_view s, double& value);

// Whether a text is within a cell's characters; a text of no more bytes
// than that is, as no character takes more UTF-16 units than UTF-8 bytes.
inline bool fits_cell(std::string_view text) {
    return text.size() <= kMaxCellChars || utf16_length(text) <= kMaxCellChars;
}

// Text gathered from one or more runs. A lone run of the part's own bytes
// (stable: valid while the part is read) is kept as a view, not copied.
class GatheredText {
public:
    void clear() {
        copy_.clear();
        view_ = {};
    }
    size_t size() const { return view_.size() + copy_.size(); }
    void append(const char* data, size_t size, bool stable) {
        if (stable && copy_.empty() && !view_.data()) {
            view_ = std::string_view(data, size);
            return;
        }
        if (view_.data()) {
            copy_.assign(view_.data(), view_.size());
            view_ = {};
        }
        copy_.append(data, size);
    }
    std::string_view view() const { return view_.data() ? view_ : std::string_view(copy_); }
    // Copies a view, before the bytes it points at move.
    void pin() {
        if (view_.data()) {
            copy_.assign(view_.data(), view_.size());
            view_ = {};
        }
    }
    // The text with its _xHHHH_ escapes turned back into characters.
    std::string_view unescaped() {
        std::string_view v = view();
        if (v.find("_x") == std::string_view::npos) return v;
        if (view_.data()) {
            copy_.assign(view_.data(), view_.size());
            view_ = {};
        }
        unescape(copy_);
        return copy_;
    }

private:
    std::string copy_;
    std::string_view view_;
};

// Collects the text of <t> elements inside <si> or <is>, leaving out the
// phonetic runs (<rPh>).
class RichText {
public:
    void start(std::string_view name) {
        if (name == "rPh") ++phonetic_;
        else if (name == "t" && phonetic_ == 0) collecting_ = true;
    }
    void end(std::string_view name) {
        if (name == "rPh") --phonetic_;
        else if (name == "t") collecting_ = false;
    }
    // False once the text is longer than any cell's can be.
    bool text(const char* data, size_t size, bool stable) {
        if (!collecting_) return true;
        if (size > kMaxCellRawBytes - text_.size()) return false;
        text_.append(data, size, stable);
        return true;
    }
    void pin() { text_.pin(); }
    void reset() {
        text_.clear();
        phonetic_ = 0;
        collecting_ = false;
    }
    // The text into value; false when it is longer than a cell's can be.
    bool value(std::string_view& value) {
        value = text_.unescaped();
        return fits_cell(value);
    }

private:
    GatheredText text_;
    int phonetic_ = 0;
    bool collecting_ = false;
};

}  // namespace reader::detail
