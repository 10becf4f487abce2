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

bool parse_number(std::string_view s, double& value);

// Whether a text is within a cell's characters; a text of no more bytes
// than that is, as no character takes more UTF-16 units than UTF-8 bytes.
inline bool fits_cell(std::string_view text) {
    return text.size() <= kMaxCellChars || utf16_length(text) <= kMaxCellChars;
}

// Collects the text of <t> elements inside <si> or <is>, leaving out the
// phonetic runs (<rPh>).
class RichText {
public:
    void start(std::string_view name) {
        if (name == "rPh")
            ++phonetic_;
        else if (name == "t" && phonetic_ == 0)
            collecting_ = true;
    }
    void end(std::string_view name) {
        if (name == "rPh")
            --phonetic_;
        else if (name == "t")
            collecting_ = false;
    }
    // False once the text is longer than any cell's can be.
    bool text(const char* data, size_t size) {
        if (!collecting_)
            return true;
        if (size > kMaxCellRawBytes - text_.size())
            return false;
        text_.append(data, size);
        return true;
    }
    void reset() {
        text_.clear();
        phonetic_ = 0;
        collecting_ = false;
    }
    // The text, or null when it is longer than a cell's can be.
    std::string* value() {
        unescape(text_);
        return fits_cell(text_) ? &text_ : nullptr;
    }

private:
    std::string text_;
    int phonetic_ = 0;
    bool collecting_ = false;
};

}  // namespace reader::detail
