// What the stand-in Excel shows for a cell: Range.Text of one cell.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "reader/workbook_reader.h"
#include "standins/excel/number_format.h"

namespace excel_standin {

std::wstring utf16(std::string_view utf8);
std::string utf8(std::wstring_view text);

// A number in the General format of a standard-width column: at most 11
// characters besides the sign, rounded to 15 significant digits first;
// scientific ("1.23457E+12") from 1E+11 up and below 1E-04.
std::wstring general_text(double value);

// "#DIV/0!", "#N/A", ... for a BIFF error code; "#N/A" for an unknown one.
std::wstring error_text(uint8_t code);

// Strings as they are, numbers in General, TRUE/FALSE, error texts.
std::wstring display_text(const reader::Cell& cell);
// The same through the cell's number format (also a text's text section).
std::wstring display_text(const reader::Cell& cell, const NumberFormat& format, bool date1904);

}  // namespace excel_standin
