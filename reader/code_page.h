// Texts of Excel 5.0/95 workbooks: bytes in the workbook's code page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace reader::detail {

// The code page a CODEPAGE record's value stands for: 32768 is the Mac's
// Roman, 32769 Windows' Latin-1; a value the reader has no table for reads
// as code page 1252.
uint16_t effective_code_page(uint16_t record_value);

// Appends the bytes, read in the code page, as UTF-8; a byte or pair the code
// page lacks becomes U+FFFD.
void append_code_page(std::string& out, uint16_t code_page, const uint8_t* bytes, size_t count);

}  // namespace reader::detail
