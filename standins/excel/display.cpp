#include "standins/excel/display.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace excel_standin {
namespace {

// A positive number as decimal digits d1 d2 ... with value 0.d1d2... * 10^(point).
struct Decimal {
    std::string digits;
    int point = 0;
};

Decimal to_decimal(double value) {  // 15 significant digits, as stored
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    Decimal d;
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    d.point = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    return d;
}

// Rounds half up to `keep` significant digits (keep may be 0 or negative:
// the number then rounds to 0 or to one unit at that position).
Decimal round_to(Decimal d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return d;
    bool up = keep >= 0 && d.digits[keep] >= '5';
    if (keep < 0) keep = 0;
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            if (d.digits.empty()) d.digits = "1";
            ++d.point;
        }
    } else if (keep == 0 && keep < static_cast<int>(d.digits.size())) {
        d.digits.clear();
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

const int kWidth = 11;

std::wstring fixed_text(const Decimal& d) {
    std::wstring out;
    if (d.point <= 0) {
        out = L"0";
    } else {
        for (int i = 0; i < d.point; ++i) out += i < static_cast<int>(d.digits.size()) ? d.digits[i] : L'0';
    }
    std::wstring frac;
    for (int i = d.point < 0 ? d.point : 0; i < 0; ++i) frac += L'0';
    for (size_t i = d.point > 0 ? d.point : 0; i < d.digits.size(); ++i) frac += d.digits[i];
    if (!frac.empty()) out += L"." + frac;
    return out;
}

std::wstring scientific_text(const Decimal& exact) {
    int exponent = exact.point - 1;
    Decimal d = exact;
    for (int pass = 0; pass < 2; ++pass) {  // rounding may lengthen the exponent
        int exp_len = std::abs(exponent) >= 100 ? 5 : 4;  // "E+12", "E+100"
        d = round_to(exact, kWidth - exp_len - 1);
        if (d.point - 1 == exponent) break;
        exponent = d.point - 1;
    }
    std::wstring out(1, d.digits.empty() ? L'0' : d.digits[0]);
    if (d.digits.size() > 1) out += L"." + std::wstring(d.digits.begin() + 1, d.digits.end());
    wchar_t exp[16];
    std::swprintf(exp, 16, L"E%c%02d", exponent < 0 ? L'-' : L'+', std::abs(exponent));
    return out + exp;
}

}  // namespace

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

std::wstring general_text(double value) {
    if (!std::isfinite(value)) return L"#NUM!";
    if (value == 0) return L"0";
    std::wstring sign = value < 0 ? L"-" : L"";
    Decimal exact = to_decimal(std::fabs(value));
    int exponent = exact.point - 1;
    if (exponent >= -4 && exponent < kWidth) {
        // Fixed: integer digits plus as many decimals as the width leaves.
        int int_digits = exact.point > 0 ? exact.point : 1;
        int decimals = kWidth - int_digits - 1;
        if (decimals < 0) decimals = 0;
        Decimal d = round_to(exact, exact.point + decimals);
        if (d.digits.empty()) return L"0";
        if (d.point <= kWidth) return sign + fixed_text(d);
    }
    return sign + scientific_text(exact);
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
