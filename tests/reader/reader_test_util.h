// Helpers shared by the reader's tests.
#pragma once
#include "workbook_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace reader_test {

inline std::string fixture(const std::string& name) { return std::string(READER_FIXTURES) + "/" + name; }

inline std::vector<uint8_t> load(const std::string& name) {
    std::ifstream in(fixture(name), std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector
    // rather than an error.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A cell as a short text: "" empty, "N:3.5", "S:text", "B:1", "E:7".
inline std::string describe(const reader::Cell& c) {
    char buf[64];
    switch (c.type) {
    // %.15g keeps up to 15 significant digits and drops trailing zeros, so 45000.0 prints as
    // N:45000 and 1.5 as N:1.5.
    case reader::CellType::Number: std::snprintf(buf, sizeof buf, "N:%.15g", c.number); return buf;
    case reader::CellType::String: return "S:" + std::string(c.text);
    case reader::CellType::Bool: return c.boolean ? "B:1" : "B:0";
    case reader::CellType::Error: return "E:" + std::to_string(c.error);
    case reader::CellType::Empty: break;
    }
    return "";
}

// Returns the first sheet with that name, or null when none matches.
inline const reader::Sheet* find_sheet(const reader::Workbook& book, const std::string& name) {
    for (size_t i = 0; i < book.sheet_count(); ++i)
        if (book.sheet(i).name() == name) return &book.sheet(i);
    return nullptr;
}

// Texts the reader hands out must be UTF-8.
inline bool valid_utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte sets the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx
        // three, 11110xxx four; a continuation byte, or 0xF8 and up, gives 0 and fails. For
        // example 0xE4 >> 4 is 14, so three bytes.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        // Each following byte must have the form 10xxxxxx.
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace reader_test
