#include "standins/excel/display.h"

#include <windows.h>

namespace excel_standin {

std::wstring utf16(std::string_view utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], n);
    return out;
}

std::string utf8(std::wstring_view text) {
    if (text.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring error_text(uint8_t code) {
    switch (code) {
    case 0x00: return L"#NULL!";
    case 0x07: return L"#DIV/0!";
    case 0x0F: return L"#VALUE!";
    case 0x17: return L"#REF!";
    case 0x1D: return L"#NAME?";
    case 0x24: return L"#NUM!";
    case 0x2B: return L"#GETTING_DATA";
    default: return L"#N/A";
    }
}

std::wstring display_text(const reader::Cell& cell, const NumberFormat& format, bool date1904) {
    switch (cell.type) {
    case reader::CellType::String: return format.text_text(utf16(cell.text));
    case reader::CellType::Number: return format.number_text(cell.number, date1904);
    default: return display_text(cell);
    }
}

std::wstring display_text(const reader::Cell& cell) {
    switch (cell.type) {
    case reader::CellType::String: return utf16(cell.text);
    case reader::CellType::Number: return general_text(cell.number);
    case reader::CellType::Bool: return cell.boolean ? L"TRUE" : L"FALSE";
    case reader::CellType::Error: return error_text(cell.error);
    default: return {};
    }
}

}  // namespace excel_standin
