// Text conversions to UTF-8 for the readers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace reader::detail {

void append_utf8(std::string& out, uint32_t code_point);
// The same into out's first bytes (up to 4); returns how many.
size_t put_utf8(char* out, uint32_t code_point);
// UTF-16 code units; unpaired surrogates become U+FFFD.
void append_utf16(std::string& out, const uint16_t* units, size_t count);
// The same from count units stored little-endian, into out, which has room
// for 3 * count bytes; returns the bytes written.
size_t put_utf16le(char* out, const uint8_t* bytes, size_t count);
// 8-bit characters that are U+0000..U+00FF, into out with room for 2 * count.
size_t put_latin1(char* out, const uint8_t* bytes, size_t count);

// Quick forms for the short texts most cells hold, for a caller that can
// read 16 bytes from bytes and has 32 bytes of room at out, whatever count
// is: the bytes written, or kNoQuickForm for a text they do not take (the
// functions above take every text).
constexpr size_t kNoQuickForm = size_t(-1);
// Up to 16 characters, all ASCII.
size_t put_short_latin1(char* out, const uint8_t* bytes, size_t count);
// Up to 8 units, each of U+0800..U+FFFF but no surrogate (CJK texts).
size_t put_short_utf16le(char* out, const uint8_t* bytes, size_t count);

// Excel's limit on the text of one cell; a longer one is a damaged file.
constexpr size_t kMaxCellChars = 32767;
// Characters as Excel counts them (UTF-16 units) in UTF-8 text.
size_t utf16_length(std::string_view utf8);

// What a message quotes of a file's content: the text itself when short, else
// its first characters and "...", so a hostile file cannot blow up a message.
std::string excerpt(std::string_view utf8);

}  // namespace reader::detail
