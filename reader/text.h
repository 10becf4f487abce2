// Text conversions to UTF-8 for the readers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace reader::detail {

void append_utf8(std::string& out, uint32_t code_point);
// UTF-16 code units; unpaired surrogates become U+FFFD.
void append_utf16(std::string& out, const uint16_t* units, size_t count);

}  // namespace reader::detail
